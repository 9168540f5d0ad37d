/*
 * Answers questions about map objects and lots by filling the caller's reference parameters, with
 * no change to the database. The simple look-ups read a column or pass the code on to kindOf,
 * placeName, wineryHolding or lotsIn. The status-bar texts are built on these, and prefubic builds
 * its line on that of prefdepo.
 */
#include "cellar/objects.h"
#include "database/tables/products.h"

#include <set>

namespace talmira {

namespace {

QString lotText(const Lot& lot)
{
    const QString product =
        from(PRODUCTO).where(PRODUCTO.ElabNro == lot.elaboration.product).value(PRODUCTO.ElabNom);
    return QString("%1 %2, %3").arg(product).arg(lot.elaboration.vintage).arg(quantityText(lot.quantity));
}

} // namespace

void pgettipo(qint64 object, QChar& kind)
{
    // Padding to one character keeps the index valid when the kind comes back empty; the caller
    // then gets a blank.
    kind = padded(kindOf(object), 1)[0];
}

void pgetbdat(qint64 object, int& winery, QString& name, QString& shortName)
{
    // Code 0 is excluded so that a winery row without a map object cannot answer for it. Without a
    // match the empty row still sets all three outputs, so no earlier value of the caller's
    // survives.
    const Row row =
        from(BODEGAS).where(BODEGAS.ObjCod == object && BODEGAS.ObjCod != 0).first().value_or(Row(BODEGAS));
    winery = row[BODEGAS.bodeNro];
    name = row[BODEGAS.bodeNom];
    shortName = row[BODEGAS.bodeAbrv];
}

void pgetbnro(qint64 object, int& winery)
{
    QString name, shortName;
    pgetbdat(object, winery, name, shortName);
}

void pgetbodega(qint64 map, qint64& winery)
{
    winery = wineryHolding(map);
}

void pgetobjalt(qint64 container, QString& code)
{
    code = from(OBJETOS).where(OBJETOS.ObjCod == container).value(OBJETOS.ObjAlt);
}

void pgetobjdesx(qint64 object, QString& description)
{
    description = placeName(object);
}

void pgetlotes(qint64 container, std::vector<Lot>& lots)
{
    lots = lotsIn(container);
}

void preconocerango(const std::vector<qint64>& locations, qint64& level, int& first, int& last)
{
    level = first = last = 0;
    // The set sorts the codes and drops duplicates, so the order and repetition of the locations
    // do not matter.
    const std::set<qint64> codes(locations.begin(), locations.end());
    if (codes.empty())
        return;
    const qint64 lowest = *codes.begin();
    const qint64 highest = *codes.rbegin();
    // Distinct codes are unbroken exactly when their span equals their count. 1010031012 to
    // 1010031014 with three codes gives 3 == 3, hence level 1010031000, first 12 and last 14;
    // without the middle one, 3 != 2 leaves all outputs at 0.
    if (highest - lowest + 1 == qint64(codes.size()) && kindOf(lowest) == u"U"
        && mapcode::levelOf(lowest) == mapcode::levelOf(highest)) {
        level = mapcode::levelOf(lowest);
        first = mapcode::position(lowest);
        last = mapcode::position(highest);
    }
}

void preflote(qint64 number, QString& text)
{
    const auto lot = findLot(number);
    text = lot ? QString("Lote %1: %2").arg(number).arg(lotText(*lot)) : QString();
}

void prefdepo(qint64 container, QString& text)
{
    const auto lots = lotsIn(container);
    text = placeName(container) + ": "
           + (lots.empty()       ? "vacío"
              : lots.size() == 1 ? lotText(lots.front())
                                 : QString("%1 lotes").arg(lots.size()));
}

void prefpierna(qint64 leg, QString& text)
{
    text = QString("%1: %2 vasijas, %3 ubicaciones libres")
               .arg(placeName(leg))
               .arg(containersIn(leg).size())
               .arg(freeLocationsIn(leg).size());
}

void prefubic(qint64 location, QString& text)
{
    const auto vessels = containersIn(location);
    // The output doubles as working space: prefdepo puts the container's line in it, and the next
    // statement puts the location's name in front.
    if (!vessels.empty())
        prefdepo(vessels.front(), text);
    text = placeName(location) + (vessels.empty() ? ": libre" : " - " + text);
}

} // namespace talmira
