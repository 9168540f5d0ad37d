#pragma once

// The cellar's books: what stands where, and every move of wine or vessels.
//
// A lot has one quantity and stands in one container. Whatever writes here is all or nothing, never commits,
// and keeps the books locked against other stations until the caller ends the transaction: so ask the user
// first, and commit straight after. What cannot be done throws `CellarRefusal`.

#include "values/dates.h"
#include "values/decimal.h"

#include <QRect>

#include <optional>
#include <stdexcept>
#include <vector>

namespace talmira {

/// `what()` is a sentence for the user, and `code()` the `ErrorCode` to record it under.
class CellarRefusal : public std::runtime_error {
public:
    CellarRefusal(int code, const QString& reason) : std::runtime_error(reason.toStdString()), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

/// The group (a map object) whose code, the first eight letters of its name in capitals, is `code`; 0 when
/// none has it. The code comes back as the controls show it.
void pgetgrupo(QString& code, qint64& group);
/// The user picks a group; leaving keeps both as they were.
void wselgrupo(qint64& group, QString& code);

/// The code of a fixed place spells its path: company, winery (2 digits), leg (3), level (1), position (3).
/// Containers and the other objects are simply numbered, below the first company.
namespace mapcode {

inline constexpr qint64 root = 1;
inline constexpr qint64 companyStep = 1'000'000'000;
inline constexpr qint64 wineryStep = 10'000'000;
inline constexpr qint64 legStep = 10'000;
inline constexpr qint64 levelStep = 1000;

constexpr qint64 ofCompany(int company)
{
    return company * companyStep;
}
constexpr qint64 ofLocation(qint64 leg, int level, int position)
{
    return leg + level * levelStep + position;
}

// The place that holds a place.
constexpr qint64 wineryOf(qint64 code)
{
    return code - code % wineryStep;
}
constexpr qint64 legOf(qint64 code)
{
    return code - code % legStep;
}
constexpr qint64 levelOf(qint64 code)
{
    return code - code % levelStep;
}

constexpr int companyNumber(qint64 code)
{
    return int(code / companyStep);
}
constexpr int legNumber(qint64 code)
{
    return int(code % wineryStep / legStep);
}
constexpr int levelNumber(qint64 code)
{
    return int(code % legStep / levelStep);
}
constexpr int position(qint64 code)
{
    return int(code % levelStep);
}

} // namespace mapcode

// Places. Each function returns the code of the map object that it adds. Without bounds, an object gets a
// free spot on its parent's map.

struct NewWinery {
    int company = 0;
    int number = 0; ///< bodeNro.
    QString name;
    QString shortName;
    int crWinery = 0; ///< 0 itself.
};
qint64 createWinery(const NewWinery& winery);
/// The map object alone, for a screen that stores the row of BODEGAS itself.
qint64 createWineryObject(int company, const QString& name);

struct NewLeg {
    qint64 winery = 0;       ///< Its map object.
    int number = 0;          ///< 0 the first free one.
    std::vector<int> levels; ///< The locations on each level, from the floor up.
    QRect bounds;
};
qint64 createLeg(const NewLeg& leg);

enum class ContainerType : char { Tank = 'D', Store = 'A', Vessel = 'V' };
struct NewContainer {
    qint64 parent = 0; ///< A winery or, for a vessel, a free location.
    ContainerType type = ContainerType::Tank;
    QString code;
    Decimal capacity; ///< 0 not stated.
    int unit = 0;
    bool multiLot = false;
    QString wood;
    QRect bounds;
    QSize size = {}; ///< Without bounds; empty for the usual size.
    /// Numbers that a batch drew ahead (`reserveNumbers`): its PileNro and its map code, tried first; 0, or
    /// one that is taken, draws another.
    qint64 number = 0;
    qint64 object = 0;
};
qint64 createContainer(const NewContainer& container);
/// An object that is nothing but its row of OBJETOS: a press, a group, a label.
qint64 createMapObject(QChar kind, qint64 parent, const QString& text, QRect bounds = {});
/// Stores where an object stands on its map, its size, its shape and its picture (0 none). Only an object of
/// the kind is touched, for a lot's number may be the code of another object.
void placeMapObject(qint64 object, QChar kind, QRect bounds, int shape, int picture);

/// How people know an object: "CEN TK01", "CEN PNA 3 E1  12".
QString placeName(qint64 object);
/// The map object of the winery in which an object stands; 0 outside any.
qint64 wineryHolding(qint64 object);
/// A container itself, or those that stand in a winery, leg, level or location.
std::vector<qint64> containersIn(qint64 place);
/// Refuses a place that does not name exactly one container.
qint64 soleContainerIn(qint64 place);
/// The locations without a vessel in a leg, a level or a location, in order.
std::vector<qint64> freeLocationsIn(qint64 place);

// Lots.

struct Quantity {
    Decimal amount;
    int unit = 0; ///< 0 that of the lot in hand.
};
/// A quantity in another unit; nothing between units of different bases.
std::optional<Decimal> inUnit(const Quantity& quantity, int unit);
/// "1.250,5 l"
QString quantityText(const Quantity& quantity);

struct Elaboration {
    int company = 0;
    int vintage = 0;
    QString product;
    bool operator==(const Elaboration&) const = default;
};

struct Lot {
    qint64 number = 0;
    Elaboration elaboration;
    Quantity quantity;
    qint64 container = 0; ///< Its map object; 0 once the lot is finished.
};
std::optional<Lot> findLot(qint64 number);
/// Lowest number first.
std::vector<Lot> lotsIn(qint64 container);
/// All that a container holds, in the unit of its first lot. Refuses lots whose units do not convert.
Quantity contentsOf(qint64 container);

struct LotEntry {
    qint64 container = 0;
    QString product;
    int vintage = 0;
    Quantity quantity; ///< Unit 0 is the product's.
    QDate date;        ///< Empty for today.
};
/// Takes wine in as a new lot of the container's company, or onto the lot of that elaboration which is
/// already there. Returns the lot. Lots are kept in base units, so that adding them up never rounds.
qint64 enterLot(const LotEntry& entry);

enum class Outflow : char { Sale = 'V', Loss = 'M' };
struct LotOutflow {
    qint64 lot = 0;
    Outflow kind = Outflow::Loss;
    Quantity quantity;
    QDate date;    ///< Empty for today.
    int cause = 0; ///< In CAUSAS.
    QString notes;
};
/// Books a sale or a loss. A lot that reaches zero is finished and leaves its container.
void lowerLot(const LotOutflow& outflow);
/// Brings a lot down to `newQuantity` (in `unit`) by a loss ('M') or sale ('V') entry for the difference,
/// read under the lot's lock. `error` is 0, or the code of the error recorded; nothing stays written then.
void pmermar(qint64 lot, QDate date, QChar type, int cause, const QString& text, Decimal newQuantity,
             int unit, int& error);
/// The day of the lot's latest loss entry, which is where its next automatic loss starts; empty without one.
void pgetultajus(qint64 lot, QDate& date);

// The moves of work orders.

/// The order line that makes a move, and when.
struct MoveCause {
    int order = 0;
    int subOrder = 0;
    int line = 0;
    DateTime moment;
    QString reference; ///< For the list of stock movements.
};

struct Racking {
    qint64 origin = 0; ///< Like the destination, a container or a place that holds only one.
    qint64 lot = 0;    ///< 0 what the origin holds: its only lot, or all of them in full.
    qint64 destination = 0;
    Quantity quantity;
};
/// Wine adds to the destination's lot of the same elaboration. Failing that a whole lot is relocated, and a
/// part becomes a new lot.
void rack(const Racking& racking, const MoveCause& cause);
/// Moves a vessel, with its wine, to a free location, or to the first one of a leg or level.
void transferVessel(qint64 vessel, qint64 destination, const MoveCause& cause);

/// Takes an auxiliary material, or any product, out of its lot for an order line. A lot that reaches zero is
/// finished; undoing the order gives the quantity back to it.
void consume(qint64 lot, const Quantity& quantity, const MoveCause& cause);

/// Lets go of the lots that a sub-order reserved.
void releaseReservations(int order, int subOrder);

bool hasMoves(int order);
/// Forgets what a sub-order moved, which can then no longer be undone.
void forgetMoves(int order, int subOrder);
/// Reverses the moves of an order and its sub-orders, latest first. Refuses when something later has touched
/// their lots, moved their vessels, or taken the room to which they would return.
void undoMoves(int order, const QString& reference);

// What the map asks about its objects.

/// The kind letter; blank for a code that names nothing.
void pgettipo(qint64 object, QChar& kind);
inline void pguesstipoobjeto(qint64 object, QChar& kind)
{
    pgettipo(object, kind);
}
/// The number, name and short name of the winery that a map object is; 0 and blanks for any other object.
void pgetbdat(qint64 object, int& winery, QString& name, QString& shortName);
void pgetbnro(qint64 object, int& winery);
/// The object of the winery that a map is or lies in; 0 outside any.
void pgetbodega(qint64 map, qint64& winery);
/// A container's own code.
void pgetobjalt(qint64 container, QString& code);
void pgetobjdesx(qint64 object, QString& description);
void pgetlotes(qint64 container, std::vector<Lot>& lots);
/// The permanent set that a location belongs to, or 0.
void pgetpermanente(qint64 location, qint64& set);
/// Whether locations form one unbroken range of one level: its code, or else 0, and the first and last
/// position.
void preconocerango(const std::vector<qint64>& locations, qint64& level, int& first, int& last);
// One line for the status bar.
void preflote(qint64 lot, QString& text);
void prefdepo(qint64 container, QString& text);
void prefpierna(qint64 leg, QString& text);
void prefubic(qint64 location, QString& text);

// The screens and procedures that build the cellar. Each commits its own work. An editor takes the object to
// change, or 0 and the parent of a new one.

/// Creates a company's node on the map unless it exists, and commits.
void pcrearnucleo(int company, qint64& node);
void tbodegas(int winery, qint64 companyNode);
/// Picks a winery's map object.
void wselbodobj(qint64& winery);
/// Picks any container, by number and code; a new one can be made in a winery. `kind` is not looked at.
void wseldepo(const QString& kind, qint64& container);
/// `type` ('D', 'A' or 'V') is that of a new container.
void precipiente(qint64 container, qint64 parent, QChar type);
void wsetcoddep(qint64 container);
void wpiernas(qint64 leg, qint64 winery);
void wprensas(qint64 winery);
void wgrupos(qint64 group, qint64 parent);
/// `kind` ('T' or 'H') is that of a new label.
void wetiquetas(qint64 label, qint64 parent, QChar kind);
void pborraetiqueta(qint64 label);
void pborragrupo(qint64 group, int& error);

// Empty copies of a model.
void wcrearndepositos(qint64 winery, qint64 model);
void wcrearnpiernas(qint64 winery, qint64 modelLeg);
/// Into the free locations of a leg, a level or a location.
void wocupapierna(qint64 place, qint64 model);
void wocupanpiernas(const std::vector<qint64>& legs, qint64 model);
/// One of each container; a code that is no container refuses them all.
void ppdepbod(qint64 winery, const std::vector<qint64>& containers, int& error);

/// The set is 0, with the current error recorded, unless both locations lie in one leg and in no other set.
void pcrearpermanente(qint64 firstLocation, qint64 lastLocation, qint64& set);
void pborrapermanente(qint64 set, int& error);

// Wine in and out. Each commits.

/// A purchase into a container.
void wentrar(qint64 container);
/// A sale from a lot.
void wdarsalida(qint64 lot);
/// Losses of the given lots ('L') or of those in the given places ('O').
void wajustemultiple(const std::vector<qint64>& codes, QChar kind);
/// Picks, or adds, the cause of a loss or a sale.
void wselcaus(int& cause);

// Read-only views.

struct ScreenInfo;
class Condition;
/// The lots that meet a condition on LOTES or LOTDEP.
void showLots(ScreenInfo info, const Condition& which);
/// A lot's stock movements. The lot is by reference, as callers that show it take back what a viewer leaves.
void wverlote(qint64& lot);
/// The lots in a container or a place.
void wlotedep(qint64 object);
void wverobjeto(qint64& object);
/// A product's lots.
void wloteprod(const QString& code);
/// Those of one vintage, with their containers.
void wexplorar(const QString& code, int vintage);
void pexplorarelabora(const QString& code, int vintage, QChar direction);
/// Not installed.
void pexplorarlote(qint64& lot, QChar direction);
/// A winery's quantities by product and vintage.
void wstockp(qint64 winery);
/// A winery's containers.
void wstockv(qint64 winery);

} // namespace talmira
