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

/// The text from where the engine begins to read it: the blanks and comments before its first word dropped.
/// A text that holds nothing else is given back as it is.
QString withoutLeadingComments(const QString& sql, Engine engine);

} // namespace talmira
