#pragma once

// The second connection, for SQL text that is written at run time. Each statement commits by itself unless
// `beginWork` has opened a unit of work. Results are positive for success and -1 for a failure.

#include "database/statement.h"

#include <QString>

#include <optional>

namespace talmira {

/// Opens it with the default connection's settings, closing an earlier one. A read-only one is a connection
/// of the read-only login, never of the program's own: it takes no write, whatever text it is given.
int xconnect(bool readOnly = false);
/// Closes it, undoing an unfinished unit of work.
void xdisconnect();
/// The local-table mode: no second connection has ever been attempted.
bool isdbf();
/// Returns to that mode. For tests.
void forgetSecondConnection();

/// Keeps a statement for the next `execSQL` without one.
int prepareSQL(const QString& statement);
/// Runs a statement; a query's rows become the export cursor.
int execSQL(const QString& statement = {});
/// Runs a text on the read-only login beside a second connection that may write, to learn whether it only
/// reads: 1 when it ran there, its rows becoming the export cursor; 0 when that login refused it or there is
/// none; -1 when it was given up.
int execReadOnlySQL(const QString& statement);
/// Why the last of these calls failed.
QString lastSqlError();
/// The server's warnings and notices about the last text that ran, each cut short.
QStringList lastSqlWarnings();
/// The most rows that a text run by these calls brings into the export cursor, and the most memory that
/// their values may take there.
constexpr size_t textRowLimit = 100000;
constexpr size_t textByteLimit = 128 * 1024 * 1024;
/// Whether the last text gave more rows than those limits let through, and which one it reached: the cursor
/// then holds the rows before it.
Cut lastRowsCut();
/// Ends the server's session of the connection that ran the last text, with whatever the text took in it (a
/// lock, a setting, a prepared statement); the next text has a new one. The rows read stay.
void endTextSession();

// These two throw when the database refuses.
void beginWork(bool readCommitted = false);
void commitWork();

/// Shows a whole table: of the database, or in the local-table mode a DBF file of the current folder.
void xbrowse(const QString& table);
/// Edits a print template with the defined fields of such a table.
void xEditFmt(const QString& formatName, const QString& table);

} // namespace talmira
