#include "support/database_fixture.h"

#include "database/connection.h"
#include "database/schema.h"
#include "support/options.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace talmira {

namespace {

/// The server's administrator, in this process's database.
DatabaseSettings serverAdministrator(DatabaseSettings settings)
{
    settings.user = "postgres";
    settings.password = qEnvironmentVariable("TALMIRA_TEST_POSTGRES_ADMINISTRATOR_PASSWORD");
    return settings;
}

DatabaseSettings makeDatabase()
{
    if (DatabaseTest::onSqlite())
        return {.sqliteFile = QDir::temp().filePath("test.sqlite")};

    DatabaseSettings server{.engine = Engine::PostgreSql,
                            .connectionString = qEnvironmentVariable("TALMIRA_TEST_POSTGRES"),
                            .user = "orvenda",
                            .password = qEnvironmentVariable("TALMIRA_TEST_POSTGRES_PASSWORD"),
                            .consoleUser = "orvenda_consulta",
                            .consolePassword = qEnvironmentVariable("TALMIRA_TEST_POSTGRES_CONSOLE_PASSWORD"),
                            .writerPassword = qEnvironmentVariable("TALMIRA_TEST_POSTGRES_WRITER_PASSWORD")};
    if (server.connectionString.isEmpty())
        qFatal("The PostgreSQL tests need a server: run them through scripts/with-postgres.");
    const QString name = "test_" + QUuid::createUuid().toString(QUuid::Id128);
    // The administrator's console login of each test process is its own: what a test's console text sets on
    // that login's role, which the server keeps for every database, reaches no other test running at once.
    server.writerUser = "orvenda_sql_" + name.mid(5, 12);
    Connection administration(server);
    administration.setAutoCommit(true);
    administration.execute({"CREATE DATABASE " + name});
    server.connectionString.replace("Database=postgres", "Database=" + name);
    Connection connection(server);
    createSchema(connection);
    // As the README has the server's administrator do once the tables are made, with the same file: the
    // program's login may then only read the audit lines, and add those that the program writes.
    QStringList command =
        QProcess::splitCommand(qEnvironmentVariable("TALMIRA_TEST_POSTGRES_ADMINISTRATOR_SQL"));
    if (command.isEmpty())
        qFatal("The PostgreSQL tests need a server: run them through scripts/with-postgres.");
    // Its lines on the roles and the server's own databases change rows that every database shares, which
    // test processes running the file at once would update concurrently: one runs it at a time.
    QLockFile oneAtATime(qEnvironmentVariable("TALMIRA_TEST_POSTGRES_FOLDER") + "/administrator.lock");
    if (!oneAtATime.lock())
        qFatal("The server's administrator's file could not be run: its lock file cannot be made.");
    QProcess psql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", qEnvironmentVariable("TALMIRA_TEST_POSTGRES_ADMINISTRATOR_PASSWORD"));
    psql.setProcessEnvironment(environment);
    psql.start(command.takeFirst(), command << "-v"
                                            << "database=" + name << "-v"
                                            << "writer=" + server.writerUser << "-d" << name);
    if (!psql.waitForFinished(60'000) || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        qFatal("The server's administrator's file failed: %s", psql.readAllStandardError().constData());
    return server;
}

} // namespace

DatabaseTest::DatabaseTest()
{
    setClock(DateTime(QDate(2024, 3, 15), QTime(10, 30)));
    openDatabase(settings());
    if (onSqlite()) {
        database().setAutoCommit(true);
        database().execute({"PRAGMA synchronous = OFF"});
        database().setAutoCommit(false);
    }
    emptyTables(allTables());
}

DatabaseTest::~DatabaseTest()
{
    closeDatabase();
    setClock({});
}

bool DatabaseTest::onSqlite()
{
    return testEngine() == "sqlite";
}

DatabaseSettings DatabaseTest::settings()
{
    static const DatabaseSettings made = makeDatabase();
    return made;
}

void DatabaseTest::emptyTables(const std::vector<const Table*>& tables)
{
    for (const Table* table : tables) {
        if (table->keepsRows())
            emptyKeptRows(*table);
        else
            removeWhere(*table, {});
    }
    commit();
}

void DatabaseTest::emptyKeptRows(const Table& table)
{
    if (!from(table).first())
        return;
    if (!onSqlite()) {
        Connection administrator(serverAdministrator(settings()));
        administrator.setAutoCommit(true);
        administrator.execute({"DELETE FROM " + table.name()});
        return;
    }
    const Statement guards{.text = "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?",
                           .parameters = {table.name()},
                           .effect = Statement::Effect::Reads,
                           .columns = {longText()}};
    for (const auto& guard : database().execute(guards).rows)
        database().execute({"DROP TRIGGER " + guard.at(0).toText()});
    removeWhere(table, {});
    createSchema(database(), {&table});
}

void DatabaseTest::useTables(const std::vector<const Table*>& tables)
{
    for (const Table* table : tables) {
        const QString name = table->name();
        const bool programs = std::ranges::any_of(allTables(), [&](const Table* own) {
            return own->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (programs || !name.startsWith(QLatin1String(ownTablePrefix), Qt::CaseInsensitive))
            throw std::logic_error(
                QString("%1 cannot name a test's own table: such a name begins with %2 and "
                        "is none of the program's.")
                    .arg(name, ownTablePrefix)
                    .toStdString());
    }
    if (onSqlite()) {
        createSchema(database(), tables);
    } else {
        // The program's login makes nothing in the schema: the server's administrator makes a test's own
        // tables and gives them to the login, which may then change them as the test needs, and their rows to
        // the administrator's console login, as the README's file gives it the program's.
        commit();
        Connection administrator(serverAdministrator(settings()));
        createSchema(administrator, tables);
        for (const Table* table : tables) {
            administrator.execute(
                {QString("ALTER TABLE %1 OWNER TO %2").arg(table->name(), settings().user)});
            administrator.execute({QString("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2")
                                       .arg(table->name(), settings().writerUser)});
        }
        administrator.commit();
    }
    emptyTables(tables);
}

void DatabaseTest::asSchemaOwner(const QStringList& statements)
{
    commit();
    if (onSqlite()) {
        for (const QString& statement : statements)
            database().execute({statement});
        commit();
        return;
    }
    Connection administrator(serverAdministrator(settings()));
    for (const QString& statement : statements)
        administrator.execute({statement});
    administrator.commit();
}

void DatabaseTest::given(const std::vector<Term>& columns, const Rows& rows)
{
    const Table& table = *columns.front().table();
    // On a server the rows of a table that keeps them are its administrator's to add, as to remove.
    std::unique_ptr<Connection> administrator;
    std::optional<UsingConnection> asAdministrator;
    if (table.keepsRows() && !onSqlite()) {
        administrator = std::make_unique<Connection>(serverAdministrator(settings()));
        asAdministrator.emplace(*administrator);
    }
    for (const auto& values : rows) {
        Row row(table);
        for (size_t place = 0; place < values.size(); ++place)
            row.setValue(columns.at(place), values[place]);
        insert(table, row);
    }
    commit();
}

void DatabaseTest::atOtherStation(const std::function<void()>& work)
{
    if (!m_otherStation)
        m_otherStation = std::make_unique<Connection>(settings());
    const UsingConnection station(*m_otherStation);
    work();
}

int DatabaseTest::whileAnotherStationHolds(const std::function<void()>& change,
                                           const std::function<void()>& step)
{
    atOtherStation(change);
    int waits = 0;
    const auto noWait = qScopeGuard([] { Connection::setLockWait({}); });
    Connection::setLockWait([&] {
        if (++waits == 1)
            atOtherStation(commit);
        return waits < 20;
    });
    step();
    return waits;
}

Rows DatabaseTest::committed(const std::vector<Term>& columns, const Condition& where)
{
    const Table& table = *columns.front().table();
    Rows rows;
    atOtherStation([&] {
        for (const Row& row :
             from(table).where(where).orderBy({table.keys().begin(), table.keys().end()}).all())
            rows.push_back(row.valuesOf(columns));
    });
    return rows;
}

} // namespace talmira
