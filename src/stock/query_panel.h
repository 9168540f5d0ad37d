#pragma once

#include "forms/parameter_panel.h"

namespace talmira {

/// What the existence panels share: the winery and product choices with the filters that they build, and
/// the unit list. The filters are plain numbers that the panel hands on and never reads.
class QueryChoices {
public:
    /// "Bodegas": "Todas", or "Selección Avanzada", which opens the winery selection at every pick.
    void wineryChoice(ParameterPanel& panel);
    /// "Productos": the same for products.
    void productChoice(ParameterPanel& panel);
    /// "Unidad de medida": the units that serve for quantities, the first of them chosen.
    Field& unitList(ParameterPanel& panel);
    /// Builds the all-filters afresh before each run, for the choices that are "Todas" or "Todos".
    void buildFiltersBeforeEachRun(ParameterPanel& panel);

    int wineries = 0;
    int products = 0;
    const Variable<int> unit{digits(3), "Med"};

private:
    const Variable<QString> m_wineryChoice{chars(1), "Opfbod"};
    const Variable<QString> m_productChoice{chars(1), "Opfprod"};
    bool m_hasWineries = false;
    bool m_hasProducts = false;
};

} // namespace talmira
