#pragma once

// What the files of the cellar's books share.

#include "cellar/programs.h"
#include "database/query.h"
#include "runtime/errors/error_codes.h"

namespace talmira {

/// One all-or-nothing change of the books: undone at the end of its scope unless kept.
///
/// It starts by locking the numerator of stock movements. Every move needs that lock until its commit anyway,
/// and taking it before any other means that orders of many lines cannot deadlock over containers, and that
/// what is read afterwards stays true.
class Booking {
public:
    Booking();
    void keep() { m_savepoint.keep(); }

private:
    Savepoint m_savepoint;
};

struct Container {
    qint64 object = 0;
    qint64 parent = 0;
    qint64 number = 0; ///< PileNro.
    int company = 0;
    ContainerType type = ContainerType::Tank;
    Quantity capacity;
    bool multiLot = false;
};

/// Locks a container against its editors too.
Container lockContainer(qint64 object);
/// Locks the lower code first.
std::pair<Container, Container> lockContainers(qint64 first, qint64 second);
/// The kind letter of an object; blank when there is none.
QString kindOf(qint64 object);
void requireFreeLocation(qint64 location);

/// Nothing between units of different bases.
std::optional<Decimal> converted(const Quantity& quantity, int unit);
/// Refuses where `converted` gives nothing.
Decimal amountIn(const Quantity& quantity, int unit);
/// `amountIn`, to the decimals that a lot keeps. Refuses what is not above zero.
Decimal lotAmount(const Quantity& quantity, int unit);

/// The lot of a container that wine of an elaboration adds to.
std::optional<Lot> lotToJoin(const Container& container, const Elaboration& elaboration);
/// Stores a lot that is still empty and in no container.
Lot createLot(const Elaboration& elaboration, int unit, QDate date);

/// The type and circumstances of a row of STOCK. A lot's rows add up to its quantity.
struct StockEntry {
    static constexpr auto intake = "ENT";
    static constexpr auto sale = "VEN";
    static constexpr auto loss = "MER";
    static constexpr auto racking = "MOV";
    static constexpr auto transfer = "TRA";
    static constexpr auto reversal = "ANU";
    static constexpr auto consumption = "CON";

    QString type;
    QDate date;
    QString reference;
};

/// Writes a row of STOCK and returns its number.
qint64 recordStock(const StockEntry& entry, const Lot& lot, qint64 container, Decimal amount);

// Every change of a lot's quantity or container is one of these two, which also record it in STOCK and return
// the number of that row. Amounts are in the lot's unit.

/// Refuses more than there is. A lot that is emptied leaves its container, finished.
qint64 draw(Lot& lot, Decimal amount, const StockEntry& entry);
/// Adds to a lot that is in the container already, or in none. Refuses what the container cannot take.
qint64 pour(Lot& lot, Decimal amount, const Container& container, const StockEntry& entry);

/// Puts a vessel in a place and returns the number of the row of STOCK that tells it.
qint64 standVessel(const Container& vessel, qint64 place, const StockEntry& entry);

class FreeMapSpots;
/// The spots that keep clear of everything on a map. It reads the whole map: keep it for a run of objects.
FreeMapSpots freeSpotsOn(qint64 map);

} // namespace talmira
