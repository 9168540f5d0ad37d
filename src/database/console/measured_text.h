#pragma once

// Typed text of the SQL console, run so that whatever it gives, no more of it than the console's limits comes
// back: where the engine can measure a row before it sends it, the text is opened alone as a cursor and its
// rows are read measured, by the steps that the engine's console part names. The server's words for a refusal
// that the console tells apart by its state are led by our own.

#include "database/connection.h"

namespace talmira {

/// Runs typed text on a connection of the read-only login and undoes whatever it did. On PostgreSQL the
/// server itself refuses a text that is not one query; on SQLite the driver does. Result names are as the
/// text spells them. Beyond `rowLimit` rows, or `byteLimit` bytes of values (as `Statement` has them), where
/// one is given, the rest is left unread on the server.
Result runReadOnly(Connection& connection, const QString& text, size_t rowLimit = 0, size_t byteLimit = 0);

/// Runs the administrator's text, as `sent` and within its limits, on that user's login, once. Where the
/// engine has a cursor of typed text, the text is opened alone as one, read measured as the read-only login's
/// is, and committed, or within a unit of work (`inWork`) left to that work; a text that the server would not
/// open so, which gives no rows or is several statements, goes as it stands, through the driver's own blocks.
/// One that would give rows that cannot be read so is refused by the server before anything of it ran, and is
/// not sent again. The connection is otherwise one that commits each statement by itself, and is left so.
Result runAdministratorText(Connection& connection, const Statement& sent, bool inWork = false);

} // namespace talmira
