#include "cellar/programs.h"
#include "companies/programs.h"
#include "shell/programs.h"
#include "vineyard/programs.h"

namespace talmira {

void linkAreas()
{
    companyLinks() = {.pickGrower = wselviti, .addNode = pcrearnucleo};
}

} // namespace talmira
