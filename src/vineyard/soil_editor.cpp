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
    // After another station's work the row stays as typed, in the same mode: after a lock let go with nothing
    // changed the next confirm writes it; after a change, a removal or a code stored first the next confirm
    // shows the soil types as stored, and the one after writes what is shown.
    grid.onConflict(AfterConflict::keepTypedReadAgain());
    grid.run();
}

} // namespace talmira
