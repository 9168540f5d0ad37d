/*
 * Holds the stock filters of this process and hands out their numbers, which panels pass around in
 * place of the criteria. A selection dialog reads the filter behind the number it is given to fill
 * its defaults, and on confirmation stores one criterion and writes the number back through its
 * reference. The test functions take that number, look the filter up and judge a winery or a
 * product with it. A number that is not stored resolves to an empty filter, which passes
 * everything.
 */
#include "forms/dialog.h"
#include "stock/programs.h"

#include <QRegularExpression>
#include <map>

namespace talmira {

namespace {

/// The filters of this process, by the number that the panels hand on. 0 is never stored: it lets all
/// through.
std::map<int, StockFilter>& storedFilters()
{
    static std::map<int, StockFilter> filters;
    return filters;
}

const StockFilter& filterNumbered(int number)
{
    // One lasting empty filter, so that a reference can be returned for an unknown number too; a
    // local one would be gone by the time the caller reads it.
    static const StockFilter all;
    const auto found = storedFilters().find(number);
    return found == storedFilters().end() ? all : found->second;
}

/// Keeps the filter under the number it had, or a new one when it had none.
void store(int& number, StockFilter filter)
{
    // A stored number is kept, so editing a filter again replaces it in place. Otherwise the new
    // number is one above the highest key, which is the last in the ordered map: with 1 and 4
    // stored, the next is 5.
    if (number <= 0 || !storedFilters().contains(number))
        number = storedFilters().empty() ? 1 : storedFilters().rbegin()->first + 1;
    storedFilters()[number] = std::move(filter);
}

// Values compare as text here, character by character: a range from "10" to "20" takes in "100". A
// kind other than "L" or "R" passes everything.
bool passes(const FilterCriterion& criterion, const QString& value)
{
    if (criterion.kind == u'L')
        return std::ranges::find(criterion.values, value) != criterion.values.end();
    if (criterion.kind == u'R')
        return criterion.from <= value && value <= criterion.to;
    return true;
}

QStringList listed(const QString& typed)
{
    // A run of separators counts as one, so "a1, b2;;c3" gives A1, B2 and C3. Blank text, or
    // separators alone, gives an empty list, which the dialogs refuse. The ", " that joins a
    // stored list for display is split here again.
    static const QRegularExpression separators("[,;\\s]+");
    return typed.toUpper().split(separators, Qt::SkipEmptyParts);
}

// The codes are what the tests compare with; the labels are only for the screen.
const std::vector<Choice> classes = {{"L", "Lista"}, {"R", "Rango"}};

} // namespace

bool cumpleBodega(int winery, int filter)
{
    const StockFilter& criteria = filterNumbered(filter);
    if (criteria.empty())
        return true;
    // Only the first criterion counts for wineries, and numbers compare as numbers.
    const FilterCriterion& first = criteria.front();
    // A listed "007" matches winery 7, because both sides are compared as numbers. Text that is
    // not a number converts to 0.
    if (first.kind == u'L')
        return std::ranges::any_of(first.values, [winery](const QString& v) { return v.toInt() == winery; });
    // With bounds 9 and 10 winery 10 passes, whereas as text "9" would sort after "10".
    if (first.kind == u'R')
        return first.from.toInt() <= winery && winery <= first.to.toInt();
    return true;
}

bool cumpleProducto(const QString& code, const QString& type, const QString& subtype, const QString& status,
                    int filter)
{
    // The keys are the subjects that the product dialog offers. A "BOD" criterion finds no entry
    // and so is skipped.
    const std::map<QString, QString> subjects = {
        {"PRO", code}, {"TIP", type}, {"SUB", subtype}, {"STA", status}};
    for (const FilterCriterion& criterion : filterNumbered(filter)) {
        const auto subject = subjects.find(criterion.subject);
        if (subject != subjects.end() && !passes(criterion, subject->second))
            return false;
    }
    return true;
}

// Only the caller's number is reset; the stored filter stays in the map. The next selection from 0
// starts with the plain defaults and gets a new number.
void pfiltrobodega(int& filter)
{
    filter = 0;
}

void pfiltroproducto(int& filter)
{
    filter = 0;
}

void wfiltrobodega(int& filter)
{
    // Points into the stored filter, so it holds only until `store` replaces that filter. It
    // serves just to fill the defaults.
    const FilterCriterion* had = filterNumbered(filter).empty() ? nullptr : &filterNumbered(filter).front();
    const Variable<QString> kind(chars(1)), list(chars(60));
    // Three digits reach 999, the default upper bound, so an untouched range covers every winery
    // from 0 up.
    const Variable<int> first(digits(3)), last(digits(3));
    Dialog dialog({.name = "WFiltroBodega", .title = "Selección de Bodegas", .picture = "seleccio"});
    dialog.field("Seleccionar por", kind).choices(classes).byDefault(had ? QString(had->kind) : "R");
    dialog.field("Bodegas", list).byDefault(had ? had->values.join(", ") : QString()).enabledWhen([&] {
        return dialog[kind] == u"L";
    });
    dialog.field("Desde", first)
        .byDefault(had ? had->from.toInt() : 0)
        .prompt(wselbodega, first)
        .enabledWhen([&] { return dialog[kind] == u"R"; });
    dialog.field("Hasta", last)
        .byDefault(had ? had->to.toInt() : 999)
        .prompt(wselbodega, last)
        .beside()
        .enabledWhen([&] { return dialog[kind] == u"R"; });
    dialog.check([&] {
        refuseIf(dialog[kind] == u"R" && dialog[first] > dialog[last], "Revise el rango de bodegas");
        refuseIf(dialog[kind] == u"L" && listed(dialog[list]).isEmpty(), "Indique al menos una bodega.");
    });
    if (!dialog.run())
        return;
    // The list and the bounds are stored together whichever class was picked; `kind` alone decides
    // which of them the test reads. Assigning a whole new filter drops the previous criterion.
    store(filter, {{.subject = "BOD",
                    .kind = dialog[kind].front(),
                    .values = listed(dialog[list]),
                    .from = QString::number(dialog[first]),
                    .to = QString::number(dialog[last])}});
}

void wfiltroproducto(int& filter)
{
    const FilterCriterion* had = filterNumbered(filter).empty() ? nullptr : &filterNumbered(filter).front();
    const Variable<QString> subject(chars(3)), kind(chars(1)), list(chars(60)), first(chars(9)),
        last(chars(9));
    Dialog dialog({.name = "WFiltroProducto", .title = "Selección de Productos", .picture = "seleccio"});
    // Each code here needs its entry in the map of `cumpleProducto`; a criterion with an unknown
    // subject would filter nothing.
    dialog.field("Según", subject)
        .choices({{"PRO", "Código"}, {"TIP", "Tipo"}, {"SUB", "Subtipo"}, {"STA", "Estado"}})
        .byDefault(had ? had->subject : "PRO");
    dialog.field("Seleccionar por", kind).choices(classes).byDefault(had ? QString(had->kind) : "R");
    dialog.field("Valores", list)
        .upperCase()
        .byDefault(had ? had->values.join(", ") : QString())
        .enabledWhen([&] { return dialog[kind] == u"L"; });
    dialog.field("Desde", first).upperCase().byDefault(had ? had->from : QString()).enabledWhen([&] {
        return dialog[kind] == u"R";
    });
    dialog.field("Hasta", last).upperCase().byDefault(had ? had->to : QString()).beside().enabledWhen([&] {
        return dialog[kind] == u"R";
    });
    dialog.check([&] {
        refuseIf(dialog[kind] == u"R" && dialog[first] > dialog[last], "Revise el rango de productos");
        refuseIf(dialog[kind] == u"L" && listed(dialog[list]).isEmpty(), "Indique al menos un valor.");
    });
    if (!dialog.run())
        return;
    // A range with an empty end is open on that side.
    const QString to = dialog[last].isEmpty() ? QString(9, QChar(0xFFFF)) : dialog[last];
    store(filter, {{.subject = dialog[subject],
                    .kind = dialog[kind].front(),
                    .values = listed(dialog[list]),
                    .from = dialog[first],
                    .to = to}});
}

} // namespace talmira
