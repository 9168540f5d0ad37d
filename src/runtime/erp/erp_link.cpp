/*
 * Hands out a link to the ERP from the installed factory, or, while none is installed, a link that
 * fails to open, gives 0 for an exchange rate and answers notAvailable to a finished product.
 */
#include "runtime/erp/erp_link.h"

namespace talmira {

namespace {

class UnavailableErp : public ErpLink {
public:
    bool open() override { return false; }
    void close() override {}
    Decimal exchangeRate(const QString&, const QString&, QDate) override { return 0; }
    int registerFinishedProduct(const FinishedProduct&) override { return notAvailable; }
};

std::function<std::unique_ptr<ErpLink>()> installedFactory;

} // namespace

std::unique_ptr<ErpLink> createErpLink()
{
    return installedFactory ? installedFactory() : std::make_unique<UnavailableErp>();
}

void setErpLinkFactory(std::function<std::unique_ptr<ErpLink>()> factory)
{
    installedFactory = std::move(factory);
}

} // namespace talmira
