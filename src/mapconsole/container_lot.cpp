/*
 * Finds the one lot that an object stands for, refusing containers where there is none or could be
 * several.
 */
#include "mapconsole/container_lot.h"

#include "forms/rules/refusal.h"

namespace talmira {

Lot firstLotIn(qint64 container)
{
    std::vector<Lot> lots;
    pgetlotes(container, lots);
    return lots.empty() ? Lot() : lots.front();
}

qint64 soleLotOf(const MapObject& object, const char* ifMultiLot, const char* ifEmpty)
{
    if (object.kind == MapKind::Lot)
        return object.code;
    // Comes before the lookup, since firstLotIn would return the first of several lots with no
    // sign of the others.
    refuseIf(isMultiLot(object), ifMultiLot);
    const qint64 lot = firstLotIn(object.code).number;
    refuseIf(lot == 0, ifEmpty);
    return lot;
}

bool isMultiLot(const MapObject& object)
{
    const auto* container = dynamic_cast<const MapContainer*>(&object);
    return container && container->multiLot;
}

} // namespace talmira
