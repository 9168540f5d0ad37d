/*
 * Holds at most one open link in a file-level pointer, which is null while closed; registering a
 * product uses a separate link instead.
 */
#include "runtime/erp/erp.h"

#include <utility>

namespace talmira {

namespace {

std::unique_ptr<ErpLink> openLink;

} // namespace

int xTessOpen()
{
    xTessClose();
    auto link = createErpLink();
    if (!link->open())
        return ErpLink::notAvailable;
    // Stored only after opening succeeds, so a failed attempt leaves the state closed.
    openLink = std::move(link);
    return 0;
}

void xTessClose()
{
    if (const auto link = std::exchange(openLink, nullptr))
        link->close();
}

bool xTessAlive()
{
    return openLink != nullptr;
}

Decimal xGetCotizacion(const QString& currency, const QString& rateType, QDate date)
{
    return openLink ? openLink->exchangeRate(currency, rateType, date) : 0;
}

int AltaProductoTerm(const FinishedProduct& product)
{
    return createErpLink()->registerFinishedProduct(product);
}

} // namespace talmira
