#pragma once

// The SQL console's two logins on a server, and what they may do. The read-only login, over which the text
// that users other than the administrator type runs, holds no right but to read the program's tables, less
// the password hashes, so that what keeps such text from changing anything is the database itself and not a
// reading of the text; on SQLite, which has no logins, it is the file opened read-only with an authorizer
// that refuses every write and the hidden columns. The administrator's text runs on a login that owns nothing
// and writes only rows.

#include "database/connection.h"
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

/// What a server's administrator runs once to create the login with that password, since the program's own
/// login may not create logins.
QStringList readOnlyLoginCreation(const Dialect& dialect, const QString& login, const QString& password);

/// Gives the login, where it exists, the reading of these tables. Creating the schema calls it.
void grantReadOnlyLogin(Connection& connection, const std::vector<const Table*>& tables);

/// Where the server can tell it, what its administrator is to run because the login may read one of the
/// hidden columns of these tables, said in a message; empty when it may not, or when that cannot be told.
QString readableHiddenColumns(Connection& connection, const std::vector<const Table*>& tables);

} // namespace talmira
