#pragma once

// The login over which the text that users other than the administrator type runs. It holds no right but to
// read the program's tables, less the password hashes, so that what keeps such text from changing anything is
// the database itself and not a reading of the text. On SQLite, which has no logins, it is the file opened
// read-only with an authorizer that refuses every write and the hidden columns.

#include "database/connection.h"
#include "database/console/console_dialect.h"
#include "database/table.h"

namespace talmira {

/// The columns that such text may not read: the password hashes.
const std::vector<Term>& hiddenColumns();

/// The settings of a connection on that login, to the program's own database. The program's own login never
/// comes into it: a connection string's user and password give way to the read-only login's.
DatabaseSettings readOnlyLogin(const DatabaseSettings& program);

/// The settings of a connection on the login over which the administrator's text runs on a server, to the
/// program's own database: one that owns nothing and writes only rows, whose settings reach no session of the
/// program's own login. On SQLite, which has no logins, the program's own file with the guards of typed text.
DatabaseSettings writerLogin(const DatabaseSettings& program);

/// Runs typed text on a connection of that login and undoes whatever it did. On PostgreSQL the server itself
/// refuses a text that is not one query; on SQLite the driver does. Result names are as the text spells them.
/// Beyond `rowLimit` rows, or `byteLimit` bytes of values (as `Statement` has them), where one is given, the
/// rest is left unread on the server.
Result runReadOnly(Connection& connection, const QString& text, size_t rowLimit = 0, size_t byteLimit = 0);

/// Runs a text of the program's own login as `runReadOnly` runs one of that login's, opened alone as a cursor
/// and read measured within the limits, and commits it, or within a unit of work (`inWork`) leaves it to that
/// work; where the engine has no such steps it fails. A text that the server would not open as a cursor
/// fails with a state that `ConsoleDialect::notACursor` tells, and nothing of it ran. The connection is
/// otherwise one that commits each statement by itself, and is left so.
Result runOwnQuery(Connection& connection, const QString& text, size_t rowLimit, size_t byteLimit,
                   bool inWork = false);

/// A failed result of a console's text, with our own sentence where its state is one that the console tells
/// apart: a text that cannot be read in pieces, or one that met the bound of the temporary files.
Result toldAsConsole(const ConsoleDialect& console, Result result);

/// What a server's administrator runs once to create the login with that password, since the program's own
/// login may not create logins.
QStringList readOnlyLoginCreation(const Dialect& dialect, const QString& login, const QString& password);

/// Gives the login, where it exists, the reading of these tables. Creating the schema calls it.
void grantReadOnlyLogin(Connection& connection, const std::vector<const Table*>& tables);

/// Where the server can tell it, what its administrator is to run because the login may read one of the
/// hidden columns of these tables, said in a message; empty when it may not, or when that cannot be told.
QString readableHiddenColumns(Connection& connection, const std::vector<const Table*>& tables);

/// Where the server can tell it, that a table of these that keeps its rows, the audit trail, is the program's
/// login's own as its statements find it (its administrator has not taken it over, or the login made one of
/// its own before it), and what the server's administrator is to run, said in a message; else empty.
QString ownedKeptTables(Connection& connection, const std::vector<const Table*>& tables);

} // namespace talmira
