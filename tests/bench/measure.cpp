/*
 * Compares the cost of a piece of the program with that of a bare Qt counterpart, and gives the
 * benches what they need to build such a counterpart. measure() runs the trials round by round,
 * judges the median of the ratios and appends it to bench.tsv. The bare side reads through
 * bareDatabase(), a connection apart from the program's, so test rows must be committed before it
 * can see them. The bare timings run in the Fusion style and end once showBare() has seen the data
 * painted.
 */
#include "bench/measure.h"

#include "database/schema.h"
#include "forms/widgets/look.h"
#include "shell/programs.h"
#include "support/database_fixture.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStyleFactory>
#include <QTableView>

namespace talmira {

namespace {

// Sorts its own copy. Of 31 values it takes the sixteenth, and of an even count the upper of the
// middle two; there must be at least one.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

struct PaintWatch : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Accumulates, so that a later event of another type does not clear it.
        painted |= event->type() == QEvent::Paint;
        return false;
    }

    bool painted = false;
};

QSqlDatabase bareDatabase()
{
    // The default connection is opened by the first bare query and kept, so the untimed first
    // trials pay for opening it.
    if (QSqlDatabase::contains())
        return QSqlDatabase::database();
    const DatabaseSettings settings = DatabaseTest::settings();
    QSqlDatabase bare = QSqlDatabase::addDatabase(DatabaseTest::onSqlite() ? "QSQLITE" : "QODBC");
    bare.setDatabaseName(DatabaseTest::onSqlite() ? settings.sqliteFile : settings.connectionString);
    if (!bare.open(settings.user, settings.password))
        throw std::runtime_error(bare.lastError().text().toStdString());
    return bare;
}

} // namespace

void measure(const Benchmark& benchmark)
{
    // The work goes first also because a bench may take from it the window size that its floor
    // uses.
    benchmark.work(); // each warms its caches
    benchmark.floor();
    if (benchmark.floorUnderRule)
        benchmark.floorUnderRule();
    std::vector<double> works, floors, ratios, ruleRatios;
    for (int round = 0; round < benchmark.rounds; ++round) {
        // A floor that obeys the rule decides the row: it stands next to the work, and every other round
        // before it, so that neither always meets the machine as the other left it. No trial follows one of
        // its own kind, whose caches it would find warm.
        double work = 0;
        double floor = 0;
        double underRule = 0;
        // Each trial travels with the place for its cost, so a swap changes the order but not
        // where a figure lands.
        std::vector<std::pair<const Trial*, double*>> turns{{&benchmark.work, &work}};
        if (benchmark.floorUnderRule) {
            turns.push_back({&benchmark.floorUnderRule, &underRule});
            if (round % 2 == 1)
                std::swap(turns[0], turns[1]);
        }
        turns.push_back({&benchmark.floor, &floor});
        for (const auto& [trial, cost] : turns)
            *cost = (*trial)();
        works.push_back(work);
        floors.push_back(floor);
        ratios.push_back(work / floor);
        if (benchmark.floorUnderRule)
            ruleRatios.push_back(work / underRule);
    }
    // A check that failed inside a trial means that the wrong thing was timed, so no figure is
    // written.
    if (testing::Test::HasFailure())
        return;

    const double ratio = median(ratios);
    const std::optional<double> ruleRatio =
        ruleRatios.empty() ? std::nullopt : std::optional(median(ruleRatios));
    // With a limit of 1.2, a ratio of 1.8 is excused if the floor under the rule gives 1.1, but
    // not if it gives 1.3. Without such a floor the reason alone excuses it.
    const bool excused =
        ratio > benchmark.limit && benchmark.outOfReach && (!ruleRatio || *ruleRatio <= benchmark.limit);
    QString reason;
    if (excused) {
        reason = QString("out of reach: ") + benchmark.outOfReach;
        if (ruleRatio)
            reason += QString("; %1 against a floor that obeys it too").arg(*ruleRatio, 0, 'f', 2);
    }
    // The ratio is not the quotient of the two medians printed: works of 10, 20 and 30 over floors
    // of 10, 5 and 20 give a ratio of 1.5, while their medians give 2.
    std::printf("%s: %.1f %s over a floor of %.1f; ratio %.2f, limit %g%s\n", qPrintable(benchmark.name),
                median(works), benchmark.unit, median(floors), ratio, benchmark.limit,
                qPrintable(excused     ? "; " + reason
                           : ruleRatio ? QString("; %1 under the rule").arg(*ruleRatio, 0, 'f', 2)
                                       : QString()));
    // Written before the limit is judged, so that a row that fails is recorded too.
    QFile results(QApplication::applicationDirPath() + "/bench.tsv");
    ASSERT_TRUE(results.open(QFile::Append));
    results.write(QString("%1\t%2\t%3\t%4\n")
                      .arg(benchmark.name)
                      .arg(ratio, 0, 'f', 2)
                      .arg(benchmark.limit)
                      .arg(reason)
                      .toUtf8());
    if (!excused) {
        EXPECT_LE(ratio, benchmark.limit);
    }
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double bareMillisecondsOf(const std::function<void()>& work)
{
    // Both changes of style stay outside the timer. The application owns its style and deletes the
    // one it replaces, so a new Look is made each time.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const double taken = millisecondsOf(work);
    QApplication::setStyle(new Look);
    return taken;
}

void showBare(QWidget& window, QWidget& painted, QSize size)
{
    // Watching starts before the window shows, so that the first paint cannot be missed. The loop
    // has no time limit: `painted` must be visible in the window, not on a hidden tab.
    PaintWatch watch;
    painted.installEventFilter(&watch);
    window.resize(size);
    window.show();
    while (!watch.painted)
        QApplication::processEvents();
}

void showBare(QAbstractScrollArea& view, QSize size)
{
    // A scroll area draws its contents on its viewport, which gets paint events of its own.
    showBare(view, *view.viewport(), size);
}

QSqlQuery bareQuery(const Statement& statement, bool forwardOnly)
{
    QSqlQuery query(bareDatabase());
    // Has to be set before the statement is prepared. A forward-only result keeps no rows behind
    // it, so it does not suit a model.
    query.setForwardOnly(forwardOnly);
    query.prepare(statement.text);
    for (const Value& value : statement.parameters)
        query.addBindValue(value.isNumber() ? QVariant(value.toInteger()) : QVariant(value.toText()));
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

BareGrid showBareGrid(const Statement& statement, QSize size)
{
    QSqlQueryModel model;
    std::optional<QTableView> view;
    const double taken = bareMillisecondsOf([&] {
        model.setQuery(bareQuery(statement, false));
        // Qt's model may fetch in batches, so without this loop rowCount() could stop short of the
        // whole result.
        while (model.canFetchMore())
            model.fetchMore();
        view.emplace().setModel(&model);
        showBare(*view, size);
    });
    return {taken, model.rowCount()};
}

void insertSeries(int count, const QString& insertion)
{
    // A count of 3 gives 1, 2 and 3. The first SELECT has no condition, so a count of 0 would
    // still give one row. The only value bound is the count, so `insertion` cannot have a
    // placeholder of its own.
    database().execute(
        {"WITH RECURSIVE series(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM series WHERE n < ?) " + insertion,
         {count}});
    commit();
}

std::unique_ptr<Connection> anotherDatabase(const QString& name, const std::function<void()>& fill)
{
    auto connection =
        std::make_unique<Connection>(DatabaseSettings{.sqliteFile = QDir::temp().filePath(name + ".sqlite")});
    // The seeding and `fill` are handed no connection, so this one has to be made current before
    // they run.
    const UsingConnection filling(*connection);
    createSchema(*connection);
    seedRows(Credentials{"ADMIN", "SECRETO"});
    fill();
    return connection;
}

} // namespace talmira
