/*
 * Holds the menus that a database starts with and stores them as rows of DAXMEN, OPCION and
 * RIGHTS. The table nests each menu's options under its code, and an option carries its number,
 * its caption and what it opens. An "M" with a number refers to another menu of the table: "M46"
 * under "Bodega" stands for menu 46, "Mermas y ventas". A caption of "-" comes without a program.
 * seedMenus walks the table and adds what is not there yet, so it can run again on a database
 * already in use.
 */
#include "database/query.h"
#include "database/tables/security.h"
#include "mapconsole/programs.h"
#include "shell/seed/seed.h"

namespace talmira {

namespace {

// Menu and option numbers are stored with users' rights: add to them, but never renumber.
const DefaultMenus mainMenus = {
    {1,
     "Principal",
     {{10, "Viñedo", "M10"},
      {15, "Trabajo de campo", "M15"},
      {20, "Productos", "M20"},
      {30, "Operaciones", "M30"},
      {40, "Bodega", "M40"},
      {45, "Existencias", "M45"},
      {50, "Laboratorio", "M50"},
      {60, "Sistema", "M60"}}},
    {10,
     "Viñedo",
     {{10, "Viticultores", "wviticu"},
      {20, "Parcelas", "wcuadros"},
      {30, "-"},
      {40, "Variedades", "M11"},
      {50, "Tipos de suelo", "tsuelos"},
      {60, "Departamentos y provincias", "tdepart"},
      {70, "-"},
      {80, "Maduración", "wmadura"},
      {85, "-"},
      {90, "Especificaciones de campo", "pespeccampo"},
      {95, "Etapas de campo", "petapascampo"}}},
    {15,
     "Trabajo de campo",
     {{10, "Partes de trabajo en campo", "wpartescampo"},
      {20, "Máquinas", "wmaquinas"},
      {30, "Operarios", "woperarios"},
      {40, "Cuadrillas", "pcuadrcampo"},
      {50, "Centros de coste", "pcentrodecampo"}}},
    {11,
     "Variedades",
     {{10, "Consultar", "pvervaried"},
      {20, "Agregar", "paltavaried"},
      {30, "Modificar", "pmodvaried"},
      {40, "Eliminar", "pbajavaried"}}},
    {20,
     "Productos",
     {{10, "Productos", "pproductos"},
      {20, "Materias auxiliares", "pmateriasauxilia"},
      {30, "-"},
      {40, "Tipos y subtipos", "tfamilias"},
      {50, "Unidades de medida", "tmedidas"},
      {60, "Plantillas de presentación", "wpllapresent"},
      {65, "-"},
      {70, "Especificaciones de productos", "pespecproductos"},
      {75, "Especificaciones de materias auxiliares", "pespecmataux"},
      {80, "Etapas de productos", "petapasproductos"},
      {85, "Etapas de materias auxiliares", "petapasmataux"}}},
    {30,
     "Operaciones",
     {{10, "Análisis", "panalisis"},
      {20, "Correcciones", "pcorrecciones"},
      {30, "Tipos de trasiegos", "ptrasiegos"},
      {40, "Tipos de traslados", "ptraslados"},
      {50, "Faenas de bodega", "pfaenasbodega"},
      {60, "-"},
      {70, "Muestras de campo", "pmuestrascampo"},
      {80, "Tratamientos de campo", "ptratamientos"},
      {90, "Faenas de campo", "pfaenascampo"}}},
    {40,
     "Bodega",
     {{10, "Mapa de la bodega", "dare3"},
      {20, "Órdenes de trabajo", "wordenes"},
      {30, "Plantillas de órdenes", "wplantil"},
      {80, "Razones de reservas", "trazres"},
      {85, "Mermas y ventas", "M46"},
      {90, "Preferencias de bodega", "tprefotras"}}},
    {46,
     "Mermas y ventas",
     {{10, "Reportes de mermas", "wrmermas"},
      {20, "Reportes de ventas", "wrventas"},
      {30, "Mermas automáticas", "pmermasautomatic"},
      {40, "-"},
      {50, "Control de Conj. Permanentes", "wcoanpe"},
      {60, "Control de Subgrupos", "wcoansu"},
      {70, "Control de Mostos por Depósito", "wcomode"},
      {80, "Corrección de Mostos", "wcomopr"},
      {90, "Evolución de Análisis de Mosto", "wcomoev"}}},
    {45,
     "Existencias",
     {{10, "Movimientos de stock", "wstock"},
      {20, "Recalcular productos por depósito", "pmprodobj"},
      {30, "-"},
      {35, "Existencia de productos en depósitos por bodega", "wexpdbo"},
      {40, "Existencia de productos en vasijas por bodega", "wexppbo"},
      {50, "Existencias de un producto", "wexp"},
      {60, "Existencia de productos en bodegas", "wexpbo"},
      {70, "Estado de bodega por depósitos", "wesbodep"},
      {80, "Estado de bodega por piernas", "wesbopie"},
      {90, "Existencias por ubicaciones de bodega", "wexubbo"}}},
    {50,
     "Laboratorio",
     {{10, "Muestras", "wmuestras"},
      {20, "Ingreso rápido de mediciones", "wmuesrap"},
      {30, "-"},
      {40, "Laboratorios", "tlaboratorios"},
      {50, "Parámetros de laboratorio", "tpreflab"},
      {60, "Etiquetas de muestras", "tprefetiq"}}},
    {60,
     "Sistema",
     {{10, "Núcleos", "tempresa"},
      {20, "Completar datos iniciales", "pdefaults"},
      {30, "-"},
      {40, "Usuarios", "wusuarios"},
      {45, "Menús", "wmenus"},
      {46, "Permisos de usuarios", "wpermisos"},
      {47, "Usuarios registrados en eventos", "wlisteners"},
      {50, "Puestos de trabajo", "wpuestos"},
      {60, "Auditoría", "waudgral"},
      {70, "Examinar una tabla", "wbrowse"},
      {80, "Consultas SQL", "wsql"}}},
};

} // namespace

// Rows that exist are left alone, so a caption or program changed in the table above reaches only
// databases that do not hold that option yet. An option that was deleted from the database counts
// as new, and comes back the next time this runs.
void seedMenus()
{
    // A copy, because the table is constant and the map console's menus are added to it.
    DefaultMenus menus = mainMenus;
    // They follow the main menus through the same loop, so they are stored under the same rules.
    // Their codes must differ from the ones above: for a code used twice, the name stored first
    // would stay.
    std::ranges::move(mapConsoleMenus(), std::back_inserter(menus));
    for (const DefaultMenu& menu : menus) {
        insertIfNew(DAXMEN, {{DAXMEN.MenuCod, menu.code}, {DAXMEN.MenuNom, menu.name}});
        // The option number is unique only within its menu, so the menu's code goes with it into
        // both tables. The second option of menu 10 becomes the OPCION row 10, 20, "Parcelas",
        // "wcuadros", and its right is stored under 10, 20 as well. Separators are stored in the
        // same way, with an empty program.
        for (const auto& [number, caption, program] : menu.options) {
            const bool isNew = insertIfNew(OPCION, {{OPCION.MenuCod, menu.code},
                                                    {OPCION.MenuOpt, number},
                                                    {OPCION.MenuOptNom, caption},
                                                    {OPCION.MenuOptPrg, program}});
            // The administrator gets the right only together with a new option. A right that was
            // later taken away therefore stays away when the seed runs again, while an option
            // added to the table reaches an existing database with the administrator's right.
            // Other users get no rights here.
            if (isNew)
                insertIfNew(
                    RIGHTS,
                    {{RIGHTS.MenuCod, menu.code}, {RIGHTS.MenuOpt, number}, {RIGHTS.UsuaCod, administrator}});
        }
    }
}

} // namespace talmira
