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
    // After another station's lock the typed name stays, and is written once the lock is let go with nothing
    // changed. After its change the typed name stays too, and the next confirm reads the department again
    // and asks whether to discard what was typed, as passing its code does; a removal shows it blank with its
    // code, in insert mode, and a code stored first shows the other station's department.
    form.onConflict({.locked = AfterConflict::TryAgain,
                     .changed = AfterConflict::AskToDiscard,
                     .removed = AfterConflict::ShowStored,
                     .keyTaken = AfterConflict::ShowStored});
    form.run(0);
}

} // namespace talmira
