#include "stock/query_panel.h"

#include "products/programs.h"
#include "stock/programs.h"

namespace talmira {

void QueryChoices::wineryChoice(ParameterPanel& panel)
{
    m_hasWineries = true;
    panel.field("Bodegas", m_wineryChoice)
        .choices({{"T", "Todas"}, {"A", "Selección Avanzada"}})
        .byDefault("T")
        .onEachPick([this, &panel] {
            if (panel[m_wineryChoice] == u"A")
                wfiltrobodega(wineries);
        });
}

void QueryChoices::productChoice(ParameterPanel& panel)
{
    m_hasProducts = true;
    panel.field("Productos", m_productChoice)
        .choices({{"T", "Todos"}, {"A", "Selección Avanzada"}})
        .byDefault("T")
        .onEachPick([this, &panel] {
            if (panel[m_productChoice] == u"A")
                wfiltroproducto(products);
        });
}

Field& QueryChoices::unitList(ParameterPanel& panel)
{
    std::vector<Choice> units = unitChoices(u'C');
    const Value first = units.empty() ? Value(0) : units.front().value;
    return panel.field("Unidad de medida", unit).choices(std::move(units)).byDefault(first);
}

void QueryChoices::buildFiltersBeforeEachRun(ParameterPanel& panel)
{
    panel.beforeEachRun([this, &panel] {
        if (m_hasWineries && panel[m_wineryChoice] == u"T")
            pfiltrobodega(wineries = 0);
        if (m_hasProducts && panel[m_productChoice] == u"T")
            pfiltroproducto(products = 0);
    });
}

} // namespace talmira
