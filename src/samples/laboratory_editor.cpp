#include "database/tables/samples.h"
#include "forms/transaction.h"
#include "samples/programs.h"

namespace talmira {

void tlaboratorios()
{
    Transaction form(
        {.name = "TLaboratorios", .title = "Laboratorios", .helpTopic = 101, .band = Band::Company},
        LABORATO);
    form.key("Número", LABORATO.LaboNro).within(1, 999, "Campo Número de laboratorio fuera del rango");
    form.field("Nombre", LABORATO.LaboNom);
    form.field("Abreviado", LABORATO.LaboAbrv).helpTopic(328424);
    form.field("Dirección", LABORATO.LaboDir);
    form.field("Teléfono", LABORATO.LaboTel);

    form.requireOnInsert(LABORATO.LaboNom, "No se permite dejar la Descripción vacía");
    form.refuseDeleteIfUsedBy(MUESTRAS.LaboNro, "Muestras");
    form.chooseWith(wsellab);
    form.showMoveButtons();
    form.opensOn(Opening::New);
    // After another station's lock the typed values stay for the next confirm; its change or removal shows
    // the laboratory as stored at once, and a number that it stored first shows its laboratory.
    form.onConflict(AfterConflict::keepTypedShowStored());
    form.run(0);
}

} // namespace talmira
