#include "admin/programs.h"
#include "database/query.h"
#include "database/read_only_login.h"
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

/// A text of the console that forges a line, or that makes a trail of its own for the next start's lines,
/// leaves the trail as the program writes it; a start says so when the trail that its statements find is the
/// login's.
TEST_F(AuditWriter, NoConsoleTextAddsALineOrTakesTheTrailsPlace)
{
    if (onSqlite())
        GTEST_SKIP() << "The file's owner may do anything to it; the README says so";
    const auto trail = [] {
        const Rows rows = database()
                              .execute({.text = "SELECT AudiTexto FROM public.audito",
                                        .effect = Statement::Effect::Reads,
                                        .columns = {chars(40)}})
                              .rows;
        rollback();
        QStringList texts;
        for (const auto& row : rows)
            texts << row.at(0).toText();
        return texts;
    };
    ASSERT_GT(xconnect(), 0) << lastSqlError().toStdString();
    EXPECT_TRUE(ownedKeptTables(database(), allTables()).isEmpty());
    for (const QString forged :
         {"INSERT INTO AUDITO (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) SELECT DATE '2024-03-15', "
          "to_char(g, 'FM00') || ':00', 2, 'OTRO', 'SQL->DELETE FROM OPCION' FROM generate_series(11, 20) g",
          "SELECT public.talmira_auditar(DATE '2024-03-15', '11:00', 2, 'OTRO', 'SQL->DELETE FROM OPCION')",
          "DELETE FROM public.talmira_consolas"})
        EXPECT_LT(execSQL(forged), 0) << forged;
    EXPECT_TRUE(trail().isEmpty());
    // A schema of the login's own, first in its path, with a table of the trail's name.
    ASSERT_GT(execSQL("CREATE SCHEMA AUTHORIZATION CURRENT_USER"), 0) << lastSqlError().toStdString();
    ASSERT_GT(execSQL("CREATE TABLE AUDITO (LIKE public.AUDITO INCLUDING ALL)"), 0)
        << lastSqlError().toStdString();
    ASSERT_GT(execSQL("INSERT INTO AUDITO (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) SELECT DATE "
                      "'2024-03-15', to_char(g, 'FM00') || ':00', 2, 'OTRO', 'SQL->DELETE FROM OPCION' FROM "
                      "generate_series(11, 20) g"),
              0)
        << lastSqlError().toStdString();
    forgetSecondConnection();
    {
        // The next start finds the trail where the program writes it, which is not the login's.
        Connection next(settings());
        EXPECT_EQ(ownedKeptTables(next, allTables()), QString());
    }
    closeDatabase();
    openDatabase(settings());
    paudit(1, "Entrada en núcleo  1");
    EXPECT_EQ(trail(), QStringList{"Entrada en núcleo  1"});
    // What the browser and the report read, and what the program adds without the call, is the trail itself:
    // the login may not add to it.
    EXPECT_EQ(from(AUDITO).count(), 1);
    EXPECT_EQ(from(AUDITO).where(AUDITO.UsuaCod == 2).count(), 0);
    EXPECT_ANY_THROW(insertIfNew(AUDITO, {{AUDITO.AudiFecha, QDate(2024, 3, 15)},
                                          {AUDITO.AudiHora, "11:00"},
                                          {AUDITO.UsuaCod, 2},
                                          {AUDITO.LogiWkSt, "OTRO"},
                                          {AUDITO.AudiTexto, "SQL->DELETE FROM OPCION"}}));
    rollback();
    ASSERT_GT(xconnect(), 0);
    EXPECT_GT(execSQL("DELETE FROM AUDITO"), 0);
    EXPECT_GT(execSQL("DROP SCHEMA orvenda CASCADE"), 0);
    forgetSecondConnection();
    EXPECT_EQ(trail(), QStringList{"Entrada en núcleo  1"});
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
