/*
 * Checks how the program treats the SQLite file that it keeps its data in: who may read it, what
 * is said when it cannot grow or be opened, and when it is left alone as another program's. Tests
 * about a full disk and a refused statement use the fixture's shared connection and must leave it
 * usable. Those about permissions, foreign files and closed folders open connections of their own
 * on files in temporary folders. On a server engine the fixture skips them all.
 */
#include "database/schema.h"
#include "database/tables/security.h"
#include "support/database_fixture.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace talmira {

namespace {

using testing::AllOf;
using testing::HasSubstr;

// A small table with a long text column, so that a few dozen rows are enough to outgrow the file's
// limit.
struct Notes : Table {
    Notes() : Table("PRUEBA_NOTAS") {}
    Column<int> Number = key("NotaNro", digits(6));
    Column<QString> Text = column("NotaTxt", longText());
};
const Notes NOTAS;

class DatabaseFile : public DatabaseTest {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test's body from running at all, so the tests may rely on
        // settings().sqliteFile.
        if (!onSqlite())
            GTEST_SKIP() << "A server keeps its own files.";
        useTables({&NOTAS});
    }

    static int permissions(const QString& path)
    {
        // The mask drops the file type and keeps the nine permission bits. A path that cannot be
        // examined gives -1, which equals no expected mode, so a missing companion file fails the
        // check.
        struct stat status = {};
        return stat(QFile::encodeName(path), &status) == 0 ? int(status.st_mode & 0777) : -1;
    }
};

} // namespace

TEST_F(DatabaseFile, ANewFileItsCompanionsAndTheFoldersMadeForItAreTheUsersAlone)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("bodega/datos/talmira.sqlite");
    // With nothing masked out, only the program can keep other users away.
    const mode_t usualMask = umask(0);
    // The mask belongs to the whole process, so it is put back even when the test ends by an
    // exception.
    const auto restoreMask = qScopeGuard([usualMask] { umask(usualMask); });
    {
        // The permissions are read while this connection is open, because SQLite removes the -wal
        // and -shm files when the last connection closes. The block then closes it, so that the
        // second connection has to make them anew.
        Connection connection({.sqliteFile = file});
        connection.execute({"CREATE TABLE T (A INTEGER)"});
        connection.commit();
        for (const auto& [path, expected] : {std::pair(folder.filePath("bodega"), 0700),
                                             {folder.filePath("bodega/datos"), 0700},
                                             {file, 0600},
                                             {file + "-wal", 0600},
                                             {file + "-shm", 0600}})
            EXPECT_EQ(permissions(path), expected) << qPrintable(path);
    }

    // A file that its users share on purpose keeps what they gave it, and so do the files beside it.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::WriteGroup));
    Connection connection({.sqliteFile = file});
    connection.execute({"INSERT INTO T VALUES (1)"});
    connection.commit();
    EXPECT_EQ(permissions(file), 0660);
    // The new companion takes 0660 from the file beside it, not the 0600 of a first creation: a
    // second user of a shared file must be able to write its log as well.
    EXPECT_EQ(permissions(file + "-wal"), 0660);
}

TEST_F(DatabaseFile, AFullDiskIsToldInSpanishWithTheFileAndTheEnginesWords)
{
    const QString file = settings().sqliteFile;
    const qint64 pages =
        database()
            .execute(
                {.text = "PRAGMA page_count", .effect = Statement::Effect::Reads, .columns = {digits(10)}})
            .rows.at(0)
            .at(0)
            .toInteger();
    // The file may grow by a few pages only, as on a disk that is nearly full.
    database().setAutoCommit(true);
    // The limit counts pages of the whole file, so it is set from the present count: a file of 40
    // pages may reach 43.
    database().execute({QString("PRAGMA max_page_count = %1").arg(pages + 3)});
    database().setAutoCommit(false);
    // The connection is shared, so its limit is raised again however the test ends. The rollback
    // comes first, to close what the failed transaction left before autocommit is switched.
    const auto restoreRoom = qScopeGuard([] {
        database().rollback();
        database().setAutoCommit(true);
        database().execute({"PRAGMA max_page_count = 1073741823"});
        database().setAutoCommit(false);
    });

    // This row fits. It is there to be lost: the last check finds no row, not even this one.
    insert(NOTAS, {{NOTAS.Number, 1}, {NOTAS.Text, "antes"}});
    const auto full = testing::ThrowsMessage<DatabaseError>(AllOf(
        HasSubstr("No queda sitio en el disco para el archivo de la base de datos " + file.toStdString()),
        HasSubstr("Detalle: database or disk is full")));
    EXPECT_THAT(
        [] {
            // Numbers 2 to 99 make 98 rows of 3000 characters, 294000 bytes in all. Three pages
            // hold 196608 bytes even at SQLite's largest page size of 65536, so the limit is met
            // before the loop ends.
            for (int number = 2; number < 100; ++number)
                insert(NOTAS, {{NOTAS.Number, number}, {NOTAS.Text, QString(3000, u'x')}});
        },
        full);
    // The engine undid the whole transaction, and the commit says so rather than store half of it.
    EXPECT_THAT([] { commit(); }, testing::ThrowsMessage<DatabaseError>(
                                      AllOf(HasSubstr(file.toStdString()), HasSubstr("no se guardó"))));
    EXPECT_EQ(committed({NOTAS.Number}), Rows());
}

TEST_F(DatabaseFile, EveryRefusalOfTheFileNamesIt)
{
    const QString file = settings().sqliteFile;
    // send() hands the refusal back as a Result, so its outcome and its words can both be
    // examined.
    const Result refused = database().send({"SELECT nothing_like_it FROM PRUEBA_NOTAS"});
    EXPECT_EQ(refused.outcome, Outcome::Failed);
    EXPECT_THAT(refused.failureText().toStdString(),
                AllOf(HasSubstr("La base de datos " + file.toStdString() + " rechazó la operación."),
                      HasSubstr("Detalle: no such column: nothing_like_it (código 1).")));

    // A folder that is a file cannot be made, whoever runs the program.
    const QTemporaryDir folder;
    QFile notFolder(folder.filePath("archivo"));
    ASSERT_TRUE(notFolder.open(QFile::WriteOnly));
    const QString unwritable = notFolder.fileName() + "/talmira.sqlite";
    EXPECT_THAT([&] { Connection({.sqliteFile = unwritable}); },
                testing::ThrowsMessage<DatabaseError>(HasSubstr(
                    "No se pudo abrir el archivo de la base de datos " + unwritable.toStdString())));
}

TEST_F(DatabaseFile, AnotherProgramsFileIsRefusedNamingItAndLeftAsItWas)
{
    // The statement that creates the program's own table; two cases below edit it, so they follow
    // the table's definition as it changes.
    const QString ours = schemaStatements(dialectOf(Engine::Sqlite), {&USUARI}).front();
    const struct {
        const char* name;
        QString made;
        bool refused;
    } cases[] = {
        {"tables of its own only", "CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT)", true},
        {"a table of the program's name with other columns",
         "CREATE TABLE USUARI (UsuaCod INTEGER PRIMARY KEY, apodo TEXT)", true},
        {"the program's columns under another key",
         QString(ours).replace("PRIMARY KEY (UsuaCod)", "PRIMARY KEY (UsuaNom)"), true},
        {"the program's table of an earlier version, with a column less",
         QString(ours).remove(QRegularExpression("\\n\\s*UsuaMail [^\\n]*")), false},
    };
    const QTemporaryDir folder;
    int made = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const QString file = folder.filePath(QString("otra%1.sqlite").arg(++made));
        Connection connection({.sqliteFile = file});
        connection.execute({each.made});
        connection.commit();
        // The stored SQL is read along with the names, so a column added to a foreign table would
        // show as well as a new table. The order makes the two lists comparable.
        const auto tables = [&] {
            return connection.execute({"SELECT name, sql FROM sqlite_schema ORDER BY name"}).rows;
        };
        const Rows before = tables();
        if (each.refused) {
            EXPECT_THAT([&] { updateSchema(connection); },
                        testing::ThrowsMessage<DatabaseError>(
                            AllOf(HasSubstr(file.toStdString()), HasSubstr("No se escribe nada en él"))));
            EXPECT_EQ(tables(), before);
        } else {
            // A missing column marks an older file of ours, which is brought up to date: the
            // schema ends with more entries than the one table it began with.
            updateSchema(connection);
            EXPECT_GT(tables().size(), before.size());
        }
    }
}

TEST_F(DatabaseFile, AFolderThatTakesNoFileIsNamed)
{
    // Whoever runs the tests, some folder takes no new file: one without the right to write to it, or one of
    // a file system mounted read-only.
    const QTemporaryDir own;
    const QString closed = own.filePath("cerrada");
    ASSERT_TRUE(QDir().mkdir(closed));
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner);
    const auto reopen = qScopeGuard(
        [&] { QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    QString folder;
    // A real attempt to create a file decides, not the permission bits, which do not hold back a
    // superuser; for such a user the closed folder takes the probe and /sys is tried next.
    for (const QString& candidate : {closed, QString("/sys")}) {
        QTemporaryFile probe(candidate + "/prueba-XXXXXX");
        if (!probe.open()) {
            folder = candidate;
            break;
        }
    }
    if (folder.isEmpty())
        GTEST_SKIP() << "Every folder takes files here.";
    // The second path lies in a folder that does not exist yet. The message must still name the
    // existing folder that refuses, and the comma after its name in the expected text rules out
    // the longer path.
    for (const QString& file : {folder + "/talmira.sqlite", folder + "/nueva/talmira.sqlite"}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_THAT([&] { Connection({.sqliteFile = file}); },
                    testing::ThrowsMessage<DatabaseError>(
                        HasSubstr("No se puede escribir en la carpeta " + folder.toStdString()
                                  + ", donde está el archivo de la base de datos " + file.toStdString())));
    }
}

} // namespace talmira
