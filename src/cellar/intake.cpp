/*
 * Takes wine into a container. The product and unit are settled first, then the container is
 * locked, and only then is it searched for a lot of the same company, vintage and product to join.
 */
#include "cellar/books.h"
#include "database/tables/products.h"
#include "runtime/session/login_globals.h"

namespace talmira {

namespace {

int baseOf(int code)
{
    const auto unit = findUnit(code);
    if (!unit)
        throw CellarRefusal(ErrorCode::UnitsDoNotConvert, "Debe indicar la unidad de medida.");
    // A unit that does not convert to its base stays as the new lot's own unit.
    return converted({1, code}, unit->base) ? unit->base : code;
}

} // namespace

qint64 enterLot(const LotEntry& entry)
{
    Booking booking;
    const auto product = find(PRODUCTO, {entry.product});
    if (!product || entry.product.trimmed().isEmpty())
        throw CellarRefusal(ErrorCode::UnknownProduct,
                            QString("No existe el producto \"%1\".").arg(entry.product));
    // An entry without a unit is read in the product's unit.
    const Quantity quantity{entry.quantity.amount,
                            entry.quantity.unit ? entry.quantity.unit : (*product)[PRODUCTO.Cod_medida]};
    const Container container = lockContainer(entry.container);
    const Elaboration elaboration{container.company, entry.vintage, (*product)[PRODUCTO.ElabNro]};

    auto lot = lotToJoin(container, elaboration);
    if (!lot)
        lot = createLot(elaboration, baseOf(quantity.unit), entry.date);
    pour(*lot, lotAmount(quantity, lot->quantity.unit), container,
         {StockEntry::intake, entry.date, "ENTRADA"});
    booking.keep();
    return lot->number;
}

} // namespace talmira
