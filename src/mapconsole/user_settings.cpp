/*
 * Finds out what a user may do on the map and which map belongs to the user's winery. The rights
 * menu and the rights check read the same table, so the options on offer and the options asked
 * about stay in step.
 */
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/security.h"
#include "mapconsole/console_programs.h"
#include "security/programs.h"

namespace talmira {

namespace {

const struct {
    int option;
    const char* caption;
    const char* key;
    bool MapRights::*right;
} rightOptions[] = {
    {10, "Insertar elementos", "IGINSERTAR", &MapRights::insert},
    {20, "Eliminar elementos", "IGELIMINAR", &MapRights::erase},
    {30, "Modificar elementos", "IGMODIFICAR", &MapRights::update},
    {40, "Agregar y editar órdenes de trabajo", "IGORDENES", &MapRights::orders},
};

} // namespace

DefaultMenu mapRightsMenu()
{
    DefaultMenu menu{9590, "Mapa: permisos", {}};
    for (const auto& option : rightOptions)
        menu.options.push_back({option.option, option.caption, QString("ID_") + option.key});
    // The menu's key carries a prefix that the check leaves out: "ID_IGORDENES" here, "IGORDENES"
    // in `pgetigp`.
    return menu;
}

void pgetigp(MapRights& rights)
{
    // The row's member pointer picks the flag that takes the answer.
    for (const auto& option : rightOptions)
        ptieneopcion(0, option.key, OnRefusal::Silent, rights.*option.right);
}

void pgetusuabode(int user, qint64& map)
{
    map = from(USUARI)
              .join(BODEGAS, BODEGAS.bodeNro == USUARI.UsuaBode)
              .where(USUARI.UsuaCod == user)
              .value(BODEGAS.ObjCod);
}

} // namespace talmira
