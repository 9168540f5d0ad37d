#include "database/tables/cellar.h"
#include "database/tables/settings.h"
#include "forms/catalogue.h"
#include "forms/transaction.h"
#include "stock/programs.h"

namespace talmira {

void trazres()
{
    GridEditor grid({.name = "TRazRes", .title = "Razones de Reservas", .helpTopic = 110}, RAZRES);
    const Variable<QString> abbreviation(chars(5).upperCase(), "Abreviada");
    const auto abbreviate = [&] { grid.set(abbreviation, grid[RAZRES.ResDes]); };

    grid.key(" Código ", RAZRES.ResNro).required("Campo Razón de la Reserva fuera del rango");
    grid.column(" Descripción ", RAZRES.ResDes).rule(abbreviate);
    grid.column(" Abreviada ", abbreviation).readOnly();
    grid.onLoad(abbreviate);
    grid.requireOnInsert(RAZRES.ResNro, "No se permite dejar el Código Vacío");
    grid.requireOnInsert(RAZRES.ResDes, "No se permite dejar la Descripción vacía");
    grid.refuseDeleteIfUsedBy(PREFEREN.PrfResNro, "Preferencias de Orvenda");
    grid.refuseDeleteIfUsedBy(LOTRES.ResNro, "Reserva de lote");
    grid.action(Actions::erase).tip("Elimina la información seleccionada");
    // A refused store keeps the row as typed, for the user to correct or abandon: after a lock the next
    // confirm writes it, after another station's change, removal or code stored first it shows the reasons as
    // stored.
    grid.onConflict(AfterConflict::keepTypedReadAgain());
    grid.run();
}

void wselraz(int& reason)
{
    // A new database has no reason, and the preferences need one: the picker can add it.
    pickFromCatalogue(
        {.name = "WSelRaz", .title = "Seleccionar Razón de Reserva"}, RAZRES.ResNro, RAZRES.ResDes, reason,
        CatalogueEditor{
            .info = {.name = "TRazRes", .title = "Razón de Reserva", .helpTopic = 110},
            .usedBy = {{PREFEREN.PrfResNro, "Preferencias de Orvenda"}, {LOTRES.ResNro, "Reserva de lote"}},
            // As in the reasons' own grid: the typed values stay, and after another station's change, removal
            // or code stored first the next confirm shows the reason as stored.
            .afterConflict = AfterConflict::keepTypedReadAgain()});
}

} // namespace talmira
