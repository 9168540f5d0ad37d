/*
 * Takes the program from its arguments to its exit code. runTalmira parses the line, builds a
 * console or a graphical application to suit, and cleans up around runCommand. That opens the
 * database, checks its tables, does what the options ask and, given a display, finishes the seed
 * through prepareNewDatabase before handing over to the main window. Failures end in fail, which
 * reports them and gives 1.
 */
#include "database/console/logins.h"
#include "database/console/text_reader.h"
#include "database/console/trail.h"
#include "database/query.h"
#include "database/schema.h"
#include "database/tables/security.h"
#include "forms/messages.h"
#include "forms/widgets/setup.h"
#include "platform/desktop.h"
#include "runtime/system/files.h"
#include "shell/seed/seed.h"
#include "values/run_folder.h"

#include <QApplication>
#include <QCommandLineParser>

namespace talmira {

namespace {

const QCommandLineOption helpOption({"h", "help"}, "Shows this text.");
const QCommandLineOption sampleOption("sample", "Starts on a sample winery, kept in a file of its own.");
const QCommandLineOption seedOption("seed", "Stores the initial rows and menus that the database lacks.");
const QCommandLineOption createOption("create-schema",
                                      "Creates the tables, columns and indexes that are missing.");
const QCommandLineOption printOption("print-schema", "Prints the DDL for sqlserver, postgresql or sqlite.",
                                     "engine");

/// The last resort for a failure that no screen has caught.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Qt does not support exceptions that leave an event handler, so they stop here. The event
        // counts as handled and the program goes on.
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& failure) {
            warn(QString::fromUtf8(failure.what()));
            return true;
        }
    }
};

/// A server slow to answer: said over the window, and given up with Esc.
bool waitForServer(bool over)
{
    if (over) {
        xwait();
        return true;
    }
    xwait("Esperando la respuesta del servidor de la base de datos. Esc abandona la espera.");
    return !cancelRequested();
}

void tell(const QString& message)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    // Nobody could close a box on a platform without a real screen.
    if (hasDisplay() && QGuiApplication::platformName() != u"offscreen")
        warn(message);
}

int fail(const QString& message)
{
    // Returning the exit code lets a caller report and leave in one statement.
    tell(message);
    return 1;
}

} // namespace

bool prepareNewDatabase(bool withSample)
{
    // Tests the seed's last record, not the administrator's row, which is committed earlier and
    // may be there after a start that was cut short.
    if (seedFinished())
        return true;
    std::optional<Credentials> credentials;
    // The dialog is the last choice. With user 1 stored or the settings filled in, credentials
    // stay empty and newAdministrator finds what it needs by itself.
    if (!find(USUARI, {administrator}) && !administratorInSettings()) {
        credentials = askForAdministrator(withSample);
        // Nothing has been written yet, so the next start asks again.
        if (!credentials)
            return false;
    }
    if (withSample) {
        seedSample(credentials);
    } else {
        adefaults(credentials);
    }
    return true;
}

namespace {

int runCommand(const QCommandLineParser& line)
{
    // Needs only the engine's name, so it runs before any database is opened.
    if (line.isSet(printOption)) {
        for (const QString& statement : schemaStatements(dialectOf(engineNamed(line.value(printOption)))))
            std::printf("%s;\n", qUtf8Printable(statement));
        return 0;
    }

    const bool sample = line.isSet(sampleOption);
    const DatabaseSettings settings =
        sample ? DatabaseSettings{.sqliteFile = dataFolder() + "/sample.sqlite"} : DatabaseSettings::load();
    openDatabase(settings);
    // Set once the opening has succeeded; it then closes the database on every return below and
    // when an exception passes through.
    const auto closeAtEnd = qScopeGuard(closeDatabase);
    if (line.isSet(createOption))
        createSchema(database());
    // A file gets its tables as it opens; a server's are made once, on purpose.
    else if (settings.engine != Engine::Sqlite) {
        // Having none of the tables is told apart from lacking some: the first suggests a database
        // never set up, the second gets its missing tables listed by name.
        const QStringList missing = missingTables(database());
        const QString create = "Créelas una vez con ./run --create-schema.";
        if (missing.size() == qsizetype(allTables().size()))
            return fail("La base de datos no tiene las tablas del programa. " + create);
        if (!missing.isEmpty())
            return fail(
                QString("A la base de datos le faltan tablas del programa: %1. ").arg(missing.join(", "))
                + create);
    }
    // A login made after the schema reads every column until its administrator denies it the hidden ones.
    if (const QString exposed = readableHiddenColumns(database(), allTables()); !exposed.isEmpty())
        tell(exposed);
    if (const QString owned = ownedKeptTables(database(), allTables()); !owned.isEmpty())
        tell(owned);
    // No dialog is shown on this path: user 1 must be stored already or be named in the settings,
    // or the seed refuses.
    if (line.isSet(seedOption))
        adefaults();
    if (!hasDisplay())
        return 0;

    // The screens' hooks must be in place before the first dialog, which prepareNewDatabase may
    // open.
    connectScreens();
    int problems = 0;
    // When the user leaves without creating an administrator, problems is still 0 and the program
    // ends as a normal exit.
    if (prepareNewDatabase(sample))
        Udaxx(problems);
    return problems;
}

} // namespace

int runTalmira(int argc, char** argv)
{
    // The text reader is this same executable started with one special argument. It branches off
    // before any set-up, so it neither parses options nor clears folders.
    if (argc == 2 && qstrcmp(argv[1], textReaderArgument) == 0)
        return runTextReader(argc, argv);
    QCoreApplication::setApplicationName("talmira");
    QCoreApplication::setApplicationVersion(TALMIRA_VERSION);
    removeRunFolderOnTerm(); // before any thread starts

    // Read before there is an application, since its kind depends on them.
    QStringList arguments;
    for (int place = 0; place < argc; ++place)
        arguments << QString::fromLocal8Bit(argv[place]);
    QCommandLineParser line;
    line.setApplicationDescription("Orvenda Talmira. Settings: " + settingsFile());
    line.addOptions({helpOption, sampleOption, seedOption, createOption, printOption});
    if (!line.parse(arguments))
        return fail(line.errorText() + " Try --help.");
    if (!line.positionalArguments().isEmpty())
        return fail("Unknown argument '" + line.positionalArguments().first() + "'. Try --help.");

    // These options do their work and end without a window, so they must also run where there is
    // no display.
    const bool inTerminal = line.isSet(helpOption) || line.isSet(seedOption) || line.isSet(createOption)
                            || line.isSet(printOption);
    if (inTerminal && line.isSet(sampleOption))
        return fail("--sample goes with no other option.");
    // Checked before QApplication is built, since Qt aborts the process when it cannot reach a
    // display.
    if (!inTerminal && !isDisplayAvailable())
        return fail("There is no display: Orvenda Talmira needs a graphical desktop. See --help for what "
                    "works without one.");

    const auto application = inTerminal ? std::make_unique<QCoreApplication>(argc, argv)
                                        : std::make_unique<Application>(argc, argv);
    // showHelp prints the text and exits the process, so nothing below runs for --help.
    if (line.isSet(helpOption))
        line.showHelp();
    // What earlier runs left when they were killed, or left open.
    removeEndedRunFolders();
    cleanTempFiles();
    if (!inTerminal) {
        // The login dialog closes before the main window exists, and Qt would take that for the
        // end of the program. Udaxx runs its own loop and ends it when the main window closes.
        QApplication::setQuitOnLastWindowClosed(false);
        setUpForms();
        Connection::setServerWait(waitForServer);
    }
    // Turns failures into an exit code inside the lambda, so the clean-up below still runs after
    // them. By then runCommand has closed the database.
    const int code = [&] {
        try {
            return runCommand(line);
        } catch (const DatabaseError& failure) {
            return fail(QString::fromUtf8(failure.what()) + " El programa termina.");
        } catch (const std::exception& failure) {
            return fail(QString::fromUtf8(failure.what()));
        }
    }();
    // The viewer may have read the last report and workbook by now; the files still open stay.
    removeRunFolder();
    cleanTempFiles();
    return finishProgram(code);
}

} // namespace talmira
