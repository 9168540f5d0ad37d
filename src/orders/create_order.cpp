/*
 * Creates the header row of an order, either a main order with numbers of its own or a sub-order
 * hung from a line of its parent. createOrder drafts the row, has one of the two numbering
 * functions complete it, inserts it and hands back its key. pcrearorden does the same as a
 * transaction of its own and turns a database failure into a recorded error.
 */
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "forms/next_free_number.h"
#include "orders/order_records.h"
#include "runtime/session/session.h"

namespace talmira {

namespace {

const DaxProgram self("PcrearOrden", "Crea una orden de trabajo");

Row draftHeader(const NewOrder& order)
{
    // The order numbers and the campaign are not set here; the row is incomplete until
    // numberMainOrder or numberSubOrder has run.
    return Row(TRABAJOS, {{TRABAJOS.trabStat, OrderStatus::Draft},
                          {TRABAJOS.trabUrg, order.urgency},
                          {TRABAJOS.trabDes, order.description},
                          {TRABAJOS.trabObs, order.notes},
                          {TRABAJOS.trabFHIniP, order.plannedStart},
                          {TRABAJOS.trabFHFinP, order.plannedEnd},
                          {TRABAJOS.trabClas, QString(QLatin1Char(char(order.orderClass)))},
                          {TRABAJOS.trabTipo, QString(QLatin1Char(char(order.type)))},
                          {TRABAJOS.trabBode, order.winery},
                          {TRABAJOS.trabCTM,
                           from(BODEGAS).where(BODEGAS.bodeNro == order.winery).value(BODEGAS.bodeCTM)},
                          {TRABAJOS.trabCreaUs, currentUser()},
                          {TRABAJOS.trabModiUs, currentUser()},
                          {TRABAJOS.trabFHCrea, now()}});
}

int numberMainOrder(Row& header, const NewOrder& order)
{
    // The campaign is worked out and checked before any number is drawn, so an order refused for
    // its date uses none up.
    int campaign = 0;
    pgetcamp(order.plannedStart.isEmpty() ? today() : order.plannedStart.date(), campaign);
    // A start late in 9999 would belong to the campaign of 10000, which no campaign column holds.
    if (!TRABAJOS.trabCamp.mask().fits(campaign))
        return recordError(
            ErrorCode::OrderNotCreated, self,
            QString("La fecha de inicio prevista cae en la campaña %1, que no existe.").arg(campaign));

    // A number that an order already bears is skipped: if the numerator gives 120 and TRABAJOS has
    // a 120, another is drawn.
    do
        header.set(TRABAJOS.trabNro, nextNumber(Numerator::Order));
    while (from(TRABAJOS).where(TRABAJOS.trabNro == header[TRABAJOS.trabNro]).exists());
    qint64 shown = 0;
    psumcanu(order.orderClass == OrderClass::Field ? Numerator::FieldOrder : Numerator::WineryOrder, campaign,
             shown);
    header.set(TRABAJOS.trabCamp, campaign).set(TRABAJOS.trabAbrv, shown);
    return 0;
}

/// A sub-order shares the numbers and the campaign of its parent, and its winery unless it names one.
int numberSubOrder(Row& header, LineKey parent)
{
    // The lock comes first because the free sub-number is found by reading: two stations reading
    // at once could settle on the same one.
    lockFamily(parent.order.number);
    const auto above = findOrder(parent.order);
    if (!above)
        return recordError(ErrorCode::OrderNotFound, self, orderContext(parent.order));
    header
        .set(TRABAJOS.trabSNro,
             nextFreeNumber(TRABAJOS.trabSNro, {}, TRABAJOS.trabNro == parent.order.number))
        .set(TRABAJOS.trabSPadr, parent.order.sub)
        .set(TRABAJOS.trabLPadr, parent.line);

    // A winery of 0 means that none was named. trabCTM then has to come from the parent along with
    // the winery, since draftHeader looked it up for winery 0.
    std::vector<Term> inherited = {TRABAJOS.trabNro, TRABAJOS.trabAbrv, TRABAJOS.trabCamp};
    if (header[TRABAJOS.trabBode] == 0)
        inherited.insert(inherited.end(), {TRABAJOS.trabBode, TRABAJOS.trabCTM});
    for (const Term& column : inherited)
        header.setValue(column, above->value(column));
    return 0;
}

} // namespace

int createOrder(const NewOrder& order, OrderKey& created)
{
    // Cleared at the start, so that a refusal does not leave the caller with the key of an earlier
    // order.
    created = {};
    return allOrNothing([&] {
        Row header = draftHeader(order);
        if (const int error = order.parent.order.number == 0 ? numberMainOrder(header, order)
                                                             : numberSubOrder(header, order.parent))
            return error;
        insert(TRABAJOS, header);
        created = {header[TRABAJOS.trabNro], header[TRABAJOS.trabSNro]};
        return 0;
    });
}

void pcrearorden(const NewOrder& order, OrderKey& created)
{
    try {
        commitOrRollBack([&] { return createOrder(order, created); });
    } catch (const DatabaseError& failure) {
        // The key may already be set when the commit fails, so it is cleared again; this function
        // has no error parameter, and the key is what its caller gets back.
        created = {};
        recordError(ErrorCode::OrderNotCreated, self, failure.what());
    }
}

} // namespace talmira
