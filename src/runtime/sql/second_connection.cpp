#include "runtime/sql/second_connection.h"

#include "database/connection.h"
#include "database/console/console_dialect.h"
#include "database/console/logins.h"
#include "database/console/measured_text.h"
#include "database/console/text_reader.h"
#include "database/result_names.h"
#include "forms/messages.h"
#include "forms/rules/refusal.h"
#include "forms/widgets/owned_dialog.h"
#include "runtime/export/cursor.h"
#include "ui/browse_window.h"
#include "ui/format_editor.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <atomic>
#include <thread>

namespace talmira {

namespace {

const QString givenUpText = "Se canceló la sentencia.";

/// A connection of the read-only login. On a server each text gets a session of its own, so that nothing that
/// one sets, locks or waits for in its session outlives it: the session that ran a text is closed as soon as
/// its rows are read.
struct Reader {
    DatabaseSettings settings;
    std::unique_ptr<Connection> connection;

    explicit Reader(const DatabaseSettings& login)
        : settings(login), connection(std::make_unique<Connection>(login))
    {
    }

    Connection& fresh()
    {
        if (!connection)
            connection = std::make_unique<Connection>(settings);
        return *connection;
    }

    void end()
    {
        if (settings.engine != Engine::Sqlite)
            connection.reset();
    }
};

struct State {
    std::unique_ptr<Connection> connection;
    /// The settings of `connection`, which is opened again with them where a text's session could not be.
    std::optional<DatabaseSettings> connectionSettings;
    bool readOnly = false;
    /// The read-only login's: the second connection itself when `readOnly`, else one beside it for
    /// `execReadOnlySQL`.
    std::optional<Reader> reader;
    bool attempted = false;
    QString prepared;
    QString lastError;
    QStringList warnings;
    Cut cut = Cut::None;
    bool inWork = false; ///< Between `beginWork` and `commitWork`.
} state;

/// A connection that commits each statement by itself.
std::unique_ptr<Connection> textConnection(const DatabaseSettings& settings)
{
    auto connection = std::make_unique<Connection>(settings);
    connection->setAutoCommit(true);
    return connection;
}

/// The connection of the text to run, opened again where the last text's session ended and the next could not
/// be opened then (a setting of the login that the text itself made may refuse it): the words are then the
/// server's.
Connection& opened()
{
    if (state.readOnly)
        return state.reader->fresh();
    if (!state.connection && state.connectionSettings)
        state.connection = textConnection(*state.connectionSettings);
    if (!state.connection)
        throw DatabaseError("Invalid connection handle. (-1)");
    return *state.connection;
}

int attempt(const std::function<void()>& work)
{
    try {
        work();
        state.lastError.clear();
        return 1;
    } catch (const DatabaseError& failure) {
        state.lastError = QString::fromUtf8(failure.what());
        return -1;
    }
}

/// The administrator's text as its login sends it, within the console's limits.
Statement withinLimits(const QString& text)
{
    return {.text = text, .rowLimit = textRowLimit, .byteLimit = textByteLimit};
}

/// What giving up tells of a text that waited for the file of `login`: on SQLite a busy file refuses a
/// statement before anything of it runs.
QString givenUpWaiting(const DatabaseSettings& login, const Result& result)
{
    if (login.engine != Engine::Sqlite || result.outcome != Outcome::Locked)
        return givenUpText;
    return QString("Se canceló la sentencia, que no se ejecutó: esperaba a que otro usuario dejara libre el "
                   "archivo de la base de datos %1.")
        .arg(login.sqliteFile);
}

/// Runs `work` on a thread of its own, so that the windows stay painted and Esc can give up a statement that
/// runs long, which `cancel` does: again and again, for a cancel that comes before the server has the
/// statement is lost. Given up, it fails with what giving up tells of the text's `login`.
Result givingUpOnEscape(const std::function<Result()>& work, const std::function<void()>& cancel,
                        const DatabaseSettings& login)
{
    Result result;
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        try {
            result = work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    });
    QElapsedTimer running, sinceCancel;
    running.start();
    bool told = false, givenUp = false;
    while (!done) {
        if (!told && running.hasExpired(500)) {
            xwait("Ejecutando la sentencia. Esc la cancela.");
            told = true;
        }
        givenUp = givenUp || cancelRequested();
        if (givenUp && (!sinceCancel.isValid() || sinceCancel.hasExpired(100))) {
            cancel();
            sinceCancel.start();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    if (told)
        xwait();
    if (failure)
        std::rethrow_exception(failure);
    if (givenUp && !result.succeeded())
        throw DatabaseError(givenUpWaiting(login, result));
    return result;
}

/// Runs a text in a process of the program's own whose memory the system bounds, which gives back only the
/// rows measured within the limits and the server's words cut short: a text of the read-only login, the table
/// browser's read, or (`kind`) the administrator's text on that user's login.
Result readGivingUpOnEscape(const DatabaseSettings& login, const QString& text,
                            TextLogin kind = TextLogin::ReadOnly)
{
    std::atomic<bool> givenUp = false;
    Result result = givingUpOnEscape(
        [&] {
            return readInOwnProcess(
                login, text, textRowLimit, textByteLimit, [&] { return givenUp.load(); }, kind);
        },
        [&] { givenUp = true; }, login);
    if (!result.succeeded() && result.outcome != Outcome::NoRow)
        throw DatabaseError(result);
    return result;
}

/// Sends the administrator's typed text. A text is sent once: one that meets a lock on a server may
/// have done something before it (moved a sequence), and is told as locked; on SQLite a busy file refused it
/// before anything of it ran, and it is sent again here, where the wait for it can be given up too.
Result sendGivingUpOnEscape(Connection& connection, const QString& text)
{
    const Statement sent = withinLimits(text);
    Result result = givingUpOnEscape([&] { return runAdministratorText(connection, sent, state.inWork); },
                                     [&] { connection.cancel(); }, connection.settings());
    if (result.outcome == Outcome::Locked && connection.settings().engine == Engine::Sqlite)
        return connection.execute(sent);
    if (!result.succeeded() && result.outcome != Outcome::NoRow)
        throw DatabaseError(result);
    return result;
}

/// Runs a text as the second connection runs it, in a process of its own on the read-only login or the
/// administrator's: whatever the server sends back for it (an error's words, notices), the station takes no
/// more than its rows within the limits. Here runs only a text within a unit of work, which lives in this
/// connection's session.
Result sendText(const QString& text)
{
    if (state.readOnly)
        return readGivingUpOnEscape(state.reader->settings, text);
    if (!state.inWork)
        return readGivingUpOnEscape(opened().settings(), text, TextLogin::Own);
    return sendGivingUpOnEscape(opened(), text);
}

DataTable tableOf(Result result)
{
    DataTable table{.rows = std::move(result.rows)};
    for (size_t column = 0; column < result.columnMasks.size(); ++column) {
        Mask mask = result.columnMasks[column];
        if (mask.isText() && mask.width == 0) { // files want a width
            for (const DataRow& row : table.rows)
                mask.width = std::max(mask.width, int(row[column].toText().size()));
            mask.width = std::max(mask.width, 1);
        }
        table.columns.push_back(
            {unusedName(result.columnNames[qsizetype(column)], table.columnNames(), 128), mask});
    }
    return table;
}

DataTable wholeTable(const QString& typed, const char* order = "")
{
    // Nothing but a name may reach the statement or the path.
    static const QRegularExpression bareName("\\A[A-Za-z_][A-Za-z0-9_]*\\z");
    const QString name = typed.trimmed();
    refuseIf(!bareName.match(name).hasMatch(), "Nombre de tabla no válido: " + name);
    if (isdbf())
        return readLocalTable(name);

    const QString read = "SELECT * FROM " + database().dialect().delimited(name) + order;
    // Whatever the table holds, the station takes no more of it than the console's limits, and is told so.
    // The browser reads on the login of its second connection; a read of the program's own, with none open,
    // on the program's login.
    const DatabaseSettings login = state.readOnly             ? state.reader->settings
                                   : state.connectionSettings ? *state.connectionSettings
                                                              : database().settings();
    Result result = readGivingUpOnEscape(login, read);
    if (state.reader)
        state.reader->end();
    if (result.cut != Cut::None)
        inform(QString("La tabla %1 tiene más datos de los que caben en la memoria del programa: se "
                       "muestran solo las primeras %2 filas.")
                   .arg(name)
                   .arg(result.rows.size()));
    return tableOf(std::move(result));
}

} // namespace

int xconnect(bool readOnly)
{
    xdisconnect();
    state.attempted = true;
    return attempt([readOnly] {
        if (readOnly) {
            state.reader.emplace(readOnlyLogin(database().settings()));
            state.readOnly = true;
            return;
        }
        // Whatever the text gives, no more than a block of it beyond the rows kept is in memory at once.
        // Where the server measures the rows, a text goes through the driver only when it gives none, and the
        // driver's own cursor would refuse one that makes a table of its rows (SELECT INTO).
        DatabaseSettings settings = writerLogin(database().settings());
        settings.fetchInBlocks = !dialectOf(settings.engine).console().textCursor();
        state.connection = textConnection(settings);
        state.connectionSettings = settings;
    });
}

void xdisconnect()
{
    state.inWork = false;
    state.connection.reset();
    state.connectionSettings.reset();
    state.reader.reset();
    state.readOnly = false;
    state.prepared.clear();
}

bool isdbf()
{
    return !state.attempted;
}

void forgetSecondConnection()
{
    state = {};
}

int prepareSQL(const QString& statement)
{
    return attempt([&] {
        opened();
        state.prepared = statement;
    });
}

int execSQL(const QString& statement)
{
    state.cut = Cut::None;
    state.warnings.clear();
    return attempt([&] {
        const QString text = isBlank(statement) ? state.prepared : statement;
        if (isBlank(text))
            throw DatabaseError("There is no statement to run.");
        const auto ended = qScopeGuard([] {
            if (state.readOnly)
                state.reader->end();
        });
        Result result = sendText(text);
        state.cut = result.cut;
        state.warnings = result.warnings;
        // Cut before its first row, a result may not have described its columns: the user is told all the
        // same.
        if (!result.columnMasks.empty() || result.cut != Cut::None)
            openExportCursor(tableOf(std::move(result)));
    });
}

int execReadOnlySQL(const QString& statement)
{
    if (!state.reader) {
        try {
            state.reader.emplace(readOnlyLogin(database().settings()));
        } catch (const DatabaseError&) {
            return 0; // no such login: nothing can be told to be a plain read
        }
    }
    int outcome = 0;
    state.cut = Cut::None;
    state.warnings.clear();
    attempt([&] {
        const auto ended = qScopeGuard([] { state.reader->end(); });
        Result result = readGivingUpOnEscape(state.reader->settings, statement);
        outcome = 1;
        state.cut = result.cut;
        state.warnings = result.warnings;
        // Cut before its first row, a result may not have described its columns: the user is told all the
        // same.
        if (!result.columnMasks.empty() || result.cut != Cut::None)
            openExportCursor(tableOf(std::move(result)));
    });
    if (state.lastError.startsWith(givenUpText.chopped(1)))
        return -1;
    return outcome;
}

QString lastSqlError()
{
    return state.lastError;
}

QStringList lastSqlWarnings()
{
    return state.warnings;
}

Cut lastRowsCut()
{
    return state.cut;
}

void endTextSession()
{
    if (state.reader)
        state.reader->end();
    if (!state.connection)
        return;
    const DatabaseSettings settings = state.connection->settings();
    state.connection.reset();
    state.prepared.clear();
    state.inWork = false;
    attempt([&] { state.connection = textConnection(settings); });
}

void beginWork(bool readCommitted)
{
    if (state.readOnly)
        return; // whatever it runs is undone, and each text has a session of its own
    if (const QString isolation = opened().dialect().isolation(readCommitted); !isolation.isEmpty())
        opened().execute({isolation});
    opened().setAutoCommit(false);
    state.inWork = true;
}

void commitWork()
{
    if (state.readOnly)
        return;
    opened().setAutoCommit(true);
    state.inWork = false;
}

void xbrowse(const QString& table)
{
    const DataTable rows = wholeTable(table);
    OwnedDialog<BrowseWindow>(table.trimmed(), rows, frontWindow()).exec();
}

void xEditFmt(const QString& formatName, const QString& table)
{
    if (isdbf())
        xEditFmtWithLocalTable(formatName, table);
    else
        xEditFmt(formatName, wholeTable(table, " ORDER BY daxdcodi"));
}

} // namespace talmira
