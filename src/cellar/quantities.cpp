/*
 * Turns wine quantities into text and from one unit into another. Everything rests on converted(),
 * which returns nothing when no conversion is possible; amountIn() makes that a refusal, and
 * lotAmount() further requires a positive result at the precision of a lot.
 */
#include "cellar/books.h"
#include "database/tables/cellar.h"
#include "runtime/session/login_globals.h"
#include "runtime/session/unit_conversion.h"

namespace talmira {

namespace {

QString symbolOf(int code)
{
    const auto unit = findUnit(code);
    return unit ? unit->symbol : QString();
}

} // namespace

QString quantityText(const Quantity& quantity)
{
    int decimals = 0;
    // Finds the fewest decimals that lose nothing against four: 225 shows none, 2.5 shows one. The
    // fourth pass ends it at the latest.
    while (quantity.amount.rounded(decimals) != quantity.amount.rounded(4))
        ++decimals;
    return (digits(18, decimals).grouped().format(quantity.amount) + u' ' + symbolOf(quantity.unit))
        .trimmed();
}

std::optional<Decimal> converted(const Quantity& quantity, int unit)
{
    // Unit 0 counts as already being in the wanted unit.
    if (quantity.unit == 0 || quantity.unit == unit)
        return quantity.amount;
    Quantity result;
    pconvertir(quantity.amount, quantity.unit, unit, result.amount, result.unit);
    return result.unit == unit ? std::optional(result.amount) : std::nullopt;
}

Decimal amountIn(const Quantity& quantity, int unit)
{
    if (const auto amount = converted(quantity, unit))
        return *amount;
    throw CellarRefusal(
        ErrorCode::UnitsDoNotConvert,
        QString("No se puede expresar %1 en %2.").arg(quantityText(quantity), symbolOf(unit)));
}

Decimal lotAmount(const Quantity& quantity, int unit)
{
    // Rounding comes before the check, so an amount that rounds to zero is refused too.
    const Decimal amount = amountIn(quantity, unit).rounded(LOTES.LoteCant.mask().decimals);
    if (amount <= 0)
        throw CellarRefusal(ErrorCode::WrongQuantity, "La cantidad debe ser mayor que cero.");
    return amount;
}

std::optional<Decimal> inUnit(const Quantity& quantity, int unit)
{
    return converted(quantity, unit);
}

} // namespace talmira
