#include "database/query.h"
#include "database/tables/security.h"
#include "shell/seed/seed.h"

namespace talmira {

namespace {

// Menu and option numbers are stored with users' rights: add to them, but never renumber.
const DefaultMenus mainMenus = {
    {1,
     "Principal",
     {{10, "Viñedo", "M10"},
      {20, "Productos", "M20"},
      {30, "Operaciones", "M30"},
      {40, "Bodega", "M40"},
      {60, "Sistema", "M60"}}},
    {10,
     "Viñedo",
     {{10, "Viticultores", "wviticu"},
      {20, "Parcelas", "wcuadros"},
      {30, "-"},
      {40, "Variedades", "M11"},
      {50, "Tipos de suelo", "tsuelos"},
      {60, "Departamentos y provincias", "tdepart"}}},
    {11,
     "Variedades",
     {{10, "Consultar", "pvervaried"},
      {20, "Agregar", "paltavaried"},
      {30, "Modificar", "pmodvaried"},
      {40, "Eliminar", "pbajavaried"}}},
    {60, "Sistema", {{10, "Núcleos", "tempresa"}, {20, "Completar datos iniciales", "pdefaults"}}},
};

} // namespace

void seedMenus()
{
    for (const DefaultMenu& menu : mainMenus) {
        insertIfNew(DAXMEN, {{DAXMEN.MenuCod, menu.code}, {DAXMEN.MenuNom, menu.name}});
        for (const auto& [number, caption, program] : menu.options) {
            const bool isNew = insertIfNew(OPCION, {{OPCION.MenuCod, menu.code},
                                                    {OPCION.MenuOpt, number},
                                                    {OPCION.MenuOptNom, caption},
                                                    {OPCION.MenuOptPrg, program}});
            if (isNew)
                insertIfNew(
                    RIGHTS,
                    {{RIGHTS.MenuCod, menu.code}, {RIGHTS.MenuOpt, number}, {RIGHTS.UsuaCod, administrator}});
        }
    }
}

} // namespace talmira
