#pragma once

#include "values/decimal.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <memory>
#include <vector>

namespace talmira {

/// The kinds of object on a map, by their stored letter.
enum class MapKind : char {
    System = 'M',
    Company = 'N',
    Winery = 'B',
    Leg = 'P',
    Level = 'E',
    Location = 'U',
    Container = 'D',
    Lot = 'L',
    Press = 'R',
    Group = 'G',
    Label = 'T',
    ViewLabel = 'H', ///< A label of a view other than the normal one.
};

QString letterOf(MapKind kind);
std::optional<MapKind> mapKindOf(QStringView letter);

/// What identifies an object. The code alone does not: a lot's number can equal a tank's code.
struct MapKey {
    MapKind kind;
    qint64 code;

    friend auto operator<=>(const MapKey&, const MapKey&) = default;
};

/// The stored shape codes. Any other code is drawn as `Own`; lots and locations always are.
struct MapShape {
    static constexpr int Own = 1; ///< The drawing of the object's kind.
    static constexpr int Round = 2;
    static constexpr int Box = 3;
};

/// The view numbers that a map carries in its tag.
struct MapViews {
    static constexpr int Normal = 0;
    static constexpr int Groups = 1;        ///< Of any map but a leg: all but groups and labels fade.
    static constexpr int Locations = 1;     ///< Of a leg: the locations in place of their barrels.
    static constexpr int PermanentSets = 2; ///< Of a leg: the members of a set are ringed in its colour.
};

/// A picture that an object shows in place of its drawing.
struct MapPicture {
    int number = 0;
    QImage image;
};

/// One entry of a map's legend.
struct MapReference {
    QColor color;
    QString text;
};

class MapObject;
using MapObjectPtr = std::shared_ptr<MapObject>;
using MapObjectList = std::vector<MapObjectPtr>;

/// An object of the winery's tree. A map is such an object with its `children`. Objects are plain data: after
/// changing one that is on show, call `MapControl::refresh`.
class MapObject {
public:
    MapObject(MapKind kind, qint64 code) : kind(kind), code(code) {}
    virtual ~MapObject() = default;

    MapKey key() const { return {kind, code}; }
    /// The view number of a map.
    int view() const { return tag.toInt(); }
    /// Appends a child and becomes its parent.
    void add(MapObjectPtr child);
    /// Calls `visitor` with every object beneath this one, parents first.
    void forEachDescendant(const std::function<void(MapObject&)>& visitor) const;

    const MapKind kind;
    const qint64 code;
    qint64 parent = 0;
    int company = 0;

    QString description; ///< The name under a company, winery, leg, press or group; the text of a label.
    QString tip;         ///< A short text: a container's own code.
    QString tag;
    QString product; ///< A product code.
    QString state;

    /// In map units; see map_geometry.h. A size of 0 is drawn at the kind's default.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int shape = MapShape::Own;
    QColor color; ///< Without one, a lot takes a colour from its product code.
    std::shared_ptr<const MapPicture> picture;

    qint64 permanentSet = 0; ///< The set that a location belongs to.
    /// The legend of a map. Left empty, it is made from what the map shows.
    std::vector<MapReference> references;
    MapObjectList children;
};

/// Wine in a container. Its code is the lot number, its parent the container.
class MapLot : public MapObject {
public:
    explicit MapLot(qint64 number) : MapObject(MapKind::Lot, number), internalNumber(number) {}

    qint64 internalNumber;
    QString reference;
    QString productName; ///< Shown in place of the product code.
    int vintage = 0;
    Decimal quantity;
    QString unit = QStringLiteral("l"); ///< A literal, which allocates nothing: lots come by the thousand.
};

enum class MapContainerType : char { Tank = 'D', Store = 'A', Vessel = 'V' };

/// A tank, store or vessel. Its children are its lots.
class MapContainer : public MapObject {
public:
    /// The side given to a container that has no size. Such a container too is drawn at the default size.
    static constexpr int unsized = 10;

    explicit MapContainer(qint64 code) : MapObject(MapKind::Container, code) {}

    std::vector<const MapLot*> lots() const;
    Decimal contents() const;

    MapContainerType type = MapContainerType::Tank;
    bool multiLot = false;
    Decimal capacity; ///< 0 when it is not known.
    /// Of the capacity. The level is true when the lots are given in it too.
    QString unit = QStringLiteral("l");
};

/// A place in a leg: `x` is its position, `y` its level, and its child the container that stands there.
class MapLocation : public MapObject {
public:
    explicit MapLocation(qint64 code) : MapObject(MapKind::Location, code) {}

    std::shared_ptr<MapContainer> container() const;
};

} // namespace talmira
