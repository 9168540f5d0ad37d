#pragma once

#include "platform/station.h"
#include "values/text.h"

namespace talmira {

inline const QString banner = "Orvenda - Gestión de calidad para viñedos y bodegas";

/// This work station's key in LOGIN.
inline QString stationKey()
{
    return fitted(machineName(), 10);
}

} // namespace talmira
