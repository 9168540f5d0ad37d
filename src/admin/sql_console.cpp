#include "admin/programs.h"
#include "forms/parameter_panel.h"
#include "runtime/export/cursor.h"
#include "runtime/export/export.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "runtime/sql/statement_kind.h"
#include "runtime/system/prompts.h"

#include <QFile>
#include <QScopeGuard>

namespace talmira {

namespace {

constexpr int administrator = 1;
const QString title = "Ejecución de consultas SQL";

bool looksLikeAQuery(const QString& text)
{
    return text.left(4).toUpper() == "SELE";
}

/// Runs a query and sends its rows where the user chose; the server's refusal is shown as it came. `ran`
/// follows a text that the server took, before its rows go out; a text that returns none sends nothing.
void runQuery(const QString& text, const Destination& destination, const std::function<void()>& ran)
{
    if (execSQL(text) <= 0)
        return warn(lastSqlError(), title);
    ran();
    if (!xSelect())
        return;
    const auto closing = qScopeGuard([] { xuse(); });
    // The rows go as the server gave them, without the headings or totals of an earlier export.
    xbegin();
    xend();
    const bool toFile = destination.output == "FIL";
    xexport(toFile ? destination.file : QString(), toFile ? destination.format : destination.output);
}

/// Replaces the statement by a script file's whole text; a cancelled dialog leaves it as it was.
void loadScript(QString& statement)
{
    const QString file = xgetFile("Seleccionar consulta SQL:sql");
    if (file.isEmpty())
        return;
    QFile script(file);
    if (!script.open(QFile::ReadOnly)) {
        warn("No se pudo leer " + file + ": " + script.errorString(), title);
        return;
    }
    statement = QString::fromUtf8(script.readAll());
}

} // namespace

void wsql()
{
    // Tables kept as local files have no server to run text on.
    if (QFile::exists("opera.dbf")) {
        inform("La ejecución de sentencias de SQL está implementada en la versión C/S", "Orvenda");
        return;
    }
    // Only the administrator may change data: everyone else's text runs where no write is possible.
    const bool mayWrite = currentUser() == administrator;
    if (xconnect(!mayWrite) <= 0) {
        inform("No se pudo establecer la conexión con el servidor.", "Orvenda");
        return;
    }
    const auto closing = qScopeGuard(xdisconnect);

    ParameterPanel panel({.name = "Wsql",
                          .title = title,
                          .helpTopic = 262398,
                          .band = Band::TitleOnly,
                          .picture = "rnglis2.bmp"});
    const Variable<QString> statement(longText(), "Senten");
    const auto trimmed = [&] { return QString(panel[statement]).trimmed(); };
    panel.field("Ingrese la sentencia SQL", statement).notes(8).prompt([&] {
        QString text = panel[statement];
        loadScript(text);
        panel.set(statement, text);
    });
    panel.confirmOnlyOnLeaving(statement);
    panel.action(Actions::confirm).button("Confirma.bmp", "Ejecutar selección ( F5)").key("F5");
    panel.action("ejecutar", [&] { panel.dispatch(Actions::confirm); });
    panel.action(Actions::refresh).key({}); // F5 runs

    panel.check([&] {
        panel.set(statement, trimmed());
        if (trimmed().isEmpty())
            refuse();
        const bool readsOnly =
            looksLikeAQuery(trimmed()) && statementKind(trimmed()) == StatementKind::ReadQuery;
        if (!mayWrite && !readsOnly) {
            inform("Modificaciones a la base de datos sólo pueden ser realizadas por el administrador",
                   "Dax");
            refuse();
        }
    });
    // The administrator's other texts run without an output, and leave a line in the audit trail.
    panel.runsWhen([&] { return !looksLikeAQuery(trimmed()); },
                   [&] {
                       if (execSQL(trimmed()) <= 0)
                           return warn(lastSqlError(), title);
                       paudit(administrator, "SQL->" + trimmed().left(35));
                   });
    panel.calls(
        [&](QString& text, const Destination& destination) {
            // A text that begins as a query may still write (INTO, a statement after it): it is audited
            // as soon as it has run, whatever then becomes of its rows.
            runQuery(text, destination, [&] {
                if (statementKind(text) != StatementKind::ReadQuery)
                    paudit(administrator, "SQL->" + text.left(35));
            });
        },
        statement);
    panel.run();
}

} // namespace talmira
