#pragma once

#include <QString>

namespace talmira {

/// Runs the program that the catalogue xtabind.dbf names for rebuilding a local table's indexes, if it names
/// one. Those programs belong to the wider application, so the user is told that it is not installed.
void xIndex(const QString& table);

/// The same: local tables are read whole, so none is ever open.
inline void xPaIndex(const QString& table)
{
    xIndex(table);
}

} // namespace talmira
