#pragma once

#include "database/tables/operations.h"
#include "forms/list.h"
#include "operations/programs.h"

namespace talmira {

/// The filters and columns that every list of operations has.
inline void listOperations(List& list)
{
    list.filter("Código >=", atLeast(OPERA.OperCod));
    list.filter("Descripción ::", startsWith(OPERA.OperDesc)).upperCase();
    list.column(" Código ", OPERA.OperCod);
    list.column(" Descripción ", OPERA.OperDesc).upperCase();
}

inline QString typeName(QChar type)
{
    QString name;
    pdesctipooper(type, name);
    return name;
}

} // namespace talmira
