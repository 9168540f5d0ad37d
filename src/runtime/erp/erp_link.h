#pragma once

#include "values/decimal.h"

#include <QDate>

#include <functional>
#include <memory>

namespace talmira {

struct FinishedProduct {
    QString warehouse;
    QString product;
    QString description;
    QString lot;
    QDate lotDate;
    Decimal unitCost;
    Decimal units;
};

/// What the program asks of the ERP, Tessary. The only version here answers "not available".
class ErpLink {
public:
    static constexpr int notAvailable = -1;

    virtual ~ErpLink() = default;

    /// Whether the connection could be opened.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual Decimal exchangeRate(const QString& currency, const QString& rateType, QDate date) = 0;
    /// Enters the product in stock and gives an error code, 0 for success. It needs no open connection.
    virtual int registerFinishedProduct(const FinishedProduct& product) = 0;
};

std::unique_ptr<ErpLink> createErpLink();
/// Installs another version of the link; an empty function brings ours back.
void setErpLinkFactory(std::function<std::unique_ptr<ErpLink>()> factory);

} // namespace talmira
