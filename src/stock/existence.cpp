/*
 * Works out what each container holds and turns such holdings into a grouped report. holdings()
 * reads the placements of lots, finds each container's winery, leg and location by climbing the
 * object map, and yields one holding per lot, container and booked unit. sendExistence() then sums
 * holdings by the texts of the chosen columns, sorts the groups, adds totals by unit and sends one
 * grid. Callers may filter or extend the holdings between the two steps.
 */
#include "stock/existence.h"

#include "admin/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "database/tables/stock.h"
#include "forms/messages.h"
#include "products/programs.h"
#include "runtime/session/unit_conversion.h"
#include "stock/programs.h"

#include <QHash>
#include <QSet>
#include <map>
#include <tuple>
#include <unordered_map>

namespace talmira {

namespace {

struct MapObject {
    QString kind;
    qint64 parent = 0;
};

/// The map read once, so that each container's winery and leg are found without a statement apiece.
class Map {
public:
    // The whole object table is loaded on construction, so a Map shows the objects as they were
    // then. It is meant to live for one query.
    Map()
    {
        for (const Row& row : from(OBJETOS).select({OBJETOS.ObjCod, OBJETOS.objTipo, OBJETOS.objPadre}).all())
            m_objects.insert(row[OBJETOS.ObjCod], {row[OBJETOS.objTipo], row[OBJETOS.objPadre]});
    }

    /// The nearest ancestor of that kind, or 0. A cycle of parents ends the climb.
    qint64 above(qint64 object, const QString& kind) const
    {
        QSet<qint64> climbed;
        // The climb starts at the parent, so an object is never its own ancestor. An unknown
        // object reads as parent 0 and ends the loop at once.
        for (qint64 at = m_objects.value(object).parent; at > 0 && !climbed.contains(at);
             at = m_objects.value(at).parent) {
            climbed.insert(at);
            if (m_objects.value(at).kind == kind)
                return at;
        }
        return 0;
    }

private:
    QHash<qint64, MapObject> m_objects;
};

/// A lot that stands in several containers has its share in each from the movements booked there; a lot
/// in one container has its whole quantity there.
using Shares = std::map<std::pair<qint64, qint64>, std::vector<std::pair<Decimal, int>>>;

// Gives the booked sums of the split lots by lot and container. Each entry is a list because
// movements in different units are summed apart: 500 in one unit and 20 in another stay two
// shares.
Shares bookedShares(const QSet<qint64>& splitLots)
{
    Shares shares;
    if (splitLots.isEmpty())
        return shares;
    const auto booked = sumOf(STOCK.stkmCant);
    for (const Row& row : from(STOCK)
                              .select({STOCK.stkmLote, STOCK.stkmDepo, STOCK.stkmMed, booked})
                              .groupBy({STOCK.stkmLote, STOCK.stkmDepo, STOCK.stkmMed})
                              .all()) {
        // The query sums the movements of all lots; those that stand in a single container are
        // dropped here, since their quantity comes from the lot itself.
        if (splitLots.contains(row[STOCK.stkmLote]))
            shares[{row[STOCK.stkmLote], row[STOCK.stkmDepo]}].emplace_back(row[booked], row[STOCK.stkmMed]);
    }
    return shares;
}

// Both bounds are inclusive and compared as text, and an empty one is open: from "B" to "" lets
// "B" and "C1" through but not "A9".
bool within(const QString& value, const QString& first, const QString& last)
{
    return (first.isEmpty() || first <= value) && (last.isEmpty() || value <= last);
}

} // namespace

std::vector<Holding> holdings(const ExistenceRequest& request)
{
    // The left joins keep a placement even when its map object, container or product row is
    // missing; only a placement without a lot is dropped.
    const auto placements = from(LOTDEP)
                                .join(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
                                .leftJoin(OBJETOS, OBJETOS.ObjCod == LOTDEP.ObjCod)
                                .leftJoin(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
                                .leftJoin(PRODUCTO, PRODUCTO.ElabNro == LOTDEP.loteElabNr)
                                .select({LOTDEP.LoteNro, LOTDEP.ObjCod, LOTDEP.loteElabNr, LOTES.LoteCant,
                                         LOTES.LoteMed, DEPOSITO.PileCod, DEPOSITO.PileTipo, PRODUCTO.ElabNom,
                                         PRODUCTO.FamiCod1, PRODUCTO.SFamCod1, PRODUCTO.ElabBaja})
                                .orderBy({LOTDEP.ObjCod, LOTDEP.LoteNro})
                                .all();
    // Placements are counted before any filter is applied. A lot in containers A and B is split
    // even if the request lets only A through; counting later would credit its whole quantity to
    // A.
    QHash<qint64, int> placesOfLot;
    for (const Row& row : placements)
        ++placesOfLot[row[LOTDEP.LoteNro]];
    QSet<qint64> splitLots;
    for (auto lot = placesOfLot.cbegin(); lot != placesOfLot.cend(); ++lot)
        if (lot.value() > 1)
            splitLots.insert(lot.key());
    const Shares shares = bookedShares(splitLots);

    const Map map;
    QHash<qint64, std::pair<int, QString>> wineries;
    for (const Row& row : from(BODEGAS).select({BODEGAS.ObjCod, BODEGAS.bodeNro, BODEGAS.bodeNom}).all())
        wineries.insert(row[BODEGAS.ObjCod], {row[BODEGAS.bodeNro], row[BODEGAS.bodeNom]});

    std::vector<Holding> held;
    for (const Row& row : placements) {
        const QString product = row[LOTDEP.loteElabNr];
        const QString code = row[DEPOSITO.PileCod];
        if (!within(code, request.firstContainer, request.lastContainer)
            || !within(product, request.firstProduct, request.lastProduct)
            || !cumpleProducto(product, row[PRODUCTO.FamiCod1], row[PRODUCTO.SFamCod1],
                               row[PRODUCTO.ElabBaja], request.productFilter))
            continue;
        const qint64 container = row[LOTDEP.ObjCod];
        // A container with no winery above it gets number 0 and an empty name, and the winery
        // filter decides on that 0.
        const auto winery = wineries.value(map.above(container, "B"));
        if (!cumpleBodega(winery.first, request.wineryFilter))
            continue;

        // The default is the lot's whole quantity in its own unit, which holds only while the lot
        // stands in one container.
        std::vector<std::pair<Decimal, int>> parts = {{row[LOTES.LoteCant], row[LOTES.LoteMed]}};
        if (const qint64 lot = row[LOTDEP.LoteNro]; splitLots.contains(lot)) {
            const auto booked = shares.find({lot, container});
            // A split lot with no movements booked in this container has no share here, so the
            // loop below adds no holding for it.
            parts = booked == shares.end() ? decltype(parts){} : booked->second;
        }
        for (const auto& [amount, unit] : parts) {
            Holding holding{.winery = winery.first,
                            .wineryName = winery.second,
                            .container = container,
                            .containerCode = code,
                            .containerType = row[DEPOSITO.PileTipo],
                            .leg = map.above(container, "P"),
                            .location = map.above(container, "U"),
                            .product = product,
                            .productName = row[PRODUCTO.ElabNom],
                            .productType = row[PRODUCTO.FamiCod1],
                            .productSubtype = row[PRODUCTO.SFamCod1],
                            .amount = amount,
                            .unit = unit};
            // The holding already carries the share's own amount and unit, and the conversion
            // writes over both, so the pair stays consistent. Shares already in the requested unit
            // skip the call.
            if (request.unit > 0 && unit != request.unit)
                pconvertir(amount, unit, request.unit, holding.amount, holding.unit);
            held.push_back(std::move(holding));
        }
    }
    return held;
}

// The held rows are listed and the totalled ones only summed; they differ when a caller lists the
// same holding more than once.
void sendExistence(const QString& title, const std::vector<Holding>& held,
                   const std::vector<ExistenceColumn>& by, const Destination& destination,
                   const std::vector<Holding>& totalled)
{
    if (destination.output.isEmpty())
        return;
    // Grouped by hash, then put in the order of their keys once.
    struct Group {
        QStringList order;
        QStringList key;
        Decimal amount;
        int unit = 0;
    };
    std::vector<Group> groups;
    std::unordered_map<QString, int> groupOf;
    for (const Holding& holding : held) {
        QStringList key;
        key.reserve(int(by.size()) + 1);
        for (const ExistenceColumn& column : by)
            key << column.text(holding);
        // The unit closes the key, so amounts in different units never add up: one product held in
        // two units gives two rows.
        key << QString::number(holding.unit);
        // The separator keeps the texts apart: "1" and "23" would otherwise join to the same key
        // as "12" and "3". A place of -1 marks a key seen for the first time, and writing through
        // the reference records its new group.
        int& place = groupOf.try_emplace(key.join(QChar(0x1F)), -1).first->second;
        if (place < 0) {
            place = int(groups.size());
            // A column without its own order sorts by the text it shows. The order is taken from
            // the group's first holding, so it should not vary within a group.
            QStringList order;
            for (int column = 0; column < int(by.size()); ++column)
                order << (by[column].order ? by[column].order(holding) : key[column]);
            groups.push_back({std::move(order), std::move(key), {}, holding.unit});
        }
        groups[place].amount += holding.amount;
    }
    std::map<int, Decimal> totals;
    for (const Holding& holding : totalled) {
        // Unit 0 marks rows that hold nothing, such as an empty location, and these must not
        // produce a total of their own.
        if (holding.unit != 0)
            totals[holding.unit] += holding.amount;
    }
    // Parts are compared as text, column by column, so "10" comes before "9" unless padded. The
    // key breaks ties, which gives rows that differ only in unit a fixed order.
    std::ranges::sort(groups, {}, [](const Group& group) { return std::tie(group.order, group.key); });
    if (groups.empty())
        return warn("No hay existencias que cumplan la condición.");

    std::map<int, QString> symbols;
    const auto symbol = [&symbols](int unit) {
        if (unit == 0)
            return QString();
        // The lookup fills the cached entry in place, so each unit's symbol is fetched once per
        // report.
        if (!symbols.contains(unit))
            pgetsimbolo(unit, symbols[unit]);
        return symbols[unit];
    };
    GridContents grid{.title = title};
    for (const ExistenceColumn& column : by)
        grid.columns.push_back({column.heading, column.heading, chars(column.width)});
    grid.columns.push_back({"Cantidad", "Cantidad", digits(11, 2).withSign()});
    grid.columns.push_back({"Unidad", "Unidad", chars(6)});
    for (const Group& group : groups) {
        std::vector<Value>& values = grid.rows.emplace_back();
        // The key has one element more than there are columns, the unit; it is left out here and
        // shown as a symbol instead.
        for (int column = 0; column < int(by.size()); ++column)
            values.emplace_back(group.key[column]);
        values.emplace_back(group.amount);
        values.emplace_back(symbol(group.unit));
    }
    for (const auto& [unit, amount] : totals) {
        // A total row is as wide as the others: with three columns it reads "Total", two blanks,
        // the amount and the unit. Writing the first cell requires at least one column.
        std::vector<Value>& values = grid.rows.emplace_back(by.size(), Value(QString()));
        values.front() = Value(QString("Total"));
        values.emplace_back(amount);
        values.emplace_back(symbol(unit));
    }
    sendGrid(grid, destination);
}

} // namespace talmira
