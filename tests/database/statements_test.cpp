#include "database/engines/driver.h"
#include "database/schema.h"
#include "database/tables/security.h"
#include "platform/files/whole_file.h"
#include "support/database_fixture.h"
#include "support/link_faults.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <clocale>

namespace talmira {

namespace {

struct Probes : Table {
    Probes() : Table("PRUEBA_SONDAS") { orderIndex({Name}); }
    Column<QString> Code = key("Code", chars(4));
    Column<QString> Name = column("Name", chars(8));
    Column<qint64> Object = column("Object", digits(10));
    Column<int> Small = column("Small", digits(2));
    Column<Decimal> Amount = column("Amount", digits(10, 4));
    Column<QDate> Day = column("Day", date());
    Column<DateTime> Moment = column("Moment", dateTime());
    Column<QString> Notes = column("Notes", longText());
};
const Probes SONDAS;

class Statements : public DatabaseTest {
protected:
    Statements() { useTables({&SONDAS}); }
    ~Statements() override { Connection::setLockWait({}); }

    void givenNames(const QStringList& names)
    {
        for (const QString& name : names)
            given({SONDAS.Code, SONDAS.Name}, {{QString::number(from(SONDAS).count()), name}});
    }

    static QStringList names(const Condition& where)
    {
        const auto found = from(SONDAS).where(where).orderBy({SONDAS.Name}).values(SONDAS.Name);
        return {found.begin(), found.end()};
    }
};

} // namespace

TEST_F(Statements, ATestsOwnTableIsNamedAsNoneOfTheProgramsIs)
{
    struct Probe : Table {
        explicit Probe(const char* name) : Table(name) {}
        Column<QString> Code = key("Code", chars(4));
    };
    const Probe programs("USUARI"), programsInSmallLetters("usuari"), withoutThePrefix("SONDAS");
    for (const Probe* probe : {&programs, &programsInSmallLetters, &withoutThePrefix})
        EXPECT_THROW(useTables({probe}), std::logic_error) << probe->name();
}

TEST_F(Statements, ValuesComeBackAsTheColumnKeepsThem)
{
    const QString notes = QString("línea\r\notra 🍇\n").repeated(500);
    const DateTime skippedHour(QDate(2024, 3, 31), QTime(2, 30, 15));
    const struct {
        Term column;
        Value written;
        Value read;
    } cases[] = {
        {SONDAS.Name, "Ñandú é ", "Ñandú é"},
        {SONDAS.Name, "ñññññññññ", "ññññññññ"},
        {SONDAS.Name, QString(), ""},
        {SONDAS.Name, "'; --?", "'; --?"},
        {SONDAS.Notes, notes, notes},
        {SONDAS.Object, 9000000000, 9000000000},
        {SONDAS.Amount, 1234567890.1235_d, 1234567890.1235_d},
        {SONDAS.Amount, -0.00005_d, -0.0001_d},
        {SONDAS.Day, QDate(), QDate()},
        {SONDAS.Day, QDate(1940, 2, 29), QDate(1940, 2, 29)},
        {SONDAS.Moment, DateTime(), DateTime()},
        {SONDAS.Moment, skippedHour, skippedHour},
    };
    insert(SONDAS, {{SONDAS.Code, "  "}});
    for (const auto& [column, written, read] : cases) {
        EXPECT_EQ(update(SONDAS, Row(SONDAS).setValue(column, written)), 1);
        EXPECT_EQ(find(SONDAS, {""})->value(column), read);
        EXPECT_TRUE(from(SONDAS).where(compare(column, "=", read)).exists()) << read.display();
    }
    EXPECT_EQ(database().execute({"SELECT Code FROM PRUEBA_SONDAS WHERE Day < '1753-01-02'"}).rows.size(),
              1u);
}

// Long results are read in blocks of rows: every value of every block must come back, the widest too.
TEST_F(Statements, ALongResultComesBackWhole)
{
    const QString names[] = {"🍇🍇🍇🍇🍇🍇🍇🍇", "Ñandú é", ""};
    const auto written = [&](int n) {
        return std::tuple(QString::number(n).rightJustified(4, u'0'), names[n % 3], 9000000000 + n,
                          Decimal::parse(QString("%1.0625").arg(-n)).value(),
                          n % 2 ? QDate() : QDate(2024, 2, 29),
                          DateTime(QDate(2023, 1, 1).addDays(n), QTime(n % 24, 30, 15)));
    };
    constexpr int count = 1201;
    for (int n = 0; n < count; ++n) {
        const auto [code, name, object, amount, day, moment] = written(n);
        insert(SONDAS, {{SONDAS.Code, code},
                        {SONDAS.Name, name},
                        {SONDAS.Object, object},
                        {SONDAS.Amount, amount},
                        {SONDAS.Day, day},
                        {SONDAS.Moment, moment}});
    }
    const auto rows =
        from(SONDAS)
            .select({SONDAS.Code, SONDAS.Name, SONDAS.Object, SONDAS.Amount, SONDAS.Day, SONDAS.Moment})
            .orderBy({SONDAS.Code})
            .all();
    ASSERT_EQ(rows.size(), size_t(count));
    // A copy changed before either was read leaves the row that it came from as the column keeps it.
    Row changed = rows.back();
    changed.setValue(SONDAS.Name, "otro");
    EXPECT_EQ(changed[SONDAS.Code], std::get<0>(written(count - 1)));
    for (int n = 0; n < count; ++n) {
        const auto& row = rows[n];
        const auto read = std::tuple(row[SONDAS.Code], row[SONDAS.Name], row[SONDAS.Object],
                                     row[SONDAS.Amount], row[SONDAS.Day], row[SONDAS.Moment]);
        ASSERT_EQ(read, written(n)) << n;
    }
}

/// Free text within a byte budget is read a piece at a time: a piece may end inside a character, and a binary
/// value comes as its hexadecimal digits.
TEST_F(Statements, AFreeTextsLongValueComesBackWholeWithinABudget)
{
    const QString grapes = 'x' + QString("é🍇").repeated(30000);
    const Result read =
        database().send({.text = "SELECT ? AS t", .parameters = {grapes}, .byteLimit = 1024 * 1024});
    ASSERT_EQ(read.rows.size(), 1u);
    // The whole of either would fill the screen.
    EXPECT_TRUE(read.rows[0][0].toText() == grapes) << read.rows[0][0].toText().size() << " characters";
    if (onSqlite())
        return;
    const Result bytes = database().send({.text = "SELECT decode('00ff4a', 'hex') AS b", .byteLimit = 1024});
    ASSERT_EQ(bytes.rows.size(), 1u);
    EXPECT_EQ(bytes.rows[0][0].toText(), "00ff4a");
}

// A text equal to the one above it in its column is shared, not read again: only an exact match may be.
TEST_F(Statements, TextsThatRepeatDownAColumnComeBackAsTheColumnKeepsThem)
{
    std::vector<std::pair<QString, QString>> cases = {{"AB", "AB"}, {"AB", "AB"}, {"AB  ", "AB"},
                                                      {"AB", "AB"}, {"ÑA", "ÑA"}, {"ÑA", "ÑA"},
                                                      {"", ""},     {"AB", "AB"}};
    if (onSqlite()) // which stores a text longer than its column; the servers refuse it
        cases.insert(cases.end(),
                     {{"ABCDEFGHIJ", "ABCDEFGH"}, {"ABCDEFGH", "ABCDEFGH"}, {"ABCDEFGHIJ", "ABCDEFGH"}});
    QStringList expected;
    for (const auto& [stored, read] : cases) {
        database().execute({"INSERT INTO PRUEBA_SONDAS (Code, Name) VALUES (?, ?)",
                            {QString::number(expected.size()).rightJustified(2, u'0'), stored}});
        expected << read;
    }
    const auto read = from(SONDAS).orderBy({SONDAS.Code}).values(SONDAS.Name);
    EXPECT_EQ(QStringList(read.begin(), read.end()), expected);
}

TEST_F(Statements, RefusalsLeaveEarlierWorkIntact)
{
    given({SONDAS.Code}, {{"HELD"}});
    if (!onSqlite()) // which has one writer: two stations cannot both have work pending
        atOtherStation([] { findForUpdate(SONDAS, {"HELD"}); });
    insert(SONDAS, {{SONDAS.Code, "MINE"}});

    EXPECT_FALSE(insertIfNew(SONDAS, {{SONDAS.Code, "MINE"}}));
    EXPECT_EQ(tryLock(SONDAS, {"HELD"}).outcome, onSqlite() ? Outcome::Done : Outcome::Locked);
    EXPECT_EQ(tryLock(SONDAS, {"NONE"}).outcome, Outcome::NoRow);
    EXPECT_THROW(insert(SONDAS, {{SONDAS.Code, "BIG"}, {SONDAS.Small, 100}}), DatabaseError);
    const Result failed = database().send({"SELECT nothing_like_it FROM PRUEBA_SONDAS"});
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    EXPECT_THAT(failed.failureText().toStdString(),
                testing::AllOf(testing::HasSubstr("rechazó la operación. Detalle: "),
                               testing::HasSubstr("nothing_like_it")));

    EXPECT_EQ(committed({SONDAS.Code}), (Rows{{"HELD"}}));
    commit();
    EXPECT_EQ(committed({SONDAS.Code}), (Rows{{"HELD"}, {"MINE"}}));
}

// A refused write after the reads of a held unit, whose savepoint it ends, leaves the unit's work as it was.
TEST_F(Statements, ARefusalAfterAHeldUnitsReadsLeavesItsWorkIntact)
{
    given({SONDAS.Code}, {{"HELD"}});
    insert(SONDAS, {{SONDAS.Code, "MINE"}});
    EXPECT_EQ(from(SONDAS).count(), 2);
    EXPECT_FALSE(insertIfNew(SONDAS, {{SONDAS.Code, "MINE"}}));
    EXPECT_EQ(from(SONDAS).count(), 2);
    EXPECT_THROW(insert(SONDAS, {{SONDAS.Code, "BIG"}, {SONDAS.Small, 100}}), DatabaseError);
    EXPECT_EQ(from(SONDAS).count(), 2);
    const Result failed = database().send({"SELECT nothing_like_it FROM PRUEBA_SONDAS"});
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    insert(SONDAS, {{SONDAS.Code, "OTRO"}});
    commit();
    EXPECT_EQ(committed({SONDAS.Code}), (Rows{{"HELD"}, {"MINE"}, {"OTRO"}}));
}

// A held unit's reads let go of what they read, and a step pays for that once: they share one savepoint,
// and a read asked twice goes to the server once, unless the station or another has changed something
// since. The program, back in its event loop, holds nothing that it only read.
TEST_F(Statements, AHeldUnitsReadsShareOneSavepointAndAskTheServerOnce)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link, and its reads hold nothing.";
    given({SONDAS.Code, SONDAS.Name}, {{"A", "UNO"}});
    ProxiedStation station(settings());
    insert(SONDAS, {{SONDAS.Code, "MINE"}});
    const auto nameOfA = [] { return from(SONDAS).where(SONDAS.Code == "A").value(SONDAS.Name); };
    const auto letsGoOnce = [&station] {
        const QStringList texts = station.proxy.traffic().texts;
        return std::ranges::count_if(texts, [](const QString& text) { return text.startsWith("SAVEPOINT"); })
               == 1;
    };

    station.proxy.countAfresh();
    EXPECT_EQ(nameOfA(), "UNO");
    EXPECT_EQ(nameOfA(), "UNO");
    EXPECT_EQ(from(SONDAS).count(), 2);
    EXPECT_EQ(station.proxy.traffic().statements, 2);
    EXPECT_EQ(station.proxy.traffic().roundTrips, 2); // the savepoint goes with the first read
    EXPECT_TRUE(letsGoOnce());

    atOtherStation([] {
        update(SONDAS, {{SONDAS.Name, "DOS"}}, SONDAS.Code == "A");
        commit();
    });
    EXPECT_EQ(nameOfA(), "DOS");
    station.proxy.countAfresh();
    update(SONDAS, {{SONDAS.Name, "TRES"}}, SONDAS.Code == "MINE"); // letting go in its text
    EXPECT_EQ(station.proxy.traffic().roundTrips, 1);
    EXPECT_EQ(from(SONDAS).where(SONDAS.Code == "MINE").value(SONDAS.Name), "TRES");

    station.proxy.countAfresh();
    EXPECT_EQ(nameOfA(), "DOS");
    QCoreApplication::processEvents();
    EXPECT_EQ(nameOfA(), "DOS"); // asked again once the station waited for its user
    EXPECT_EQ(station.proxy.traffic().statements, 2);
    commit();
    EXPECT_EQ(committed({SONDAS.Name}, SONDAS.Code == "MINE"), (Rows{{"TRES"}}));
}

// A unit of reads is ended in the text of its first write or lock, which the server answers once: what
// comes back is that statement's own, and a refusal of it undoes only itself, at the cost of one answer more.
TEST_F(Statements, AUnitsReadsEndInTheTextOfItsFirstWriteOrLock)
{
    if (onSqlite())
        GTEST_SKIP() << "A file's reads hold nothing.";
    given({SONDAS.Code, SONDAS.Small}, {{"A", 1}, {"B", 1}, {"HELD", 1}});
    atOtherStation([] { findForUpdate(SONDAS, {"HELD"}); });
    ProxiedStation station(settings());
    const auto roundTripsAfterReads = [&station](const std::function<void()>& step) {
        rollback();
        EXPECT_EQ(from(SONDAS).count(), 3);
        station.proxy.countAfresh();
        step();
        return station.proxy.traffic().roundTrips;
    };

    EXPECT_EQ(roundTripsAfterReads([] {
                  EXPECT_EQ(update(SONDAS, {{SONDAS.Small, 2}}, SONDAS.Code != "HELD"), 2);
              }),
              1);
    EXPECT_EQ(roundTripsAfterReads([] { EXPECT_EQ(findForUpdate(SONDAS, {"B"}).value()[SONDAS.Small], 1); }),
              1);
    EXPECT_EQ(roundTripsAfterReads([] { EXPECT_EQ(tryLock(SONDAS, {"HELD"}).outcome, Outcome::Locked); }), 2);
    EXPECT_TRUE(database().isIdle());
    EXPECT_EQ(roundTripsAfterReads([] { EXPECT_FALSE(insertIfNew(SONDAS, {{SONDAS.Code, "A"}})); }), 2);
    insert(SONDAS, {{SONDAS.Code, "C"}});
    commit();
    EXPECT_EQ(committed({SONDAS.Code, SONDAS.Small}), (Rows{{"A", 1}, {"B", 1}, {"C", 0}, {"HELD", 1}}));
    atOtherStation(rollback);
}

TEST_F(Statements, TwoStationsContendForARow)
{
    given({SONDAS.Code, SONDAS.Small}, {{"A", 1}});
    atOtherStation([] { update(SONDAS, {{SONDAS.Small, 2}}, {}); });

    EXPECT_EQ(find(SONDAS, {"A"}).value()[SONDAS.Small], 1);
    EXPECT_EQ(tryLock(SONDAS, {"A"}).outcome, Outcome::Locked);
    Connection::setLockWait([] { return false; });
    EXPECT_THROW(removeWhere(SONDAS, {}), DatabaseError);

    Connection::setLockWait([&] {
        atOtherStation(commit);
        return true;
    });
    EXPECT_EQ(findForUpdate(SONDAS, {"A"}).value()[SONDAS.Small], 2);
    atOtherStation([] { EXPECT_EQ(tryLock(SONDAS, {"A"}).outcome, Outcome::Locked); });
    database().releaseLocks();
    atOtherStation([] { EXPECT_EQ(tryLock(SONDAS, {"A"}).outcome, Outcome::Done); });
}

// A write that waits for another station's row is told as such a wait, between its tries, and never as a
// server slow to answer.
TEST_F(Statements, AWaitForAnotherStationsRowIsNotToldAsAWaitForTheServer)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite has one writer, which locks the whole file.";
    given({SONDAS.Code, SONDAS.Small}, {{"A", 1}});
    atOtherStation([] { update(SONDAS, {{SONDAS.Small, 2}}, {}); });
    int serverWaits = 0, lockWaits = 0;
    Connection::setServerWait([&](bool over) {
        serverWaits += !over;
        return true;
    });
    const auto noWait = qScopeGuard([] { Connection::setServerWait({}); });
    Connection::setLockWait([&] {
        if (++lockWaits == 2)
            atOtherStation(commit);
        return true;
    });
    update(SONDAS, {{SONDAS.Small, 3}}, {});
    EXPECT_EQ(lockWaits, 2);
    EXPECT_EQ(serverWaits, 0);
    commit();
    EXPECT_EQ(committed({SONDAS.Small}), (Rows{{3}}));
}

TEST_F(Statements, ASavepointUndoesOnlyItsOwnWork)
{
    insert(SONDAS, {{SONDAS.Code, "1"}});
    {
        Savepoint outer;
        insert(SONDAS, {{SONDAS.Code, "2"}});
        {
            const Savepoint inner;
            insert(SONDAS, {{SONDAS.Code, "3"}});
            EXPECT_FALSE(insertIfNew(SONDAS, {{SONDAS.Code, "1"}}));
        }
        outer.keep();
    }
    {
        const Savepoint acrossACommit;
        commit();
        insert(SONDAS, {{SONDAS.Code, "4"}});
    }
    commit();
    EXPECT_EQ(committed({SONDAS.Code}), (Rows{{"1"}, {"2"}}));
}

// A kept step is let go on the server, which would otherwise keep every one of them to the end of the
// transaction; what it did stays the transaction's, undone with the step around it and stored by no one else.
TEST_F(Statements, AKeptStepStaysTheTransactionsWork)
{
    insert(SONDAS, {{SONDAS.Code, "1"}});
    {
        const Savepoint outer;
        for (const QString code : {"2", "3"}) {
            Savepoint step;
            insert(SONDAS, {{SONDAS.Code, code}});
            step.keep();
        }
        EXPECT_EQ(committed({SONDAS.Code}), Rows{});
        EXPECT_EQ(from(SONDAS).count(), 3);
    }
    commit();
    EXPECT_EQ(committed({SONDAS.Code}), (Rows{{"1"}}));
}

TEST_F(Statements, TextFiltersKnowOnlyTwoWildcards)
{
    const QStringList stored = {"a*c", "a?c", "AB", "abc", "a[b]", "a\\c", "añc"};
    givenNames(stored);
    for (const QString typed :
         {"ab", "AB", "a_c", "%c", "a*", "a?", "a[", "a\\", "AB_", "AB______", "AB_______", "'"}) {
        QStringList expected;
        std::ranges::copy_if(stored, std::back_inserter(expected), [&](const QString& name) {
            return matchesLike(padded(name, 8), QString(typed + '%'));
        });
        EXPECT_THAT(names(beginsWith(SONDAS.Name, typed)), testing::UnorderedElementsAreArray(expected))
            << typed;
    }
}

TEST_F(Statements, NamesSortTheSpanishWay)
{
    givenNames({"Oro", "ñandú", "Nz", "Ñu", "beta", "Álamo", "ALTO", "a b", "Zeta"});
    const QStringList spanish = {"a b", "Álamo", "ALTO", "beta", "Nz", "ñandú", "Ñu", "Oro", "Zeta"};
    EXPECT_EQ(names({}), spanish);
    EXPECT_EQ(names(SONDAS.Name >= "ñb"), QStringList({"Ñu", "Oro", "Zeta"}));

    // A column that no index orders is sorted by an expression of its own.
    database().execute({"UPDATE PRUEBA_SONDAS SET Notes = Name"});
    const auto byNotes = from(SONDAS).orderBy({SONDAS.Notes}).values(SONDAS.Notes);
    EXPECT_EQ(QStringList(byNotes.begin(), byNotes.end()), spanish);
}

TEST_F(Statements, JoinsGroupsAndSubqueries)
{
    given({SONDAS.Code, SONDAS.Name, SONDAS.Amount},
          {{"A", "B", 0.1_d}, {"B", "X", 0.2_d}, {"C", "X", 0.1_d}});
    const Alias<Probes> next("siguiente");

    const auto rows =
        from(SONDAS).leftJoin(next, next.Code == SONDAS.Name).orderBy({next.Name, SONDAS.Code}).all();
    EXPECT_EQ(rows.front().valuesOf({SONDAS.Code, next.Amount, next.Day}), (Key{"B", 0, QDate()}));
    EXPECT_EQ(rows.back()[next.Amount], 0.2_d);
    EXPECT_EQ(from(SONDAS).where(SONDAS.Name == "X").value(sumOf(SONDAS.Amount)), 0.3_d);
    EXPECT_EQ(from(SONDAS).where(SONDAS.Small > 9000000000).value(maximumOf(SONDAS.Object)), 0);
    EXPECT_EQ(from(SONDAS).select({SONDAS.Name}).distinct().orderBy({SONDAS.Name}).count(), 2);
    EXPECT_EQ(from(SONDAS).where(exists(from(next).where(next.Name == SONDAS.Code))).value(SONDAS.Code), "B");
}

TEST_F(Statements, CreatingTheSchemaAddsOnlyWhatIsMissing)
{
    given({SONDAS.Code}, {{"A"}});
    database().execute({"ALTER TABLE PRUEBA_SONDAS DROP COLUMN Day"});

    EXPECT_EQ(createSchema(database(), {&SONDAS}), 1);
    EXPECT_EQ(createSchema(database()), 0);
    EXPECT_EQ(committed({SONDAS.Code, SONDAS.Day}), (Rows{{"A", QDate()}}));
}

TEST_F(Statements, ATableThatIsNotThereIsNamed)
{
    EXPECT_EQ(missingTables(database(), {&SONDAS}), QStringList());
    database().execute({"DROP TABLE PRUEBA_SONDAS"});
    commit();
    EXPECT_EQ(missingTables(database(), {&SONDAS}), QStringList({"PRUEBA_SONDAS"}));
    useTables({&SONDAS}); // made again by whoever may make tables there
    EXPECT_EQ(missingTables(database(), {&SONDAS}), QStringList());
}

TEST_F(Statements, AFileIsCheckedAgainOnlyByABuildWithOtherTables)
{
    given({SONDAS.Code}, {{"A"}});
    updateSchema(database(), {&SONDAS});
    database().execute({"ALTER TABLE PRUEBA_SONDAS DROP COLUMN Day"});
    updateSchema(database(), {&SONDAS});
    // A server is asked its catalogue each time; a file that carries the mark of these tables is trusted.
    EXPECT_EQ(createSchema(database(), {&SONDAS}), onSqlite() ? 1 : 0);

    database().execute({"ALTER TABLE PRUEBA_SONDAS DROP COLUMN Day"});
    std::vector<const Table*> otherBuild = allTables();
    otherBuild.push_back(&SONDAS);
    updateSchema(database(), otherBuild);
    EXPECT_EQ(committed({SONDAS.Code, SONDAS.Day}), (Rows{{"A", QDate()}}));
}

TEST_F(Statements, ALargeFileIsCheckedAsItIsReadAndDamageStopsEveryWrite)
{
    if (!onSqlite())
        GTEST_SKIP() << "A server looks after its own files.";
    // Larger than a file that is checked whole as it opens.
    for (int row = 0; row < 600; ++row)
        insert(SONDAS, {{SONDAS.Code, QString::number(row)}, {SONDAS.Notes, QString(5000, u'x')}});
    commit();
    const QTemporaryDir folder;
    const QString file = folder.filePath("grande.sqlite");
    database().setAutoCommit(true);
    database().execute({.text = "VACUUM INTO ?", .parameters = {file}});
    database().setAutoCommit(false);
    const qint64 page =
        Connection({.sqliteFile = file})
            .execute({.text = "SELECT rootpage FROM sqlite_master WHERE name = 'PRUEBA_SONDAS'",
                      .effect = Statement::Effect::Reads,
                      .columns = {digits(10)}})
            .rows.at(0)
            .at(0)
            .toInteger();

    QByteArray content = readWholeFile(file);
    QRandomGenerator bytes(7);
    for (qsizetype place = (page - 1) * 4096; place < page * 4096; ++place)
        content[place] = char(bytes.bounded(256));
    replaceFile(file, content);

    Connection damaged({.sqliteFile = file});
    const UsingConnection onDamagedFile(damaged);
    const auto refusal = testing::ThrowsMessage<DatabaseError>(
        testing::AllOf(testing::HasSubstr("está dañado"), testing::HasSubstr(file.toStdString())));
    EXPECT_EQ(find(LOGIN, {"BODEGA1"}), std::nullopt); // pages that are sound are read
    EXPECT_THAT([] { find(SONDAS, {"1"}); }, refusal);
    EXPECT_THAT([] { insert(LOGIN, {{LOGIN.LogiWkSt, "BODEGA1"}}); }, refusal);
    EXPECT_THAT([] { commit(); }, refusal);
    EXPECT_THAT([&] { createSchema(damaged); }, refusal);
    EXPECT_EQ(readWholeFile(file), content);
}

TEST_F(Statements, TheServersWordsOnAWrongPasswordAreShownWhole)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no password.";
    // One is the user's name, one a letter of almost every word, one a piece of the server's address.
    for (const QString password : {"orvenda", "e", "127"}) {
        DatabaseSettings wrong = settings();
        wrong.password = password;
        EXPECT_THAT([&] { Connection{wrong}; },
                    testing::ThrowsMessage<DatabaseError>(testing::AllOf(
                        testing::HasSubstr("connection to server at \"127.0.0.1\""),
                        testing::HasSubstr("password authentication failed for user \"orvenda\""),
                        testing::Not(testing::HasSubstr("*")))))
            << password;
    }
}

TEST_F(Statements, AStationWhoseLocaleIsMissingStillReadsEveryCharacterFromItsServer)
{
    if (onSqlite())
        GTEST_SKIP() << "A file is read without a driver.";
    // What a new station often has: the language asked for, but not installed, which leaves the C locale
    // from the start, when the driver settles how it converts texts.
    const char* missing = "es_ES.UTF-8";
    if (const locale_t installed = newlocale(LC_ALL_MASK, missing, nullptr)) {
        freelocale(installed);
        GTEST_SKIP() << "This machine has the locale " << missing;
    }
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES"})
        environment.remove(variable);
    environment.insert("LANG", missing);
    QProcess station;
    station.setProcessEnvironment(environment);
    station.setProcessChannelMode(QProcess::MergedChannels);
    station.start(QCoreApplication::applicationFilePath(),
                  {"--engine=postgresql", "--gtest_filter=Statements.NamesSortTheSpanishWay"});
    ASSERT_TRUE(station.waitForFinished(120'000));
    const std::string output = station.readAll().toStdString();
    EXPECT_EQ(station.exitCode(), 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("[  PASSED  ] 1 test."));
}

TEST(SqlServerDialect, RendersHintsAsTheServerWantsThem)
{
    const auto text = [](const Query& query) { return query.statement(sqlServerDialect()).text; };
    const Query codes = from(SONDAS).select({SONDAS.Code});

    EXPECT_EQ(text(Query(codes).where(SONDAS.Code == "A").forUpdate()),
              "SELECT PRUEBA_SONDAS.Code FROM PRUEBA_SONDAS WITH (UPDLOCK) WHERE PRUEBA_SONDAS.Code = ?");
    const Query list =
        Query(codes).where(beginsWith(SONDAS.Name, "[a")).orderBy({SONDAS.Name}).limit(11).fastFirstRows();
    EXPECT_EQ(
        text(list),
        "SELECT TOP 11 PRUEBA_SONDAS.Code FROM PRUEBA_SONDAS WITH (NOLOCK) WHERE PRUEBA_SONDAS.Name COLLATE "
        "Latin1_General_BIN LIKE ? ORDER BY PRUEBA_SONDAS.Name COLLATE Modern_Spanish_CI_AI OPTION (FAST "
        "100)");
    EXPECT_EQ(list.statement(sqlServerDialect()).parameters, Key{"[[]a%"});
    EXPECT_THAT(sqlServerDialect().connectionOptions().toStdString(),
                testing::HasSubstr("KeepAlive=15;KeepAliveInterval=1;"));
    EXPECT_THAT(
        schemaStatements(sqlServerDialect(), {&SONDAS}).front().toStdString(),
        testing::AllOf(testing::HasSubstr("Name CHAR(8) COLLATE Latin1_General_100_BIN2 NOT NULL DEFAULT ''"),
                       testing::HasSubstr("Amount NUMERIC(14,4)"),
                       testing::HasSubstr("Day DATETIME NOT NULL DEFAULT '17530101'")));
}

namespace {

/// A SQL Server whose database keeps its texts in the code page given, and takes every write.
class ServerWithCodePage : public Driver {
public:
    ServerWithCodePage(int codePage, QStringList& asked) : m_codePage(codePage), m_asked(asked) {}

    Result run(const Statement& statement) override
    {
        m_asked << statement.text;
        if (statement.effect == Statement::Effect::Reads)
            return {.rows = {{Value(qint64(m_codePage))}}};
        return {.affected = 1};
    }
    Result endTransaction(bool) override { return {}; }
    Result setAutoCommit(bool) override { return {}; }

private:
    int m_codePage;
    QStringList& m_asked;
};

} // namespace

TEST(SqlServerDialect, RefusesATextThatTheDatabasesCodePageCannotHoldNamingTheField)
{
    const struct {
        int codePage;
        const Column<QString>* column;
        QString text;
        const char* refused; ///< The character named, nothing when the text is stored.
    } cases[] = {
        {1252, &SONDAS.Name, "5 €", nullptr}, {1252, &SONDAS.Name, "ÑANDÚ Ω", "Ω"},
        {1252, &SONDAS.Notes, "uva 🍇", "🍇"},  {850, &SONDAS.Name, "ñandú", nullptr},
        {850, &SONDAS.Name, "5 €", "€"},      {65001, &SONDAS.Name, "Ω 🍇", nullptr},
        {1251, &SONDAS.Name, "Ω", "Ω"},       {1251, &SONDAS.Name, "Ж", nullptr},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(each.codePage).arg(each.text).toStdString());
        QStringList asked;
        Connection server({.engine = Engine::SqlServer},
                          std::make_unique<ServerWithCodePage>(each.codePage, asked));
        const UsingConnection standIn(server);
        // Texts in ASCII alone leave the code page unasked.
        insert(SONDAS, {{SONDAS.Code, "A"}, {SONDAS.Name, "PLANO"}, {SONDAS.Notes, "nada"}});
        EXPECT_EQ(asked.size(), 1);

        const auto write = [&] { insert(SONDAS, {{SONDAS.Code, "B"}, {*each.column, each.text}}); };
        if (each.refused)
            EXPECT_THAT(write,
                        testing::ThrowsMessage<DatabaseError>(testing::StrEq(
                            QString("La base de datos no admite el carácter «%1» que tiene PRUEBA_SONDAS.%2: "
                                    "guarda sus textos con la página de códigos %3.")
                                .arg(each.refused, each.column->name())
                                .arg(each.codePage)
                                .toStdString())));
        else
            EXPECT_NO_THROW(write());
        // Asked once for the connection, however many texts follow.
        EXPECT_NO_THROW(insert(SONDAS, {{SONDAS.Code, "C"}, {SONDAS.Name, "«A»"}}));
        EXPECT_EQ(asked.filter("COLLATIONPROPERTY('Latin1_General_100_BIN2', 'CodePage')").size(), 1);
    }
}

namespace {

/// A SQL Server that takes every statement but those that it is told to make a deadlock's victim.
class ServerWithDeadlocks : public Driver {
public:
    explicit ServerWithDeadlocks(QStringList& sent) : m_sent(sent) {}

    Result run(const Statement& statement) override
    {
        m_sent << statement.text;
        if (victims > 0 && statement.effect == Statement::Effect::Writes) {
            --victims;
            return {.outcome = sqlServerDialect().classify("40001", 1205),
                    .errorCode = 1205,
                    .errorText = "Transaction was deadlocked on lock resources with another process"};
        }
        return {.affected = 1};
    }
    Result endTransaction(bool commit) override
    {
        m_sent << (commit ? "COMMIT" : "ROLLBACK");
        return {};
    }
    Result setAutoCommit(bool) override { return {}; }

    int victims = 0;

private:
    QStringList& m_sent;
};

} // namespace

// The server rolls the whole transaction back: what was pending is lost, as with a broken link, and is told
// so; the link holds. A statement with nothing pending before it is simply sent again.
TEST(SqlServerDialect, ADeadlocksVictimLosesTheWholeTransactionAndSaysSo)
{
    QStringList sent;
    auto owned = std::make_unique<ServerWithDeadlocks>(sent);
    ServerWithDeadlocks& server = *owned;
    Connection connection({.engine = Engine::SqlServer}, std::move(owned));
    const UsingConnection standIn(connection);
    const auto write = [](const char* code) { insert(SONDAS, {{SONDAS.Code, code}}); };

    server.victims = 1;
    EXPECT_NO_THROW(write("A"));
    EXPECT_EQ(sent.filter("INSERT").size(), 2);
    EXPECT_EQ(transactionsLost(), 0);

    server.victims = 1;
    EXPECT_THAT(
        [&] { write("B"); },
        testing::ThrowsMessage<DatabaseError>(testing::HasSubstr(
            "El servidor de la base de datos deshizo la transacción para salir de un bloqueo mutuo con "
            "otro usuario: no se guardó lo que estaba sin confirmar. La conexión sigue abierta: puede "
            "hacerlo de nuevo.")));
    EXPECT_EQ(transactionsLost(), 1);
    EXPECT_FALSE(holdsUncommittedWork());
    EXPECT_NO_THROW(write("B"));
    EXPECT_TRUE(holdsUncommittedWork());

    // The console's typed text, with nothing pending, is not: the server's refusal is what it gets.
    sent.clear();
    auto typed = std::make_unique<ServerWithDeadlocks>(sent);
    typed->victims = 1;
    Connection console({.engine = Engine::SqlServer, .typedText = true}, std::move(typed));
    console.setAutoCommit(true);
    const Result result =
        console.send({.text = "SELECT NEXT VALUE FOR contador", .effect = Statement::Effect::Writes});
    EXPECT_EQ(result.outcome, Outcome::Undone);
    EXPECT_EQ(sent.filter("NEXT VALUE").size(), 1);
}

TEST(Settings, TheEnvironmentOverridesAFileThatIsKeptPrivate)
{
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QFile::WriteOnly));
    file.write("[General]\nengine = sqlserver\nconnection_string = "
               "Driver=x;Server=a,1433\npassword=a;b\nuser=uno\n");
    file.close();
    qputenv("TALMIRA_USER", "dos");

    const auto settings = DatabaseSettings::load();
    EXPECT_EQ(QStringList({settings.connectionString, settings.dataSource, settings.user, settings.password}),
              QStringList({"Driver=x;Server=a,1433", "vursql", "dos", "a;b"}));
    EXPECT_FALSE(QFile::permissions(settingsFile()) & QFile::ReadOther);
    qunsetenv("TALMIRA_USER");
    file.remove();
}

} // namespace talmira
