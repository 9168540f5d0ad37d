#include "database/tables/vineyard.h"
#include "forms/transaction.h"
#include "vineyard/programs.h"

namespace talmira {

void tsuelos()
{
    auto& grid = Screen::modeless<GridEditor>(
        ScreenInfo{.name = "TSuelos", .title = "Tipos de suelo", .helpTopic = 85, .band = Band::UserAndDate},
        SUELOS);
    grid.key(" Código ", SUELOS.SuelNro);
    grid.column(" Descripción ", SUELOS.SuelDes);
    grid.requireOnInsert(SUELOS.SuelNro, "No se puede dejar código en cero");
    grid.requireOnInsert(SUELOS.SuelDes, "No se puede Ingresar Descripción Vacía");
    grid.refuseDeleteIfUsedBy(CUADROS.SuelNro, "Parcela");
    // A taken code keeps the new row as typed, in insert mode.
    grid.onConflict({.locked = AfterConflict::ReadAgain,
                     .changed = AfterConflict::ReadAgain,
                     .removed = AfterConflict::ReadAgain,
                     .keyTaken = AfterConflict::TryAgain});
    grid.run();
}

} // namespace talmira
