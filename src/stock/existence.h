#pragma once

#include "values/decimal.h"

#include <QString>
#include <functional>
#include <vector>

namespace talmira {

struct Destination;

/// What an existence query asks for. Empty codes are open bounds; unit 0 keeps each lot's own unit.
struct ExistenceRequest {
    int wineryFilter = 0;
    int productFilter = 0;
    QString firstContainer;
    QString lastContainer;
    QString firstProduct;
    QString lastProduct;
    int unit = 0;
};

/// One lot's share in one container.
struct Holding {
    int winery = 0;
    QString wineryName;
    qint64 container = 0; ///< Its map object.
    QString containerCode;
    QString containerType; ///< D tank, A store, V vessel.
    qint64 leg = 0;        ///< 0 when the container stands in no leg.
    qint64 location = 0;   ///< The place it stands in, when that is a location of a leg.
    QString product;
    QString productName;
    QString productType;
    QString productSubtype;
    Decimal amount;
    int unit =
        0; ///< The unit asked for, or the lot's own where it does not convert to it; 0 for nothing held.
};

/// The lots in containers that the request lets through, each container's share as the books record it.
std::vector<Holding> holdings(const ExistenceRequest& request);

/// A column of an existence report: its heading, what it shows of a group's first holding, and, where the
/// rows are not to come in the order of that text, what puts them in order.
struct ExistenceColumn {
    QString heading;
    int width;
    std::function<QString(const Holding&)> text;
    std::function<QString(const Holding&)> order = {};
};

/// Sums the holdings by the columns given (and the unit), in their order, and sends them with a total per
/// unit of what `totalled` holds. Nothing held gives a message and no report.
void sendExistence(const QString& title, const std::vector<Holding>& held,
                   const std::vector<ExistenceColumn>& by, const Destination& destination,
                   const std::vector<Holding>& totalled);
/// The same, totalling what it lists.
inline void sendExistence(const QString& title, const std::vector<Holding>& held,
                          const std::vector<ExistenceColumn>& by, const Destination& destination)
{
    sendExistence(title, held, by, destination, held);
}

} // namespace talmira
