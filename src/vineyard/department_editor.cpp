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
    // A taken code keeps the new department as typed, in insert mode.
    form.onConflict({.locked = AfterConflict::ReadAgain,
                     .changed = AfterConflict::ReadAgain,
                     .removed = AfterConflict::ReadAgain,
                     .keyTaken = AfterConflict::TryAgain});
    form.run(0);
}

} // namespace talmira
