/*
 * Gives the default menus of the map console: the bar with its submenus, one context menu for each
 * sort of object, another for each sort of selection, and the menu of map rights. An action made
 * of M and a number opens the menu with that number, and a caption of "-" is a separator. Context
 * menus are assembled from small groups of options that joined merges by number, so the number
 * decides both an option's place and whether it repeats another.
 */
#include "mapconsole/console_programs.h"
#include "mapconsole/programs.h"

namespace talmira {

namespace {

// Menu and option numbers are stored with users' rights: add to them, but never renumber.

DefaultMenus menuBar()
{
    // The console dispatches the bar's actions exactly as written, so entries that work on the
    // open map spell out the suffix _FR here. Context menus leave it out, because it is added when
    // they are shown for a map. That is why this bar has ID_AGREGAR_DE_FR and menu 9020 has
    // ID_AGREGAR_DE. The gaps between numbers leave room to insert an entry without renumbering.
    return {
        {9500,
         "Mapa: barra de menú",
         {{10, "Mapa", "M9510"},
          {20, "Ver", "M9520"},
          {30, "Insertar", "M9530"},
          {40, "Formato", "M9540"},
          {50, "Trabajo", "M9550"},
          {60, "Existencias", "M9560"},
          {70, "Ayuda", "M9570"}}},
        {9510,
         "Mapa: Mapa",
         {{10, "Abrir el mapa general", "ID_ABRIR_SISTEMA"},
          {15, "Abrir el núcleo actual", "ID_ABRIR_ACTUAL"},
          {20, "Abrir un núcleo...", "ID_ABRIR_NUCLEO"},
          {25, "Abrir una bodega...", "ID_ABRIR_BODEGA"},
          {30, "-"},
          {40, "Cerrar el mapa", "ID_CERRAR_MAPA"},
          {50, "Ventanas en cascada", "ID_ORGANIZAR"},
          {60, "-"},
          {70, "Salir", "FORM_EXIT"}}},
        {9520,
         "Mapa: Ver",
         {{10, "Vista normal", "ID_VER_NORMAL"},
          {15, "Grupos", "ID_VER_GRUPOS"},
          {20, "Ubicaciones de la pierna", "ID_VER_UB"},
          {25, "Conjuntos permanentes de la pierna", "ID_VER_PER"},
          {30, "-"},
          {40, "Escala", "M9521"},
          {45, "Referencias", "ID_REF"},
          {50, "-"},
          {60, "Renovar", "ID_RENOVAR"},
          {65, "Renovar tras cada cambio", "ID_AUTO_REFRESH"},
          {70, "Redibujar", "ID_ACTUALIZAR"}}},
        {9521,
         "Mapa: Escala",
         {{10, "25 %", "ID_25"},
          {20, "50 %", "ID_50"},
          {30, "75 %", "ID_75"},
          {40, "100 %", "ID_100"},
          {50, "200 %", "ID_200"},
          {60, "400 %", "ID_400"},
          {70, "-"},
          {80, "Personalizada...", "ID_ESCALA"}}},
        {9530,
         "Mapa: Insertar",
         {{10, "Núcleo...", "ID_AGREGAR_NU_FR"},
          {15, "Bodega...", "ID_AGREGAR_BO_FR"},
          {20, "-"},
          {25, "Depósito...", "ID_AGREGAR_DE_FR"},
          {30, "Almacén...", "ID_AGREGAR_AL_FR"},
          {35, "Vasija...", "ID_AGREGAR_VA_FR"},
          {40, "Pierna...", "ID_AGREGAR_PI_FR"},
          {45, "Prensa...", "ID_AGREGAR_PR_FR"},
          {50, "-"},
          {55, "Recipientes como un modelo", "ID_AGREGAR_ND_FR"},
          {60, "Piernas como un modelo", "ID_AGREGAR_NP_FR"},
          {65, "-"},
          {70, "Grupo...", "ID_AGREGAR_GR_FR"},
          {75, "Etiqueta...", "ID_ETIQUETA"}}},
        {9540,
         "Mapa: Formato",
         {{10, "Alinear arriba", "ID_ALINEAR_SUP"},
          {20, "Alinear a la izquierda", "ID_ALINEAR_IZQ"},
          {30, "Igualar el tamaño", "ID_IGUALAR"},
          {40, "-"},
          {50, "Distribuir a lo ancho", "ID_DIST_HORIZ"},
          {60, "Distribuir a lo alto", "ID_DIST_VERT"}}},
        {9550,
         "Mapa: Trabajo",
         {{10, "Nueva orden", "ID_NUEVA_OT"},
          {20, "Cerrar la orden", "ID_CERRAR_OT"},
          {30, "Programar la orden", "ID_PROG_OT"},
          {40, "Cumplir la orden", "ID_CUMP_OT"},
          {50, "-"},
          {60, "Consola de órdenes...", "ID_CONSOLA"}}},
        {9560, "Mapa: Existencias", {{10, "Productos...", "ID_STOCKP"}, {20, "Recipientes...", "ID_STOCKV"}}},
        {9570, "Mapa: Ayuda", {{10, "Contenido", "ID_HELP"}}},
    };
}

using Options = std::vector<DefaultMenu::Option>;

// Merges groups into one menu, in order of number, whatever the order they are passed in. A number
// that comes more than once is kept once. The sort is not stable, so options that share a number
// within one menu must be identical, or either of them could be the one that stays.
Options joined(std::initializer_list<Options> parts)
{
    Options all;
    for (const Options& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    std::ranges::sort(all, {}, &DefaultMenu::Option::number);
    // Drops only neighbours that are equal, so it depends on the sort above. For menu 9004, the
    // groups modify and fill bring 70, 72 and 70, 78, and the result has 70, 72, 78 with a single
    // separator.
    all.erase(std::ranges::unique(all, {}, &DefaultMenu::Option::number).begin(), all.end());
    return all;
}

// An option has the same number in every context menu: 10s to look, 20s for wine in and out, 30s and 40s for
// work orders, 50s and 60s for samples, 70s and up to change the map.
DefaultMenus contextMenus()
{
    // A group that can open a section brings that section's separator along. Groups without one,
    // such as wineAway, history or rename, count on another group in the same menu to bring it.
    const Options view = {{10, "Información", "I_VER"}};
    const Options lots = {{12, "Lotes", "U_VERLOTES"}};
    // Has no separator of its own: with outflow it comes from there, and the multi-lot menu adds
    // number 20 by itself.
    const Options purchase = {{22, "Comprar...", "U_COM"}};
    const Options outflow = {{20, "-"}, {24, "Vender...", "U_VEN"}, {26, "Merma...", "U_MER"}};
    const Options correction = {{30, "-"}, {32, "Corregir...", "U_COR"}};
    const Options wineAway = {{34, "Mover productos a otra bodega...", "U_MPBO"}};
    const Options vesselsAway = {{36, "Mover vasijas a otra bodega...", "U_MVBO"}};
    const Options samples = {{50, "-"},
                             {52, "Ordenar análisis...", "U_AGE"},
                             {54, "Ingresar análisis...", "U_INGANA"},
                             {56, "Muestras", "I_MUE"}};
    const Options history = {{58, "Historia de análisis", "I_VHA"}};
    const Options setSamples = {{64, "Muestras del conjunto", "I_ANP"}};
    const Options modify = {{70, "-"}, {72, "Modificar...", "U_MOD"}};
    const Options rename = {{74, "Cambiar el código...", "RENOMBRAR"}};
    const Options erase = {{76, "Eliminar", "U_DEL"}};
    // Repeats the separator 70 of modify because locations and levels use this group without
    // modify. Where both are present, joined keeps one.
    const Options fill = {{70, "-"}, {78, "Ocupar con vasijas como un modelo", "U_AND"}};
    const Options newSet = {{80, "Crear conjunto permanente", "U_CRP"}};
    // Shared by the menus of wineries, legs, locations and levels. A change here reaches all four,
    // and the new numbers must be free in each of them.
    const Options place = joined({view, lots, correction, wineAway, vesselsAway});
    // Shared by the menus of plain containers, vessels on a leg and multi-lot containers. Selling
    // is not part of it, since the multi-lot menu offers only the loss.
    const Options container = joined({view, purchase, correction, wineAway, samples, modify, rename});

    // The options for selections keep the numbers of their counterparts for one object, but run
    // commands of their own that end in SEL: 26 is U_MER for one object and U_MERSEL for several.
    const Options losses = {{26, "Merma...", "U_MERSEL"},
                            {30, "-"},
                            {32, "Corregir...", "U_CORSEL"},
                            {34, "Mover productos a otra bodega...", "U_MPBSEL"}};
    const Options several = joined({losses, {{36, "Mover vasijas a otra bodega...", "U_MVBSEL"}}});
    const Options severalSamples = {
        {50, "-"}, {52, "Ordenar análisis...", "U_AGESEL"}, {54, "Ingresar análisis...", "U_INGSEL"}};

    // The last two digits of 9001 to 9012 and 9101 to 9112 are the number that the context menu
    // works out from the object. A leg is 4, so 9004 serves one leg and 9104 several. Menu 9020 is
    // outside that sequence and is reached from the winery's option 82. The empty menus hold their
    // place so that later ones keep their position; a selection of that sort still gets the fixed
    // entries.
    return {
        {9001, "Mapa: núcleo",
         joined({modify,
                 {{82, "Agregar bodega...", "ID_AGREGAR_BO"}, {84, "Agregar grupo...", "ID_AGREGAR_GR"}}})},
        {9002, "Mapa: bodega", joined({place, modify, {{82, "Agregar", "M9020"}}})},
        {9020,
         "Mapa: agregar a una bodega",
         {{10, "Depósito...", "ID_AGREGAR_DE"},
          {15, "Almacén...", "ID_AGREGAR_AL"},
          {20, "Vasija...", "ID_AGREGAR_VA"},
          {25, "Pierna...", "ID_AGREGAR_PI"},
          {30, "Prensa...", "ID_AGREGAR_PR"},
          {35, "Grupo...", "ID_AGREGAR_GR"},
          {40, "-"},
          {45, "Recipientes como un modelo", "U_AND"},
          {50, "Piernas como un modelo", "ID_AGREGAR_NP"}}},
        {9003, "Mapa: depósito", joined({container, outflow, vesselsAway, history})},
        {9004, "Mapa: pierna", joined({place, modify, fill})},
        {9005, "Mapa: prensa", view},
        {9006, "Mapa: grupo", joined({modify, erase})},
        {9007, "Mapa: etiqueta", joined({modify, erase})},
        {9008, "Mapa: vasija de una pierna",
         joined({container,
                 outflow,
                 vesselsAway,
                 history,
                 setSamples,
                 newSet,
                 {{60, "Ordenar análisis de la pierna...", "U_AGPI"},
                  {62, "Ordenar análisis del conjunto...", "U_AGP"}}})},
        {9009, "Mapa: ubicación",
         joined({place, fill, newSet, {{82, "Eliminar conjunto permanente", "U_DEP"}}})},
        {9010, "Mapa: escala", joined({place, fill, {{50, "-"}, {64, "Muestras", "I_ANP"}}})},
        {9011, "Mapa: depósito multilote", joined({container, lots, {{20, "-"}, {26, "Merma...", "U_MER"}}})},
        {9012, "Mapa: lote", joined({view, outflow, correction, samples, history})},

        {9101, "Mapa: varios núcleos", {}},
        {9102, "Mapa: varias bodegas", several},
        {9103, "Mapa: varios depósitos", joined({several, severalSamples})},
        {9104, "Mapa: varias piernas",
         joined({several, {{70, "-"}, {78, "Ocupar con vasijas como un modelo", "U_ANDSEL"}}})},
        {9105, "Mapa: varias prensas", {}},
        {9106, "Mapa: varios grupos", {}},
        {9107, "Mapa: varias etiquetas", {}},
        {9108, "Mapa: varias vasijas", joined({several, severalSamples})},
        {9109, "Mapa: varias ubicaciones", several},
        {9110, "Mapa: varias escalas", several},
        {9111, "Mapa: varios multilote", {}},
        {9112, "Mapa: varios lotes", joined({losses, severalSamples})},
    };
}

} // namespace

DefaultMenus mapConsoleMenus()
{
    DefaultMenus all = menuBar();
    // The merged list is a temporary, so its menus can be moved out instead of copied. New menus
    // belong in one of the two functions, as this one only puts the lists together.
    std::ranges::move(contextMenus(), std::back_inserter(all));
    all.push_back(mapRightsMenu());
    return all;
}

} // namespace talmira
