#include "database/tables/vineyard.h"
#include "forms/transaction.h"
#include "vineyard/programs.h"

namespace talmira {

void tdepart()
{
    Transaction form(
        {.name = "TDepart", .title = "Departamentos/Provincias", .helpTopic = 14, .band = Band::Company},
        DEPART);
    form.heading("Datos del departamento/provincia");
    form.key("Provincia", DEPART.DepaCod).helpTopic(327889);
    form.field("Nombre", DEPART.DepaNom).required("No puede dejar el nombre vacío");
    form.chooseWith(wseldep);
    form.showMoveButtons();
    form.opensOn(Opening::AtOrAfter);
    // After another station's work the typed values stay, in the same mode, and each confirm checks them
    // again against the department as read: after a lock let go with nothing changed they are written.
    form.onConflict(AfterConflict::always(AfterConflict::TryAgain));
    form.run(0);
}

} // namespace talmira
