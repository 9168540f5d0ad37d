#pragma once

#include "cellar/programs.h"
#include "platform/map_control/map_object.h"

namespace talmira {

/// The lowest-numbered lot of a container; number 0 and no product when it is empty.
Lot firstLotIn(qint64 container);
/// A lot's own number, or the only lot of a container. Refuses a multi-lot container and an empty one.
qint64 soleLotOf(const MapObject& object,
                 const char* ifMultiLot = "El depósito seleccionado no puede ser multilote.",
                 const char* ifEmpty = "El depósito seleccionado se encuentra vacío.");
bool isMultiLot(const MapObject& object);

} // namespace talmira
