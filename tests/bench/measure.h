#pragma once

#include "database/connection.h"

#include <QSqlQuery>

class QAbstractScrollArea;

namespace talmira {

/// Does something once and gives its cost.
using Trial = std::function<double()>;

struct Benchmark {
    QString name;
    double limit; ///< The most that the work may cost, in floors.
    Trial work;
    Trial floor;
    int rounds = 31;
    const char* unit = "ms";
    /// Why the limit cannot be met, when one of the program's own rules stands in the way. The figure is
    /// still measured and written, with this reason beside it, and a ratio over the limit does not fail.
    const char* outOfReach = nullptr;
    /// Where the rule's cost can be measured: the floor made to obey the rule too. It is timed by turns
    /// with the others, and the rule excuses a ratio over the limit only while the work stays within the
    /// limit of this floor.
    Trial floorUnderRule = {};
};

/// Runs the work and the floor by turns, so that a busy machine slows both, and adds the median of their
/// ratios to bench.tsv in the build folder. A ratio over the limit fails the test, unless it is out of reach.
void measure(const Benchmark& benchmark);

double millisecondsOf(const std::function<void()>& work);
/// The same in Qt's own Fusion style, as a bare Qt program would be drawn, without the program's look.
double bareMillisecondsOf(const std::function<void()>& work);
/// Shows a window at the size given and returns once `painted`, the part of it that shows the data, is
/// painted.
void showBare(QWidget& window, QWidget& painted, QSize size);
void showBare(QAbstractScrollArea& view, QSize size);

/// Runs a statement through Qt's own driver, on the database that the test uses.
QSqlQuery bareQuery(const Statement& statement, bool forwardOnly);

struct BareGrid {
    double milliseconds;
    int rows;
};
/// The rows of a statement in a bare QTableView, through Qt's model with every row fetched, without the
/// program's look; it returns once the view is painted.
BareGrid showBareGrid(const Statement& statement, QSize size);
/// The same, over a server, with every value of every row taken out of the driver and the result closed
/// before the view shows: the view makes text only of the rows that it draws.
BareGrid showWholeBareGrid(const Statement& statement, QSize size);

/// Runs an INSERT ... SELECT that reads the numbers `n`, from 1 to `count`, of the table `series`.
void insertSeries(int count, const QString& insertion);
/// A seeded SQLite database beside the test's own, filled by `fill`.
std::unique_ptr<Connection> anotherDatabase(const QString& name, const std::function<void()>& fill);

} // namespace talmira
