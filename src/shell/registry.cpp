#include "shell/registry.h"

#include "companies/programs.h"
#include "mapconsole/programs.h"
#include "operations/programs.h"
#include "orders/programs.h"
#include "products/programs.h"
#include "samples/programs.h"
#include "shell/programs.h"
#include "stock/programs.h"
#include "vineyard/programs.h"

namespace talmira {

namespace {

Programs allPrograms()
{
    Programs all = {{"pdefaults", [] { adefaults(); }}};
    for (const Programs& area :
         {launchers(), companyPrograms(), vineyardPrograms(), stockPrograms(), productPrograms(),
          operationPrograms(), orderPrograms(), mapConsolePrograms(), samplePrograms()})
        all.insert(all.end(), area.begin(), area.end());
    return all;
}

} // namespace

const Program* findProgram(const QString& name)
{
    static const Programs all = allPrograms();
    const auto found = std::ranges::find_if(all, [&](const Program& program) {
        return program.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
    return found == all.end() ? nullptr : &*found;
}

void runProgram(const QString& name)
{
    if (const Program* program = findProgram(name))
        program->run();
    else
        notInstalled(name);
}

} // namespace talmira
