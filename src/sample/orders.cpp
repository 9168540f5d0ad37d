/*
 * Creates sample work orders in the winery's existing tanks: one finished, one in progress, one
 * programmed and one draft. The lines are prepared first, and addOrder() then creates the order,
 * adds them and takes it through the steps that its status needs. An error code from any of these
 * steps becomes an exception, so a failure ends the whole run.
 */
#include "database/tables/orders.h"
#include "database/tables/cellar.h"
#include "orders/programs.h"
#include "sample/parts.h"

namespace talmira {

namespace {

constexpr int gramsPerHectolitre = 5;

// Work waiting for an order: addLine() needs the order's key, which exists only after
// createOrder().
struct Line {
    QString operation;
    LineWork work;
};

void require(int error)
{
    if (error)
        throw std::runtime_error("No se pudo crear una orden de ejemplo: error " + std::to_string(error));
}

/// An order of the first winery for the morning of a day, counted from today, and taken to a status.
OrderKey addOrder(const QString& description, int day, int status, const std::vector<Line>& lines,
                  const QString& notes = {})
{
    const QDate date = today().addDays(day);
    const DateTime end(date, QTime(12, 0));
    OrderKey order;
    require(createOrder({.urgency = status == OrderStatus::Programmed ? 0 : 9,
                         .description = description,
                         .plannedStart = DateTime(date, QTime(8, 0)),
                         .plannedEnd = end,
                         .winery = 1,
                         .notes = notes},
                        order));
    for (const auto& [operation, work] : lines)
        require(addLine(order, operation, work));

    OrderDiagnostics diagnostics;
    // A draft stops here. Every other status goes through programming first, and a programmed
    // order needs nothing more, so its error stays 0 for the last check.
    int error = status == OrderStatus::Draft ? 0 : programmeOrder(order, diagnostics);
    require(error);
    if (status == OrderStatus::InProgress)
        pcumplelinea({order, 1}, end, LineFulfilment::Alone, error);
    else if (status == OrderStatus::Finished)
        error = fulfilOrder(order, end);
    require(error);
    return order;
}

std::vector<qint64> containersOf(qint64 winery, ContainerType type, bool withWine)
{
    std::vector<qint64> containers = containersIn(winery);
    std::erase_if(containers, [&](qint64 container) {
        const QString stored = from(OBJETOS)
                                   .join(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
                                   .where(OBJETOS.ObjCod == container)
                                   .value(DEPOSITO.PileTipo);
        // Drops containers of another type, empty ones when wine is wanted, and those with lots
        // when it is not. The rest keep their order.
        return stored != QChar(char(type)) || lotsIn(container).empty() == withWine;
    });
    return containers;
}

Line racking(const QString& operation, qint64 origin, qint64 destination, Decimal litres)
{
    // The quantity takes its unit from what the origin holds when the line is prepared.
    return {operation,
            {.origin = origin, .destination = destination, .quantity = {litres, contentsOf(origin).unit}}};
}

Line correction(const QString& operation, qint64 container, Decimal dose)
{
    // No origin is given: the dose applies to the wine in the destination.
    return {operation, {.destination = container, .quantity = {dose, gramsPerHectolitre}}};
}

} // namespace

void addSampleOrders()
{
    storeSample({RAZRES.ResNro, RAZRES.ResDes}, {{1, "Orden de trabajo"},
                                                 {2, "Venta comprometida"},
                                                 {3, "Embotellado"},
                                                 {4, "Pendiente de análisis"}});

    // The number 1 is also the winery that addOrder() uses; here it is turned into the object code
    // by which containers are looked up.
    const qint64 winery = from(BODEGAS).where(BODEGAS.bodeNro == 1).value(BODEGAS.ObjCod);
    // These lists are read before any order exists and are not refreshed, so the first order and
    // the draft both move wine from full[0] to empty[0].
    const auto full = containersOf(winery, ContainerType::Tank, true);
    const auto empty = containersOf(winery, ContainerType::Tank, false);
    const auto barrels = containersOf(winery, ContainerType::Vessel, true);
    // The orders below use the first two tanks of each list. With fewer, the reasons stored above
    // remain but no order is made.
    if (full.size() < 2 || empty.size() < 2)
        return;

    addOrder("DESBORRE DE PRIMAVERA", -7, OrderStatus::Finished, {racking("DESBOR", full[0], empty[0], 500)});
    addOrder("SULFITADO MENSUAL", -1, OrderStatus::InProgress,
             {correction("SULFIT", full[0], 3), correction("SULFIT", full[1], 2.5_d)});
    // The transfer comes before the correction, because empty[1] has no wine until then.
    addOrder("TRASIEGO PARA CLARIFICAR", 0, OrderStatus::Programmed,
             {racking("MOVLOT", full[1], empty[1], 800), correction("CLARIF", empty[1], 40)});

    std::vector<Line> lines = {racking("MOVLOT", full[0], empty[0], 300), correction("SULFIT", empty[0], 2)};
    for (const qint64 leg :
         from(OBJETOS).where(OBJETOS.objPadre == winery && OBJETOS.objTipo == "P").values(OBJETOS.ObjCod)) {
        // The first place with a free location takes one barrel, and the search ends. Without a
        // barrel or a free location, the draft simply goes without this line.
        if (const auto free = freeLocationsIn(leg); !free.empty() && !barrels.empty()) {
            lines.push_back({"MOVVAS", {.origin = barrels.front(), .destination = free.front()}});
            break;
        }
    }
    const OrderKey draft = addOrder("RELLENO Y ORDEN DE BARRICAS", 3, OrderStatus::Draft, lines,
                                    "Usar la bomba chica y purgar las mangueras con nitrógeno.");
    // Both tasks refer to the draft by its key, so they can be stored only after it.
    storeSample({TFAENAS.trabNro, TFAENAS.trabSNro, TFAENAS.trabFaena},
                {{draft.number, draft.sub, "LAVADO"}, {draft.number, draft.sub, "REMONT"}});
}

} // namespace talmira
