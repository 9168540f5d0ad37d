#pragma once

#include <QStringList>

namespace talmira {

/// Gives the columns of a free statement's result the names that SQLite gives them: a name given with AS as
/// the statement writes it, a table's column as the table declares it, and another name as the statement
/// writes it. For an engine that folds unquoted names to lower case; a quoted name stays as it stands.
void spellAsWritten(const QString& statement, QStringList& names);

} // namespace talmira
