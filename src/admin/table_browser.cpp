#include "admin/programs.h"
#include "database/connection.h"
#include "forms/dialog.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace talmira {

namespace {

/// The table of that name as the database's catalogue spells it, whatever the case typed.
std::optional<QString> storedTableName(const QString& typed)
{
    // A read, which leaves no transaction open behind it.
    const Result catalogue = database().execute({.text = database().dialect().catalogue(),
                                                 .effect = Statement::Effect::Reads,
                                                 .columns = {chars(128)}});
    for (const auto& row : catalogue.rows) {
        const QString table = row.at(0).toText().trimmed();
        if (table.compare(typed, Qt::CaseInsensitive) == 0)
            return table;
    }
    return std::nullopt;
}

} // namespace

void wbrowse(QString& /*unused*/)
{
    const QString title = "Examinar una tabla";
    const Variable<QString> name(chars(8).upperCase());
    Dialog dialog({.name = "WBrowse", .title = title, .helpTopic = 262156});
    dialog.field("Nombre de tabla", name);
    std::optional<QString> table;
    dialog.check([&] {
        // Only a bare name is looked up, so nothing else can reach a statement.
        static const QRegularExpression bareName("\\A[A-Za-z_][A-Za-z0-9_]*\\z");
        const QString typed = QString(dialog[name]).trimmed();
        table = bareName.match(typed).hasMatch() ? storedTableName(typed) : std::nullopt;
        if (!table) {
            warn("No existe una tabla de nombre " + typed, title);
            refuse();
        }
    });
    if (!dialog.run())
        return;
    // The rows are read on a connection of their own, open only for the read: for any user but the
    // administrator, one of the read-only login, which does not show the password hashes.
    if (xconnect(currentUser() != 1) < 0) {
        warn("No se pudo conectar para leer la tabla: " + lastSqlError(), title);
        return;
    }
    const auto closing = qScopeGuard(xdisconnect);
    try {
        xbrowse(*table);
    } catch (const DatabaseError& failure) {
        warn(QString("No se pudo leer la tabla %1: %2")
                 .arg(table->toUpper(), QString::fromUtf8(failure.what())),
             title);
    }
}

} // namespace talmira
