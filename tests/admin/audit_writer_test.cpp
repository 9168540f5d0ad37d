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

/// A table of the trail's name earlier in the login's path changes nothing that the program writes or reads
/// of the trail, which its login adds to only through the call that stamps a line; and a start finds nothing
/// to say of a trail that is not the login's. (What the console's texts do to the trail is in its attack
/// table.)
TEST_F(AuditWriter, TheProgramWritesAndReadsTheTrailByItsSchemaAndAddsALineOnlyThroughItsCall)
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
    EXPECT_TRUE(ownedKeptTables(database(), allTables()).isEmpty());
    rollback();
    // A schema of the login's own, first in its path, with a table of the trail's name and lines in it.
    database().execute({"CREATE SCHEMA AUTHORIZATION CURRENT_USER"});
    database().execute({"CREATE TABLE AUDITO (LIKE public.AUDITO INCLUDING ALL)"});
    database().execute(
        {"INSERT INTO AUDITO (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) SELECT DATE "
         "'2024-03-15', to_char(g, 'FM00') || ':00', 2, 'OTRO', 'SQL->DELETE FROM OPCION' FROM "
         "generate_series(11, 20) g"});
    commit();
    closeDatabase();
    openDatabase(settings());
    EXPECT_EQ(ownedKeptTables(database(), allTables()), QString());
    rollback();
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
    database().execute({"DROP SCHEMA " + settings().user + " CASCADE"});
    commit();
    EXPECT_EQ(trail(), QStringList{"Entrada en núcleo  1"});
}

/// An index that holds one line of a text would refuse every later line of it, at every minute. The console
/// makes none (its attack table tries it); one made outside the program stops a line with a word, not for
/// ever.
TEST_F(AuditWriter, ALineThatNoMinuteTakesSaysSo)
{
    if (!onSqlite())
        GTEST_SKIP() << "The program's login may not index a table that it does not own";
    database().execute(
        {"CREATE UNIQUE INDEX trampa ON AUDITO (UsuaCod = UsuaCod) WHERE AudiTexto = 'Entrada'"});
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
