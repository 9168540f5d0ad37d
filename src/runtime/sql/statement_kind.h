#pragma once

// What a text of SQL typed at run time would do, told from its tokens: strings, comments and quoted names are
// read as such, so that neither a ";" in a literal nor a keyword in a comment counts. The read-only
// connection on which such a text runs is the real guard; this decides who may send it and whether it is
// audited.

#include <QString>

namespace talmira {

enum class StatementKind {
    Empty,     ///< Blanks and comments only.
    ReadQuery, ///< One query that names nothing that changes data.
    Other      ///< Several statements, or one that writes, defines or changes the session.
};

StatementKind statementKind(const QString& sql);

} // namespace talmira
