/*
 * Fills the link tables through which one area's screens open programs of another, at start-up.
 * connectScreens calls it before any screen opens.
 */
#include "cellar/programs.h"
#include "companies/programs.h"
#include "mapconsole/programs.h"
#include "orders/programs.h"
#include "products/programs.h"
#include "samples/programs.h"
#include "shell/programs.h"
#include "specifications/programs.h"
#include "vineyard/programs.h"

namespace talmira {

void linkAreas()
{
    // Each assignment replaces the whole table, so a link left out here falls back to its default.
    companyLinks() = {.pickGrower = wselviti, .addNode = pcrearnucleo};
    productLinks() = {
        .lots = wloteprod, .vintageLots = pexplorarelabora, .stages = tespetap, .stageOperations = tespanco};
    vineyardLinks() = {.plotSamples = wmadparc};
    orderLinks() = {.viewSample = wvermuestra};
    mapConsoleLinks() = {.runProgram = runProgram};
}

} // namespace talmira
