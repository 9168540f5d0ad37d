/*
 * Reads units of measure from MEDIDA and derives narrower lists from them. The compatible list and
 * the choices are both built on pgetunidades, whose order by code they keep. reloadUnits stores a
 * fresh full list through globales, while pgetsimbolo looks a single unit up with findUnit.
 */
#include "database/tables/products.h"
#include "products/programs.h"

namespace talmira {

void pgetunidades(QChar use, std::vector<Unit>& units)
{
    const std::map<QChar, Condition> uses = {{u' ', {}},
                                             {u'C', MEDIDA.MediCant == "S"},
                                             {u'D', MEDIDA.MediDosis == "S"},
                                             {u'A', MEDIDA.MediAnalis == "S"}};
    units.clear();
    // A use that is not in the map leaves the list empty, while a blank one applies no condition.
    if (!uses.contains(use))
        return;
    for (const Row& row : from(MEDIDA).where(uses.at(use)).orderBy({MEDIDA.Cod_medida}).all()) {
        units.push_back({row[MEDIDA.Cod_medida], row[MEDIDA.MediSimb], row[MEDIDA.MediBase],
                         row[MEDIDA.MediFact], row[MEDIDA.MediDes]});
    }
}

void pgetunidcomp(int unit, QChar use, std::vector<Unit>& units, int& count)
{
    std::vector<Unit> offered;
    std::vector<Unit> every;
    pgetunidades(use, offered);
    pgetunidades(u' ', every);
    const auto own = std::ranges::find(every, unit, &Unit::code);
    // An unknown unit serves as its own base. If unit 3 has base 1, the offered units with base 1
    // are kept.
    const int base = own != every.end() ? own->base : unit;
    units.clear();
    std::ranges::copy_if(offered, std::back_inserter(units), [&](const Unit& candidate) {
        return candidate.base == base || candidate.code == unit;
    });
    // The unit itself stays in the list even when it is not offered for this use, inserted at its
    // place by code.
    if (own != every.end() && std::ranges::find(units, unit, &Unit::code) == units.end())
        units.insert(std::ranges::upper_bound(units, unit, {}, &Unit::code), *own);
    count = int(units.size());
}

std::vector<Choice> unitChoices(QChar use)
{
    std::vector<Unit> units;
    pgetunidades(use, units);
    std::vector<Choice> choices;
    for (const Unit& unit : units)
        choices.push_back({unit.code, unit.name});
    return choices;
}

void reloadUnits()
{
    std::vector<Unit> units;
    pgetunidades(u' ', units);
    // The other globals are passed back as they stand, so only the units change.
    globales({getFechaCierre(), getResNro(), UnidxDef(), getMenues(), std::move(units)});
}

void pgetsimbolo(int unit, QString& symbol)
{
    const auto known = findUnit(unit);
    symbol = known ? known->symbol : "N/E";
}

} // namespace talmira
