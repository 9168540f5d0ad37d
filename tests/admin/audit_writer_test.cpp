#include "admin/programs.h"
#include "database/schema.h"
#include "database/tables/security.h"
#include "platform/station.h"
#include "runtime/sql/second_connection.h"
#include "support/database_fixture.h"

namespace talmira {
namespace {

using AuditWriter = DatabaseTest;

TEST_F(AuditWriter, ALineWhoseMinuteIsTakenMovesOnAndCommitsWhatWasPending)
{
    setClock(DateTime(QDate(2024, 3, 15), QTime(23, 59, 59)));
    paudit(3, "Salida");
    insert(USUARI, {{USUARI.UsuaCod, 4}});
    paudit(4, QString(45, u'ñ'));

    const QString station = machineName().left(10);
    EXPECT_EQ(committed(AUDITO.columns()),
              (Rows{{QDate(2024, 3, 15), "23:59", 3, station, "Salida"},
                    {QDate(2024, 3, 16), "00:00", 4, station, QString(40, u'ñ')}}));
    EXPECT_EQ(committed({USUARI.UsuaCod}), Rows{{4}});
}

TEST_F(AuditWriter, TheProgramsOwnLoginAddsAndReadsLinesButChangesAndRemovesNone)
{
    paudit(1, "Entrada en núcleo  1");
    // On a file its guards refuse these two; on a server, the rights of the program's login all of them.
    QStringList changes = {"UPDATE AUDITO SET AudiTexto = 'otra cosa'", "DELETE FROM AUDITO"};
    if (!onSqlite())
        changes << "DROP TABLE AUDITO"
                << "ALTER TABLE AUDITO RENAME TO AUDITO_VIEJO"
                << "ALTER TABLE AUDITO DROP COLUMN AudiTexto"
                << "TRUNCATE AUDITO"
                << "GRANT UPDATE, DELETE ON AUDITO TO CURRENT_USER; DELETE FROM AUDITO"
                << "DROP SCHEMA public CASCADE"
                << "CREATE TABLE AUDITO_COPIA AS SELECT * FROM AUDITO; DROP TABLE AUDITO";
    for (const QString& change : changes) {
        const Result result = database().send({change});
        rollback();
        EXPECT_FALSE(result.succeeded()) << change.toStdString();
    }
    paudit(1, "Salida");
    const QString station = machineName().left(10);
    EXPECT_EQ(committed(AUDITO.columns()),
              (Rows{{QDate(2024, 3, 15), "10:30", 1, station, "Entrada en núcleo  1"},
                    {QDate(2024, 3, 15), "10:31", 1, station, "Salida"}}));
    // Nor does bringing the schema up to date again take any of that back.
    EXPECT_NO_THROW(createSchema(database()));
    EXPECT_FALSE(database().send({"DELETE FROM AUDITO"}).succeeded());
    rollback();
    EXPECT_EQ(committed({AUDITO.AudiTexto}).size(), 2u);
}

TEST_F(AuditWriter, AFileMadeBeforeItsGuardsGetsThemAsItOpens)
{
    if (!onSqlite())
        GTEST_SKIP() << "A server keeps the lines by its logins' rights";
    paudit(1, "Salida");
    database().execute({"DROP TRIGGER kx_AUDITO_update"});
    database().execute({"DROP TRIGGER kx_AUDITO_delete"});
    database().execute({"PRAGMA user_version = 1"}); // the mark of an earlier build's tables
    commit();
    updateSchema(database());
    EXPECT_FALSE(database().send({"DELETE FROM AUDITO"}).succeeded());
    rollback();
    EXPECT_FALSE(database().send({"UPDATE AUDITO SET AudiTexto = 'otra cosa'"}).succeeded());
    rollback();
    EXPECT_EQ(committed({AUDITO.AudiTexto}), Rows{{"Salida"}});
}

/// An index that holds one line of a text would refuse every later line of it, at every minute.
TEST_F(AuditWriter, NoConsoleTextIndexesTheTrailAndALineThatNoMinuteTakesSaysSo)
{
    const QString trap =
        "CREATE UNIQUE INDEX trampa ON AUDITO (UsuaCod = UsuaCod) WHERE AudiTexto = 'Entrada'";
    ASSERT_GT(xconnect(), 0) << lastSqlError().toStdString();
    EXPECT_LT(execSQL(trap), 0);
    forgetSecondConnection();
    if (!onSqlite())
        return; // the program's login may not index a table that it does not own
    // Made all the same, outside the program.
    database().execute({trap});
    commit();
    paudit(1, "Entrada");
    try {
        paudit(1, "Entrada");
        ADD_FAILURE() << "the second line was stored";
    } catch (const DatabaseError& failure) {
        EXPECT_TRUE(
            QString::fromUtf8(failure.what())
                .startsWith("No se pudo escribir la línea de auditoría \"Entrada\": la tabla AUDITO la "
                            "rechazó como repetida en cada minuto de un día desde el 15/03/2024 a las "
                            "10:30."))
            << failure.what();
    }
    rollback();
    EXPECT_EQ(committed({AUDITO.AudiTexto}), Rows{{"Entrada"}});
}

} // namespace
} // namespace talmira
