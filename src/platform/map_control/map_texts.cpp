/*
 * Words what the map shows: names, titles, quantities, tooltips and legends. mapNameOf is the base
 * for titles and tooltips, with kindName as its last resort, and wineNameOf and mapQuantityOf
 * supply the lot lines. mapToolTipOf and mapSwatch return HTML, while the other public functions
 * return plain text, which has to be escaped where it enters a tooltip.
 */
#include "platform/map_control/map_texts.h"

#include "platform/map_control/map_colors.h"
#include "values/mask.h"
#include "values/text.h"

#include <QSet>

#include <set>

namespace talmira {

namespace {

QString amount(Decimal quantity, const QString& unit)
{
    const Decimal shown = quantity.rounded(2);
    // Tested after rounding, so 11.999 becomes 12 and shows no decimals; 12.5 shows one and 12.25
    // shows two.
    const int decimals = shown == shown.truncated() ? 0 : shown == shown.truncated(1) ? 1 : 2;
    // Trimming drops the space that is left when the unit is empty.
    return (digits(18, decimals).grouped().format(shown) + ' ' + unit).trimmed();
}

QString productOf(const MapLot& lot)
{
    // The first text that is not blank wins, so a lot is never without a name.
    for (const QString* text : {&lot.productName, &lot.product, &lot.description}) {
        if (!isBlank(*text))
            return text->trimmed();
    }
    return "Sin producto";
}

QString kindName(const MapObject& object)
{
    static const std::map<MapKind, QString> names{
        {MapKind::System, "Sistema"},     {MapKind::Company, "Núcleo"}, {MapKind::Winery, "Bodega"},
        {MapKind::Leg, "Pierna"},         {MapKind::Level, "Escala"},   {MapKind::Location, "Ubicación"},
        {MapKind::Container, "Depósito"}, {MapKind::Lot, "Lote"},       {MapKind::Press, "Prensa"},
        {MapKind::Group, "Grupo"},        {MapKind::Label, "Etiqueta"}, {MapKind::ViewLabel, "Etiqueta"}};
    const auto* container = dynamic_cast<const MapContainer*>(&object);
    // A tank falls through to the name of its kind, "Depósito".
    if (container && container->type != MapContainerType::Tank)
        return container->type == MapContainerType::Store ? "Almacén" : "Vasija";
    // at() throws for a kind that is not in the table, so a new MapKind needs an entry there.
    return names.at(object.kind);
}

QString lotLine(const MapLot& lot)
{
    return mapSwatch({wineColorOf(lot), wineNameOf(lot) + " · " + mapQuantityOf(lot)});
}

QStringList containerLines(const MapContainer& container)
{
    // With 15 lots the list has 12 lines and then "y 3 más".
    constexpr int mostLots = 12;
    QStringList lines;
    const auto lots = container.lots();
    for (int index = 0; index < std::min(int(lots.size()), mostLots); ++index)
        lines << lotLine(*lots[index]);
    if (lots.size() > mostLots)
        lines << QString("y %1 más").arg(lots.size() - mostLots);
    if (lots.empty())
        lines << "Sin contenido";
    if (container.capacity > 0)
        lines << "Capacidad: " + amount(container.capacity, container.unit).toHtmlEscaped();
    return lines;
}

// The lines go into the tooltip as HTML without further treatment, so free text has to be escaped
// here.
QStringList detailLines(const MapObject& object)
{
    if (const auto* container = dynamic_cast<const MapContainer*>(&object))
        return containerLines(*container);
    if (const auto* lot = dynamic_cast<const MapLot*>(&object))
        return {lotLine(*lot)};
    if (object.kind == MapKind::Leg || object.kind == MapKind::Level)
        return {"Ubicaciones ocupadas: " + mapOccupancyOf(object)};
    if (object.kind == MapKind::Location)
        return {object.children.empty() ? "Libre" : mapNameOf(*object.children.front()).toHtmlEscaped()};
    // Without a description the tip already serves as the name, and the line would repeat the
    // heading.
    if (!isBlank(object.tip) && object.tip.trimmed() != mapNameOf(object))
        return {object.tip.toHtmlEscaped()};
    return {};
}

/// Thousands of lots stand on a winery's map, and most of them hold the product of the lot before.
struct ProductsSeen {
    std::vector<MapReference> references;
    QSet<QString> products;
    QString last;

    void take(const MapObject& object)
    {
        for (const MapObjectPtr& child : object.children) {
            // The kind is compared first, which spares the costlier cast for objects that are not
            // lots.
            const auto* lot =
                child->kind == MapKind::Lot ? dynamic_cast<const MapLot*>(child.get()) : nullptr;
            // For products A, A, B, A the set is searched three times, not four, and A and B are
            // listed once each. The first lot of a product gives the entry its colour and text.
            if (lot && lot->product != last) {
                last = lot->product;
                if (!products.contains(last)) {
                    products.insert(last);
                    references.push_back({wineColorOf(*lot), productOf(*lot)});
                }
            }
            take(*child);
        }
    }
};

std::vector<MapReference> productsOf(const MapObject& map)
{
    ProductsSeen seen;
    seen.take(map);
    std::ranges::sort(seen.references, {}, [](const MapReference& entry) { return nameSortKey(entry.text); });
    // A member of a local is not moved by itself on return; without std::move the list would be
    // copied.
    return std::move(seen.references);
}

std::vector<MapReference> setsOf(const MapObject& leg)
{
    std::set<qint64> sets;
    leg.forEachDescendant([&](const MapObject& object) { sets.insert(object.permanentSet); });
    // Objects outside any set put 0 in. The std::set has already removed duplicates and sorted the
    // numbers, which fixes the order of the legend.
    sets.erase(0);
    std::vector<MapReference> references;
    for (const qint64 set : sets)
        references.push_back({permanentSetColor(set), QString("Conjunto permanente %1").arg(set)});
    return references;
}

} // namespace

QString mapNameOf(const MapObject& object)
{
    if (const auto* lot = dynamic_cast<const MapLot*>(&object))
        return isBlank(lot->reference) ? QString::number(lot->code) : lot->reference.trimmed();
    // Containers and locations go by their tip first, the rest by their description. The list
    // below names one of the two twice, which changes nothing, as a text that was blank is blank
    // again.
    const bool byTip = object.kind == MapKind::Container || object.kind == MapKind::Location;
    for (const QString* text :
         {byTip ? &object.tip : &object.description, &object.description, &object.tip}) {
        if (!isBlank(*text))
            return text->trimmed();
    }
    // Level 2, position 15 gives "E2 15".
    if (object.kind == MapKind::Location)
        return QString("E%1 %2").arg(object.y).arg(object.x);
    if (object.kind == MapKind::Company)
        return QString("Núcleo %1").arg(object.code / 1'000'000'000);
    // The division drops the last four digits and the remainder keeps the three before them:
    // 2'001'070'000 gives 200'107 and then "Pierna 107".
    if (object.kind == MapKind::Leg)
        return QString("Pierna %1").arg(object.code / 10'000 % 1000);
    return kindName(object);
}

QString mapTitleOf(const MapObject& map)
{
    const QString name = mapNameOf(map);
    if (map.view() == MapViews::Normal)
        return name;
    // On a map other than a leg, any view but the normal one gets the groups title.
    if (map.kind != MapKind::Leg)
        return name + " · Grupos";
    return name + (map.view() == MapViews::Locations ? " · Ubicaciones" : " · Conjuntos permanentes");
}

QString wineNameOf(const MapLot& lot)
{
    return lot.vintage > 0 ? productOf(lot) + ' ' + QString::number(lot.vintage) : productOf(lot);
}

QString mapQuantityOf(const MapObject& object)
{
    if (const auto* lot = dynamic_cast<const MapLot*>(&object))
        return amount(lot->quantity, lot->unit);
    const auto* container = dynamic_cast<const MapContainer*>(&object);
    const auto lots = container ? container->lots() : std::vector<const MapLot*>();
    if (lots.empty())
        return {};
    // contents() adds without looking at units, so mixed lots are counted instead, as in "3
    // lotes".
    if (std::ranges::any_of(lots, [&](const MapLot* lot) { return lot->unit != lots.front()->unit; }))
        return QString("%1 lotes").arg(lots.size());
    return amount(container->contents(), lots.front()->unit);
}

QString mapOccupancyOf(const MapObject& object)
{
    int locations = 0;
    int taken = 0;
    // Not into the containers: their lots, which a large leg has by the hundred, count for nothing here.
    const auto count = [&](const auto& self, const MapObject& parent) -> void {
        for (const MapObjectPtr& member : parent.children) {
            locations += member->kind == MapKind::Location;
            taken += member->kind == MapKind::Container;
            if (member->kind != MapKind::Container)
                self(self, *member);
        }
    };
    count(count, object);
    return QString("%1 de %2").arg(taken).arg(locations);
}

QString mapToolTipOf(const MapObject& object)
{
    const QString name = mapNameOf(object);
    const QString kind = kindName(object);
    // Keeps a name such as "Pierna 107" from becoming "Pierna Pierna 107".
    const QString heading = name.startsWith(kind, Qt::CaseInsensitive) ? name : kind + ' ' + name;
    const QStringList lines = QStringList{"<b>" + heading.toHtmlEscaped() + "</b>"} + detailLines(object);
    return "<p style='white-space:pre'>" + lines.join("<br>") + "</p>";
}

std::vector<MapReference> mapLegendOf(const MapObject& map)
{
    // References given with the map win over those made for its view.
    if (!map.references.empty())
        return map.references;
    if (map.kind == MapKind::Leg && map.view() == MapViews::Locations)
        return {{MapInk::oak, "Ocupada"}, {MapInk::outline, "Libre"}};
    if (map.kind == MapKind::Leg && map.view() == MapViews::PermanentSets)
        return setsOf(map);
    return productsOf(map);
}

QString mapSwatch(const MapReference& reference)
{
    // Escaping comes before the spaces are replaced, or the ampersand of each "&nbsp;" would be
    // escaped as well. Both values go in one arg call, so a "%1" within the text stays as it is.
    return QString("<span style='color:%1'>●</span>&nbsp;%2")
        .arg(reference.color.name(), reference.text.toHtmlEscaped().replace(' ', "&nbsp;"));
}

} // namespace talmira
