/*
 * Tests the command line by starting the built program as a child process and judging it by its
 * exit status and printed text. Each test hands arguments and settings to one static helper, which
 * passes the settings on as environment variables, on top of those for the fixture's database. The
 * tests then look at what the runs left behind: rows in that database, a file in a temporary
 * folder, or a database made for the occasion. Some tests and cases apply to one engine only.
 */
#include "database/schema.h"
#include "database/tables/losses.h"
#include "database/tables/security.h"
#include "platform/files/whole_file.h"
#include "runtime/session/passwords.h"
#include "shell/programs.h"
#include "support/database_fixture.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

namespace talmira {

namespace {

using testing::HasSubstr;
using Settings = std::map<QString, QString>;

class CommandLine : public DatabaseTest {
protected:
    struct Run {
        int status;
        std::string output;
    };

    /// Runs the real program, without a display unless a platform is given, on this test's database.
    static Run talmira(const QStringList& arguments, Settings settings = {}, const QString& platform = {})
    {
        const DatabaseSettings own = DatabaseTest::settings();
        // Inserting leaves keys that are already there, so a test's own setting wins over the
        // fixture's: a case that sets ENGINE to sqlite keeps it even when the suite runs on
        // PostgreSQL.
        settings.insert({{"ENGINE", onSqlite() ? "sqlite" : "postgresql"},
                         {"SQLITE_FILE", own.sqliteFile},
                         {"CONNECTION_STRING", own.connectionString},
                         {"PASSWORD", own.password}});
        auto environment = QProcessEnvironment::systemEnvironment();
        // An inherited display would let a run without arguments get past the display check, and
        // an inherited administrator would alter a seed. The removal comes before the settings go
        // in, so that a test's own ADMIN_USER stays.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TALMIRA_ADMIN_USER"})
            environment.remove(variable);
        for (const auto& [key, value] : settings)
            environment.insert("TALMIRA_" + key, value);
        if (!platform.isEmpty())
            environment.insert("QT_QPA_PLATFORM", platform);

        QProcess process;
        process.setProcessEnvironment(environment);
        // Errors and ordinary output arrive as one text, so the tests need not know which stream a
        // message took.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationDirPath() + "/talmira", arguments);
        // Fails on a program that does not start, crashes or takes over two minutes. An ASSERT
        // cannot stand here, since the function returns a value.
        EXPECT_TRUE(process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit);
        return {process.exitCode(), process.readAll().toStdString()};
    }
};

} // namespace

TEST_F(CommandLine, TheSeedInventsNoAdministratorAndStoresOnlyAHash)
{
    const Run refused = talmira({"--seed"}, {{"ADMIN_USER", "jefa"}});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.output, HasSubstr("TALMIRA_ADMIN_PASSWORD"));

    const Run seeded =
        talmira({"--create-schema", "--seed"}, {{"ADMIN_USER", "jefa"}, {"ADMIN_PASSWORD", "secreto"}});
    EXPECT_EQ(seeded.status, 0);
    // The missing import file is reported, yet the status above is still 0: it does not make the
    // seed fail.
    EXPECT_THAT(seeded.output, HasSubstr("No se encontró Tabla de Tipos de Vino"));
    const Row user = find(USUARI, {1}).value();
    EXPECT_EQ(user[USUARI.UsuaNom], "JEFA");
    // The password was given as "secreto" but is checked in capitals, as the name is stored in
    // capitals: "jefa" became "JEFA".
    EXPECT_TRUE(verificaClave("SECRETO", user[USUARI.UsuaPwd]));
    EXPECT_THAT(talmira({"--print-schema", "sqlserver"}).output, HasSubstr("CREATE TABLE [LOGIN] ("));
}

TEST_F(CommandLine, BadInputGivesOneMessageAndHarmsNoFile)
{
    const QTemporaryDir folder;
    QFile notes(folder.filePath("notes.txt"));
    const QByteArray content = QByteArray("no soy una base de datos\n").repeated(50);
    // The flush puts the text on disk before another process opens the file. It must not be empty,
    // because SQLite takes an empty file for a new database.
    ASSERT_TRUE(notes.open(QFile::WriteOnly) && notes.write(content) && notes.flush());
    const QString nowhere = "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=1;Database=x";

    std::vector<std::tuple<QStringList, Settings, std::string>> cases = {
        {{},
         {},
         "There is no display: Orvenda Talmira needs a graphical desktop. See --help for what works without "
         "one."},
        {{"--sed"}, {}, "Unknown option 'sed'. Try --help."},
        {{"bodega"}, {}, "Unknown argument 'bodega'. Try --help."},
        {{"--sample", "--seed"}, {}, "--sample goes with no other option."},
        {{"--seed"},
         {{"ADMIN_USER", "jefa"}},
         "No se puede crear el administrador: indique su nombre y su contraseña en TALMIRA_ADMIN_USER y "
         "TALMIRA_ADMIN_PASSWORD."},
        {{"--seed"},
         {{"ADMIN_USER", "administradora"}, {"ADMIN_PASSWORD", "secreto"}},
         "El nombre y la contraseña del administrador tienen como máximo 10 caracteres."},
        {{"--print-schema", "oracle"}, {}, "Motor de base de datos desconocido"},
        {{"--seed"}, {{"ENGINE", "sqlite"}, {"SQLITE_FILE", notes.fileName()}}, "file is not a database"},
        {{"--seed"},
         {{"ENGINE", "sqlite"}, {"SQLITE_FILE", "/proc/talmira.sqlite"}},
         " El programa termina."},
        {{"--seed"}, {{"ENGINE", "postgresql"}, {"CONNECTION_STRING", nowhere}}, " El programa termina."},
    };
    // The semicolon and the brace have a meaning in a connection string. Being refused as a wrong
    // password shows that they reached the server as part of the password.
    if (!onSqlite())
        cases.push_back({{"--seed"}, {{"PASSWORD", "equi;vocada}"}}, "password authentication failed"});
    for (const auto& [arguments, settings, message] : cases) {
        const Run run = talmira(arguments, settings);
        EXPECT_EQ(run.status, 1) << message;
        // "vocada" is what follows the semicolon in that password, so even a piece of it split off
        // and echoed in an error would be caught.
        EXPECT_THAT(run.output, testing::AllOf(HasSubstr(message), testing::Not(HasSubstr("vocada"))));
        EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
    }
    EXPECT_EQ(notes.size(), content.size());
}

// A server's tables are made once, on purpose: a database that lacks them is told what to run, and nothing
// is made in it.
TEST_F(CommandLine, AServerWithoutTheProgramsTablesIsToldHowToMakeThem)
{
    if (onSqlite())
        GTEST_SKIP() << "A file gets its tables as it opens.";
    // The server administrator's file, which the other test processes run as they make their databases, gives
    // every database of the program's login to the administrator: while it cannot run, this one stays the
    // login's to fill and to drop.
    QLockFile noAdministratorsFile(qEnvironmentVariable("TALMIRA_TEST_POSTGRES_FOLDER")
                                   + "/administrator.lock");
    // Held until the test returns, and so past the DROP DATABASE at its end.
    ASSERT_TRUE(noAdministratorsFile.lock());
    DatabaseSettings other = settings();
    // Id128 gives 32 hexadecimal digits without braces or hyphens, so the name needs no quoting in
    // SQL, and test processes running side by side do not collide.
    const QString name = "test_" + QUuid::createUuid().toString(QUuid::Id128);
    static const QRegularExpression database("Database=[^;]*");
    {
        DatabaseSettings server = other;
        server.connectionString.replace(database, "Database=postgres");
        Connection administration(server);
        // PostgreSQL refuses CREATE DATABASE, and DROP DATABASE below, inside a transaction.
        administration.setAutoCommit(true);
        administration.execute({"CREATE DATABASE " + name});
    }
    other.connectionString.replace(database, "Database=" + name);
    const Settings there = {{"CONNECTION_STRING", other.connectionString}};

    const Run empty = talmira({"--seed"}, there);
    EXPECT_EQ(empty.status, 1);
    EXPECT_THAT(empty.output,
                HasSubstr("La base de datos no tiene las tablas del programa. Créelas una vez con ./run "
                          "--create-schema."));

    std::vector<const Table*> allButOne = allTables();
    // Compares addresses, so the list must hold the table object itself.
    std::erase(allButOne, &CAUSAS);
    {
        Connection connection(other);
        createSchema(connection, allButOne);
        // The program runs in a process of its own and sees only committed tables.
        connection.commit();
    }
    const Run lacking = talmira({"--seed"}, there);
    EXPECT_EQ(lacking.status, 1);
    EXPECT_THAT(lacking.output,
                HasSubstr("A la base de datos le faltan tablas del programa: CAUSAS. Créelas una vez "
                          "con ./run --create-schema."));
    {
        Connection connection(other);
        // The refused seed did not make the missing table by itself. This connection closes with
        // its block, since PostgreSQL will not drop a database that still has sessions.
        EXPECT_EQ(missingTables(connection), QStringList{"CAUSAS"});
    }
    DatabaseSettings server = settings();
    server.connectionString.replace(database, "Database=postgres");
    Connection administration(server);
    administration.setAutoCommit(true);
    administration.execute({"DROP DATABASE " + name});
}

TEST_F(CommandLine, ADamagedFileIsNamedAndNothingIsWrittenIntoIt)
{
    if (!onSqlite())
        GTEST_SKIP() << "A server looks after its own files.";
    const QTemporaryDir folder;
    const QString file = folder.filePath("talmira.sqlite");
    const Settings own = {{"SQLITE_FILE", file}, {"ADMIN_USER", "jefa"}, {"ADMIN_PASSWORD", "secreto"}};
    ASSERT_EQ(talmira({"--create-schema", "--seed"}, own).status, 0);

    QByteArray content = readWholeFile(file);
    QRandomGenerator bytes(11);
    // The damage starts at the middle, so the header survives and the file still passes for a
    // database, unlike the text file above. In a file of 200000 bytes it covers 100000 to 108191.
    // The file needs at least 16384 bytes for the range to fit, and the fixed seed gives the same
    // bytes at each run.
    for (qsizetype place = content.size() / 2; place < content.size() / 2 + 8192; ++place)
        content[place] = char(bytes.bounded(256));
    replaceFile(file, content);

    // The schema, the seed and the login.
    for (const auto& [arguments, platform] :
         {std::pair(QStringList{"--create-schema"}, ""), {{"--seed"}, ""}, {{}, "offscreen"}}) {
        // The run without arguments gets the offscreen platform, or it would stop at the missing
        // display before it opened the file.
        const Run run = talmira(arguments, own, platform);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.output,
                    HasSubstr("El archivo de la base de datos " + file.toStdString() + " está dañado"));
        EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
        // Compares the bytes and not just the size, so a repair or a partial write in place would
        // show too.
        EXPECT_EQ(readWholeFile(file), content);
    }
}

} // namespace talmira
