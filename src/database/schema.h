#pragma once

#include "database/connection.h"
#include "database/table.h"

namespace talmira {

/// The statements that create the tables and their indexes in an empty database.
QStringList schemaStatements(const Dialect& dialect, const std::vector<const Table*>& tables = allTables());

/// Creates the tables, columns and indexes that are missing, touches nothing that exists, gives the read-only
/// login where there is one the reading of the tables, and commits.
/// Returns how many it created. A damaged file is refused first, whatever its size.
int createSchema(Connection& connection, const std::vector<const Table*>& tables = allTables());

/// The tables that the database lacks, by name, read from its catalogue.
QStringList missingTables(Connection& connection, const std::vector<const Table*>& tables = allTables());

/// As `createSchema`, where the database does not hold the mark of these tables yet, and then marks it.
/// Reading the catalogue takes longer than the rest of opening a file, so a file that is up to date is only
/// asked its mark.
void updateSchema(Connection& connection, const std::vector<const Table*>& tables = allTables());

} // namespace talmira
