/*
 * Adds the winery, product and unit fields that several panels share, and keeps the filter numbers
 * behind them. Picking the advanced selection changes a number at once, while choosing all resets
 * it when the filters are built before a run.
 */
#include "stock/query_panel.h"

#include "products/programs.h"
#include "stock/programs.h"

namespace talmira {

namespace {

/// "Selección Avanzada" opens the selection at every pick, with the filter as it stands.
void addChoice(ParameterPanel& panel, const QString& label, const Variable<QString>& choice,
               const QString& all, void (*select)(int&), int& filter)
{
    // The callback keeps references to the panel and to the filter member, so the `QueryChoices`
    // object must outlive the panel's run.
    panel.field(label, choice)
        .choices({{"T", all}, {"A", "Selección Avanzada"}})
        .byDefault("T")
        .onEachPick([&panel, choice, select, &filter] {
            if (panel[choice] == u"A")
                select(filter);
        });
}

} // namespace

void QueryChoices::wineryChoice(ParameterPanel& panel)
{
    // Tells `buildFilters` that the field exists, so that it never reads a choice the panel lacks.
    m_hasWineries = true;
    addChoice(panel, "Bodegas", m_wineryChoice, "Todas", wfiltrobodega, wineries);
}

void QueryChoices::productChoice(ParameterPanel& panel)
{
    m_hasProducts = true;
    addChoice(panel, "Productos", m_productChoice, "Todos", wfiltroproducto, products);
}

Field& QueryChoices::unitList(ParameterPanel& panel)
{
    std::vector<Choice> units = unitChoices(u'C');
    // Entries with value 0 are passed over for the default: of 0, 3 and 5, 3 is chosen.
    const auto first = std::ranges::find_if(units, [](const Choice& c) { return c.value.to<int>() != 0; });
    // Copied before the list is moved into the field, after which `first` could no longer be used.
    // Without a usable unit the default is 0.
    const Value chosen = first == units.end() ? Value(0) : first->value;
    return panel.field("Unidad de medida", unit).choices(std::move(units)).byDefault(chosen);
}

void QueryChoices::buildFiltersBeforeEachRun(ParameterPanel& panel)
{
    panel.beforeEachRun([this, &panel] { buildFilters(panel); });
}

void QueryChoices::buildFilters(const ParameterPanel& panel)
{
    // The assignment yields the member itself, which is then passed by reference. Under "A" the
    // number is left as the selection set it.
    if (m_hasWineries && panel[m_wineryChoice] == u"T")
        pfiltrobodega(wineries = 0);
    if (m_hasProducts && panel[m_productChoice] == u"T")
        pfiltroproducto(products = 0);
}

} // namespace talmira
