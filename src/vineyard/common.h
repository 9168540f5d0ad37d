#pragma once

#include "database/tables/vineyard.h"
#include "forms/list.h"
#include "vineyard/programs.h"

namespace talmira {

/// The words of the company that the user works in.
QString growerWord();
QString groupWord();

Query growersWithGroups();
Query plotsWithGrowers();
/// "Ver", for which a plot is inactive when it or its grower is.
void addPlotStatusFilter(List& list);

} // namespace talmira
