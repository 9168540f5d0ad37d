/*
 * Converts object kinds to and from their stored letters, and links and walks the tree that the
 * children form.
 */
#include "platform/map_control/map_object.h"

namespace talmira {

QString letterOf(MapKind kind)
{
    return QChar(char(kind));
}

std::optional<MapKind> mapKindOf(QStringView letter)
{
    // The size test comes first because contains would also find an empty view or a run such as
    // "NB". A kind added to MapKind needs its letter here too, or it is not recognised.
    if (letter.size() != 1 || !QStringView(u"MNBPEUDLRGTH").contains(letter))
        return {};
    return MapKind(letter.front().toLatin1());
}

void MapObject::add(MapObjectPtr child)
{
    child->parent = code;
    children.push_back(std::move(child));
}

void MapObject::forEachDescendant(const std::function<void(MapObject&)>& visitor) const
{
    for (const MapObjectPtr& child : children) {
        visitor(*child);
        child->forEachDescendant(visitor);
    }
}

std::vector<const MapLot*> MapContainer::lots() const
{
    std::vector<const MapLot*> result;
    for (const MapObjectPtr& child : children) {
        if (const auto* lot = dynamic_cast<const MapLot*>(child.get()))
            result.push_back(lot);
    }
    return result;
}

Decimal MapContainer::contents() const
{
    Decimal total;
    // Units are not compared, so the sum has a meaning only when the lots share one.
    for (const MapLot* lot : lots())
        total += lot->quantity;
    return total;
}

std::shared_ptr<MapContainer> MapLocation::container() const
{
    // Looks at the first child only, and gives null when that is not a container.
    return children.empty() ? nullptr : std::dynamic_pointer_cast<MapContainer>(children.front());
}

} // namespace talmira
