/*
 * Creates one work order in each of four statuses, from draft to finished, and offers the lookup
 * of a container by code that other areas share. addOrder creates the order, adds its lines and
 * only then takes it to its status; racking, correction and transfer build the lines. The
 * containers and operations they name have to be stored before.
 */
#include "database/tables/orders.h"
#include "database/tables/cellar.h"
#include "orders/programs.h"
#include "sample_winery/parts.h"

namespace talmira {

namespace {

constexpr int litres = 1;
// The unit code of g/hl, not a dose.
constexpr int gramsPerHectolitre = 5;

struct Line {
    QString operation;
    LineWork work;
};

// Turns an error code other than zero into an exception, so the filling stops at the first order
// that fails.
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
    // The lines need the key that createOrder has just filled in, and go in before the order is
    // programmed.
    for (const auto& [operation, work] : lines)
        require(addLine(order, operation, work));

    OrderDiagnostics diagnostics;
    // A draft stops here. The other statuses all pass through programming first, and its error is
    // checked before going further.
    int error = status == OrderStatus::Draft ? 0 : programmeOrder(order, diagnostics);
    require(error);
    if (status == OrderStatus::InProgress)
        pcumplelinea({order, 1}, end, LineFulfilment::Alone, error);
    else if (status == OrderStatus::Finished)
        error = fulfilOrder(order, end);
    require(error);
    return order;
}

Row containerCalled(const QString& code)
{
    return from(OBJETOS)
        .join(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
        .where(DEPOSITO.PileCod == code)
        .first()
        .value();
}

Line racking(const QString& operation, const QString& origin, const QString& destination, Decimal amount)
{
    return {operation,
            {.origin = sampleContainer(origin),
             .destination = sampleContainer(destination),
             .quantity = {amount, litres}}};
}

// The quantity is a dose, not a total: 3 g/hl on the 16,000 litres of TK06, or 160 hl, comes to
// 480 grams.
Line correction(const QString& operation, const QString& container, Decimal dose)
{
    return {operation, {.destination = sampleContainer(container), .quantity = {dose, gramsPerHectolitre}}};
}

/// To the first location of another level of its leg.
Line transfer(const QString& barrel, int level)
{
    // The parent of a barrel is its location, and the leg is worked out from that.
    const qint64 leg = mapcode::legOf(containerCalled(barrel)[OBJETOS.objPadre]);
    return {"MOVVAS", {.origin = sampleContainer(barrel), .destination = mapcode::ofLocation(leg, level, 1)}};
}

} // namespace

qint64 sampleContainer(const QString& code)
{
    return containerCalled(code)[OBJETOS.ObjCod];
}

void addSampleOrders()
{
    storeSample({RAZRES.ResNro, RAZRES.ResDes}, {{1, "Orden de trabajo"},
                                                 {2, "Venta comprometida"},
                                                 {3, "Embotellado"},
                                                 {4, "Pendiente de análisis"}});

    addOrder("DESBORRE DEL MERLOT", -7, OrderStatus::Finished, {racking("DESBOR", "TK03", "TK04", 1200)});
    addOrder("SULFITADO DE BLANCOS", -1, OrderStatus::InProgress,
             {correction("SULFIT", "TK06", 3), correction("SULFIT", "TK08", 2.5_d)});
    // The order of the lines matters: TK05 is empty until the 12,000 litres of TK02 reach it, and
    // only then is there wine to clarify.
    addOrder("TRASIEGO PARA CLARIFICAR", 0, OrderStatus::Programmed,
             {racking("MOVLOT", "TK02", "TK05", 12'000), correction("CLARIF", "TK05", 40)});
    // B110 is the empty barrel of level 1 and takes its full 225 litres; B119 is the empty one of
    // level 2 and moves to level 3, which the cellar leaves free. The key is kept to attach a task
    // below.
    const OrderKey draft = addOrder(
        "LLENADO DE BARRICAS", 0, OrderStatus::Draft,
        {racking("MOVLOT", "TK01", "B110", 225), correction("SULFIT", "B110", 2), transfer("B119", 3)},
        "Usar la bomba chica y purgar las mangueras con nitrógeno.");
    storeSample({TFAENAS.trabNro, TFAENAS.trabSNro, TFAENAS.trabFaena},
                {{draft.number, draft.sub, "REMONT"}});
}

} // namespace talmira
