/*
 * Makes sure that a company has its node under the root of the map and hands back the node's code.
 */
#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/cellar.h"

namespace talmira {

void pcrearnucleo(int company, qint64& node)
{
    node = mapcode::ofCompany(company);
    // The code derives from the company alone, so a repeated call finds the same node and adds no
    // second one.
    insertIfNew(OBJETOS, {{OBJETOS.ObjCod, node},
                          {OBJETOS.objTipo, "N"},
                          {OBJETOS.objX, 1},
                          {OBJETOS.objY, 1},
                          {OBJETOS.objAncho, 50},
                          {OBJETOS.objAlto, 50},
                          {OBJETOS.objForma, 1},
                          {OBJETOS.objPadre, mapcode::root},
                          {OBJETOS.objEmpr, company}});
    commit();
}

} // namespace talmira
