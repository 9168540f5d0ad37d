/*
 * A grid editor maintains the stages of one type, whose description also completes the window
 * title.
 */
#include "database/tables/specifications.h"
#include "forms/transaction.h"
#include "specifications/programs.h"

namespace talmira {

void wetapas(QChar type)
{
    QString description;
    pdesctipospec(type, description);
    const QString kind(type);
    GridEditor stages({.name = "WEtapas", .title = "Etapas" + description}, ETAPAS);
    stages.key(" Etapa ", ETAPAS.EtapCod);
    stages.column(" Nombre ", ETAPAS.EtapNom).required("Debe indicar un nombre.");
    stages.column(" Icono ", ETAPAS.EtapIcono);
    stages.listOnly(ETAPAS.EtapClas == kind);
    // A new row gets the type that the list is restricted to; without it the stage would not
    // belong to this list.
    stages.onNew([&] { stages.set(ETAPAS.EtapClas, kind); });
    stages.refuseDeleteIfUsedBy(ESPETAP.EtapCod, "Etapa en especificación");
    stages.run();
}

} // namespace talmira
