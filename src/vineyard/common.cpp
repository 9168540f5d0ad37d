/*
 * Supplies the company's own words and the joins that the vineyard screens share.
 */
#include "vineyard/common.h"

#include "companies/programs.h"
#include "runtime/session/session.h"

namespace talmira {

QString growerWord()
{
    QString word;
    pgetvitinden(currentCompany(), word);
    return word;
}

QString groupWord()
{
    QString word;
    pgetgrpvitinden(currentCompany(), word);
    return word;
}

Query growersWithGroups()
{
    // A left join keeps growers without a matching group.
    return from(VITICU).leftJoin(GRPVITI, GRPVITI.GrpVitiNro == VITICU.GrpVitiNro);
}

Query plotsWithGrowers()
{
    return from(CUADROS).leftJoin(VITICU, VITICU.VitiNro == CUADROS.VitiNro);
}

void addPlotStatusFilter(List& list)
{
    // Reads the grower's flag too, so the list's query must join VITICU, as `plotsWithGrowers`
    // does.
    list.statusFilter("Ver", CUADROS.CuadBaja, CUADROS.CuadBaja != "S" && VITICU.VitiBaja != "S",
                      CUADROS.CuadBaja == "S" || VITICU.VitiBaja == "S");
}

} // namespace talmira
