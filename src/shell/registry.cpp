/*
 * Finds the program that a menu option names and runs it. The areas' tables are joined into one
 * list, which is searched after the shell's own table. isProgram and runProgram share that search,
 * so a name that one accepts is a name that the other can run.
 */
#include "companies/programs.h"
#include "fieldwork/programs.h"
#include "losses/programs.h"
#include "mapconsole/programs.h"
#include "operations/programs.h"
#include "orders/programs.h"
#include "products/programs.h"
#include "samples/programs.h"
#include "security/programs.h"
#include "settings/programs.h"
#include "shell/programs.h"
#include "stock/programs.h"
#include "templates/programs.h"
#include "vineyard/programs.h"

namespace talmira {

namespace {

const Programs& areaPrograms()
{
    // Joined once, on first use, and not changed afterwards, so pointers into it stay valid. When
    // two areas offer the same name, the one listed earlier here is found.
    static const Programs all = [] {
        Programs all;
        for (const Programs& area :
             {companyPrograms(), vineyardPrograms(), stockPrograms(), productPrograms(), operationPrograms(),
              orderPrograms(), mapConsolePrograms(), samplePrograms(), templatePrograms(), settingsPrograms(),
              securityPrograms(), lossPrograms(), fieldworkPrograms()})
            all.insert(all.end(), area.begin(), area.end());
        return all;
    }();
    return all;
}

/// A name that both the shell and an area offer runs the shell's.
const Program* findProgram(const QString& name)
{
    // Spaces around the wanted name and its case are ignored, so " WStock " matches "wstock"; the
    // names in the tables are not trimmed.
    const auto isNamed = [&](const Program& program) {
        return program.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // Static because the function returns a pointer into it, which would dangle if the table ended
    // with the call.
    static const Programs fromTheShell = shellPrograms();
    const Programs* const tables[] = {&fromTheShell, &areaPrograms()};
    for (const Programs* table : tables) {
        if (const auto found = std::ranges::find_if(*table, isNamed); found != table->end())
            return &*found;
    }
    return nullptr;
}

} // namespace

bool isProgram(const QString& name)
{
    return findProgram(name) != nullptr;
}

void runProgram(const QString& name)
{
    if (const Program* program = findProgram(name))
        program->run();
    else
        notInstalled(name);
}

} // namespace talmira
