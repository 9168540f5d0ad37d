#include "admin/programs.h"
#include "database/connection.h"
#include "database/console/statement_kind.h"
#include "forms/parameter_panel.h"
#include "platform/files/code_pages.h"
#include "runtime/export/cursor.h"
#include "runtime/export/export.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "runtime/system/prompts.h"

#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace talmira {

namespace {

const QString title = "Ejecución de consultas SQL";

bool looksLikeAQuery(const QString& text)
{
    return text.left(4).toUpper() == "SELE";
}

/// The memory of a long result goes back to the system once its rows are gone, not only to the program.
void giveMemoryBack()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

/// The server's warnings and notices about the text that ran, in one box, before anything else of the run.
void tellWarnings()
{
    if (const QStringList warnings = lastSqlWarnings(); !warnings.isEmpty())
        inform("El servidor de la base de datos avisó:\n\n" + warnings.join("\n\n"), title);
}

/// Asks for the file of a file output, which the console does only once a query has returned rows.
using FileQuestion = std::function<bool(Destination&)>;

/// Sends the rows of the query that ran where the user chose; a text that returned none says so, sends
/// nothing, and asks for no file.
void sendRows(Destination destination, const FileQuestion& askForFile)
{
    if (!xSelect())
        return;
    const auto closing = qScopeGuard([] {
        xuse();
        giveMemoryBack();
    });
    micursor().goTop();
    // A first row too big for the memory leaves nothing to send, which the user is told.
    if (lastRowsCut() == Cut::Bytes)
        inform(
            micursor().atEnd()
                ? QString("La consulta dio más datos de los %1 MB que caben en la memoria del programa: no "
                          "se muestra ninguna fila.")
                      .arg(textByteLimit / (1024 * 1024))
                : QString("La consulta dio más datos de los %1 MB que caben en la memoria del programa: se "
                          "muestran solo las primeras %2 filas.")
                      .arg(textByteLimit / (1024 * 1024))
                      .arg(micursor().rowCount()),
            title);
    if (micursor().atEnd()) {
        if (lastRowsCut() == Cut::None)
            inform("La consulta no dio ninguna fila.", title);
        return;
    }
    if (lastRowsCut() == Cut::Rows)
        inform(
            QString("La consulta dio más de %1 filas: se muestran solo las primeras %1.").arg(textRowLimit),
            title);
    const bool asksForFile = destination.output == "FIL" && destination.format.isEmpty();
    if (asksForFile && !askForFile(destination))
        return;
    // The rows go as the server gave them, without the headings or totals of an earlier export.
    xbegin();
    xend();
    // A new workbook takes no name: its sheet is the export's, not the screen's title.
    const bool workbook = destination.format == "MSE";
    const bool toFile = destination.output == "FIL" && !workbook;
    xexport(toFile ? destination.file : QString(),
            toFile ? destination.format : (workbook ? QString("MSE") : destination.output));
}

/// Runs the administrator's text on that user's own login. Its line goes into the audit trail first,
/// whatever then becomes of it: a text may end in an error after it changed what no count of rows sees (a
/// sequence, a login's password, a setting), or after a COMMIT of its own, and its outcome is lost with the
/// link or the program. The line shows what the engine reads, without the comments and runs of blanks that
/// would fill it.
bool runAudited(const QString& text)
{
    paudit(administrator, "SQL->" + auditedText(text, database().settings().engine).left(35));
    const bool ran = execSQL(text) > 0;
    const QString failure = lastSqlError();
    endTextSession();
    if (!ran)
        warn(failure, title);
    else
        tellWarnings();
    return ran;
}

/// Runs the administrator's text that begins as a query. What the read-only login runs is a plain read;
/// anything else runs on the administrator's login and is audited, whatever then becomes of its rows.
void runAdministratorsQuery(const QString& text, const Destination& destination,
                            const FileQuestion& askForFile)
{
    const int asRead = execReadOnlySQL(text);
    if (asRead < 0)
        return warn(lastSqlError(), title);
    if (asRead == 0 && !runAudited(text))
        return;
    if (asRead > 0)
        tellWarnings();
    sendRows(destination, askForFile);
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
    // The box takes a time that grows with the square of a line's length: beyond these sizes a script would
    // hold the program for minutes.
    constexpr qint64 largestScript = 1024 * 1024;
    constexpr qsizetype longestLine = 32 * 1024;
    if (script.size() > largestScript) {
        warn(QString("El archivo %1 tiene %2 KB: no se cargan guiones de más de %3 KB.")
                 .arg(file)
                 .arg((script.size() + 1023) / 1024)
                 .arg(largestScript / 1024),
             title);
        return;
    }
    const QByteArray bytes = script.readAll();
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        if ((end < 0 ? bytes.size() : end) - start > longestLine) {
            warn(QString("El archivo %1 tiene una línea de más de %2 caracteres: no se carga.")
                     .arg(file)
                     .arg(longestLine),
                 title);
            return;
        }
        start = end < 0 ? bytes.size() : end + 1;
    }
    // A byte order mark opens the file, not the statement.
    QStringDecoder utf8(QStringDecoder::Utf8);
    statement = utf8.decode(bytes);
    if (utf8.hasError()) {
        // What an editor on Windows writes, where each byte is a letter.
        statement = fromWindows1252(bytes);
        inform(QString("El archivo %1 no está escrito en UTF-8: se leyó como Windows-1252.").arg(file),
               title);
    }
}

} // namespace

void wsql()
{
    // Tables kept as local files have no server to run text on.
    if (QFile::exists("opera.dbf")) {
        inform("La ejecución de sentencias de SQL está implementada en la versión C/S", "Orvenda");
        return;
    }
    // Only the administrator may change data: everyone else's text runs on the read-only login. Neither runs
    // on the program's own login on a server: the administrator's has a login of its own, which owns nothing.
    const bool mayWrite = currentUser() == administrator;
    if (xconnect(!mayWrite) <= 0) {
        // On a server the administrator's text runs on a login of its own, which its administrator makes.
        inform(mayWrite
                   ? "No se pudo establecer la conexión con el servidor.\n" + lastSqlError()
                   : "No se pudo conectar con el usuario de consultas de la base de datos, que solo puede "
                     "leer: no se ejecutará ninguna sentencia. El administrador del servidor debe crearlo "
                     "como indica el manual.\n"
                         + lastSqlError(),
               "Orvenda");
        return;
    }
    const auto closing = qScopeGuard([] {
        xdisconnect();
        giveMemoryBack();
    });

    ParameterPanel panel({.name = "Wsql",
                          .title = title,
                          .helpTopic = 262398,
                          .band = Band::TitleOnly,
                          .picture = "rnglis2.bmp"});
    const Variable<QString> statement(longText(), "Senten");
    const auto trimmed = [&] { return QString(panel[statement]).trimmed(); };
    panel.field("Ingrese la sentencia SQL", statement).notes(8).keepingTabs().prompt([&] {
        QString text = panel[statement];
        loadScript(text);
        panel.set(statement, text);
    });
    panel.confirmOnlyOnLeaving(statement);
    panel.action(Actions::confirm).button("Confirma.bmp", "Ejecutar selección ( F5)").key("F5");
    panel.action("ejecutar", [&] { panel.dispatch(Actions::confirm); });
    // Alt+C presses the run button too, from inside the statement as anywhere else.
    panel.action("ID_EJECUTAR_ALT").key("Alt+C").does([&] { panel.dispatch(Actions::confirm); });
    panel.action(Actions::refresh).key({}); // F5 runs

    panel.check([&] {
        panel.set(statement, trimmed());
        if (trimmed().isEmpty())
            refuse();
        if (copiesThroughClient(trimmed(), database().settings().engine))
            refuse("La consola no ejecuta COPY con STDOUT ni STDIN: el servidor enviaría o esperaría sus "
                   "datos fuera de toda consulta, y la consola quedaría esperando. Para ver las filas, "
                   "escriba la consulta sola (SELECT ...).");
        // Only an early refusal with a reason: what keeps the text from writing is the read-only login.
        const bool readsOnly =
            looksLikeAQuery(trimmed())
            && statementKind(trimmed(), database().settings().engine) == StatementKind::ReadQuery;
        if (!mayWrite && !readsOnly) {
            inform("Modificaciones a la base de datos sólo pueden ser realizadas por el administrador",
                   "Dax");
            refuse();
        }
    });
    // The administrator's other texts run without an output, and leave a line in the audit trail.
    panel.runsWhen([&] { return !looksLikeAQuery(trimmed()); }, [&] { runAudited(trimmed()); });
    const FileQuestion askForFile = [&](Destination& destination) { return panel.askForFile(destination); };
    panel.calls(
        [&](QString& text, const Destination& destination) {
            // Nothing that a run takes in its session (a lock, a setting, a prepared statement) outlives the
            // reading of its rows: each text's session ends before they are shown.
            if (mayWrite)
                return runAdministratorsQuery(text, destination, askForFile);
            if (execSQL(text) <= 0)
                return warn(lastSqlError(), title);
            tellWarnings();
            sendRows(destination, askForFile);
        },
        statement);
    // The text runs first: the file is asked for only when it returned rows.
    panel.leavesFileToProgram();
    panel.run();
}

} // namespace talmira
