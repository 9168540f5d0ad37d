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
    // After another station's work the row stays as typed, in the same mode, and each confirm checks it
    // again against the row as read: after a lock let go with nothing changed it is written.
    grid.onConflict(AfterConflict::always(AfterConflict::TryAgain));
    grid.run();
}

} // namespace talmira
