#pragma once

// The audit trail: a line for each thing done that is to be kept (a login, a text of the SQL console, a
// cancelled order), one a minute. On a server its administrator takes the trail from the program's login with
// the schema, and its lines then go in through a call of theirs that stamps the server's minute; elsewhere
// the program's login adds them itself.

#include "database/connection.h"
#include "database/table.h"

namespace talmira {

/// Adds a line of the user's, from the station, to the trail on the program's connection, at the first
/// minute free from now on, and leaves it to the caller's commit. A text and a station longer than their
/// columns are cut.
void addAuditLine(int user, const QString& station, const QString& text);

/// Where the server can tell it, that a table of these that keeps its rows, the audit trail, is the program's
/// login's own as its statements find it (its administrator has not taken it over, or the login made one of
/// its own before it), and what the server's administrator is to run, said in a message; else empty.
QString ownedKeptTables(Connection& connection, const std::vector<const Table*>& tables);

} // namespace talmira
