#pragma once

// The map objects of the sample winery.

#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/cellar.h"

namespace talmira::sample {

inline constexpr qint64 company = mapcode::ofCompany(1);
inline constexpr qint64 winery = company + mapcode::wineryStep;

constexpr qint64 leg(int number)
{
    return winery + number * mapcode::legStep;
}

/// "TK01", "B101", "ALM1".
inline qint64 container(const QString& code)
{
    return from(OBJETOS).where(OBJETOS.ObjAlt == code).value(OBJETOS.ObjCod);
}

inline qint64 lotIn(const QString& code)
{
    return lotsIn(container(code)).at(0).number;
}

} // namespace talmira::sample
