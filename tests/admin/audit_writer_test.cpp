#include "admin/programs.h"
#include "database/console/logins.h"
#include "database/console/trail.h"
#include "database/query.h"
#include "database/schema.h"
#include "database/tables/security.h"
#include "platform/station.h"
#include "runtime/sql/second_connection.h"
#include "support/database_fixture.h"

namespace talmira {
namespace {

class AuditWriter : public DatabaseTest {
protected:
    /// On a server, the minute of its clock now in the zone of the trail's function, and the lines stamped
    /// with it from there on, which a station's clock and its session's zone do not move.
    static DateTime serverMinute(int minutesLater = 0)
    {
        Connection connection(settings());
        const UsingConnection asked(connection);
        const Rows now =
            database()
                .execute({.text = "SELECT to_char(date_trunc('minute', now() AT TIME ZONE (SELECT "
                                  "substring(c FROM position('=' IN c) + 1) FROM pg_proc, unnest(proconfig) "
                                  "c WHERE proname = 'talmira_auditar' AND c ILIKE 'timezone=%')) + "
                                  "CAST(? AS INTEGER) * INTERVAL '1 minute', 'YYYY-MM-DD HH24:MI')",
                          .parameters = {minutesLater},
                          .effect = Statement::Effect::Reads,
                          .columns = {chars(16)}})
                .rows;
        const QString text = now.at(0).at(0).toText();
        return DateTime(QDate::fromString(text.left(10), Qt::ISODate),
                        QTime::fromString(text.mid(11), "HH:mm"));
    }
};

TEST_F(AuditWriter, ALineWhoseMinuteIsTakenMovesOnAndCommitsWhatWasPending)
{
    setClock(DateTime(QDate(2024, 3, 15), QTime(23, 59, 59)));
    const DateTime first = onSqlite() ? now() : serverMinute();
    if (!onSqlite()) {
        // Far from the server's own zone, which the line keeps.
        database().execute({"SET TimeZone = 'Pacific/Kiritimati'"});
        commit();
    }
    paudit(3, "Salida");
    insert(USUARI, {{USUARI.UsuaCod, 4}});
    paudit(4, QString(45, u'ñ'));

    const QString station = machineName().left(10);
    const Rows lines = committed(AUDITO.columns());
    ASSERT_EQ(lines.size(), 2u);
    const auto moment = [](const std::vector<Value>& line) {
        return DateTime(line.at(0).toDate(), QTime::fromString(line.at(1).toText(), "HH:mm"));
    };
    if (onSqlite()) {
        EXPECT_EQ(lines, (Rows{{QDate(2024, 3, 15), "23:59", 3, station, "Salida"},
                               {QDate(2024, 3, 16), "00:00", 4, station, QString(40, u'ñ')}}));
    } else {
        // The server's minute as the first was written, and a later one for the second.
        EXPECT_GE(moment(lines[0]), first);
        EXPECT_LE(moment(lines[0]), serverMinute());
        EXPECT_GT(moment(lines[1]), moment(lines[0]));
        EXPECT_LE(moment(lines[1]), serverMinute(1));
        EXPECT_EQ((std::vector<Value>{lines[1].begin() + 2, lines[1].end()}),
                  (std::vector<Value>{4, station, QString(40, u'ñ')}));
    }
    EXPECT_EQ(committed({USUARI.UsuaCod}), Rows{{4}});
}

/// On a server, a trail busier than a line a minute has its lines ahead of the clock, a day's worth and more:
/// a line goes after the latest.
TEST_F(AuditWriter, OnAServerALineGoesAfterTheLatestWhereItsMinuteIsTaken)
{
    if (onSqlite())
        GTEST_SKIP() << "The station's clock stamps a file's lines";
    const DateTime from = serverMinute();
    asSchemaOwner(
        {QString("INSERT INTO public.audito (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) SELECT "
                 "CAST(m AS DATE), to_char(m, 'HH24:MI'), 1, 'OTRA', 'Entrada' FROM generate_series("
                 "CAST('%1' AS TIMESTAMP), CAST('%1' AS TIMESTAMP) + INTERVAL '1500 minutes', INTERVAL "
                 "'1 minute') m")
             .arg(from.date().toString(Qt::ISODate) + ' ' + from.time().toString("HH:mm"))});
    paudit(3, "Salida");
    const Rows last = committed(AUDITO.columns(), AUDITO.UsuaCod == 3);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(DateTime(last[0].at(0).toDate(), QTime::fromString(last[0].at(1).toText(), "HH:mm")),
              from.addSeconds(1501 * 60));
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
    EXPECT_EQ(committed({AUDITO.UsuaCod, AUDITO.LogiWkSt, AUDITO.AudiTexto}),
              (Rows{{1, station, "Entrada en núcleo  1"}, {1, station, "Salida"}}));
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
    // A schema of the login's own, first in its path, with a table of the trail's name and lines in it: the
    // login makes none, but a server's administrator might give it one.
    asSchemaOwner({"CREATE SCHEMA AUTHORIZATION " + settings().user});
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
    asSchemaOwner({"DROP SCHEMA " + settings().user + " CASCADE"});
    EXPECT_EQ(trail(), QStringList{"Entrada en núcleo  1"});
}

/// An index that holds one line of a text would refuse every later line of it, at every minute. The console
/// makes none (its attack table tries it); one made outside the program stops a line with a word, not for
/// ever.
TEST_F(AuditWriter, ALineThatNoMinuteTakesSaysSo)
{
    asSchemaOwner({"CREATE UNIQUE INDEX trampa ON AUDITO ((UsuaCod = UsuaCod)) WHERE AudiTexto = 'Entrada'"});
    paudit(1, "Entrada");
    try {
        paudit(1, "Entrada");
        ADD_FAILURE() << "the second line was stored";
    } catch (const DatabaseError& failure) {
        // On a server, its function looks for the minute, and says so in its words.
        EXPECT_TRUE(onSqlite() ? QString::fromUtf8(failure.what())
                                     .startsWith("No se pudo escribir la línea de auditoría \"Entrada\": la "
                                                 "tabla AUDITO la rechazó como repetida en cada minuto de un "
                                                 "día desde el 15/03/2024 a las 10:30.")
                               : QString::fromUtf8(failure.what())
                                     .contains("la tabla AUDITO rechazó la línea como repetida en cada "
                                               "minuto de un día desde las "))
            << failure.what();
    }
    rollback();
    EXPECT_EQ(committed({AUDITO.AudiTexto}), Rows{{"Entrada"}});
}

} // namespace
} // namespace talmira
