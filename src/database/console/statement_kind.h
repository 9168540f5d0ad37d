#pragma once

// What a text of SQL typed at run time would do, told from its tokens: strings, comments and quoted names are
// read as the engine reads them, so that neither a ";" in a literal nor a keyword in a comment counts. The
// read-only login on which such a text runs is the guard; this only refuses early, with a reason that the
// user understands, what that login would refuse.

#include "database/settings.h"

#include <QString>

namespace talmira {

enum class StatementKind {
    Empty,     ///< Blanks and comments only.
    ReadQuery, ///< One query that names nothing that changes data.
    Other      ///< Several statements, or one that writes, defines or changes the session.
};

StatementKind statementKind(const QString& sql, Engine engine);

/// Whether a statement of the text copies rows to or from the station (COPY with STDOUT or STDIN), which the
/// server then sends or awaits outside any result, where no driver reads them.
bool copiesThroughClient(const QString& sql, Engine engine);

/// The text as an audit line shows it: from where the engine begins to read it, each comment and each run of
/// blanks between its words one blank, so that no comment or blank hides what follows the first word. A text
/// that does not begin with what it does to the database, such as a write inside a WITH or after a first
/// statement, is led by that and its table ("UPDATE USUARI: WITH …"), so that a line cut short still tells
/// it. A text that holds nothing but blanks and comments is given back as it is.
QString auditedText(const QString& sql, Engine engine);

} // namespace talmira
