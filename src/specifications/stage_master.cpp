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
    // Stages of every class share their codes, but the grid lists one class: a code that another class
    // holds would be refused over a list that does not show it, so the refusal names that stage.
    stages.key(" Etapa ", ETAPAS.EtapCod).rule([&] {
        const QString code = stages[ETAPAS.EtapCod];
        const auto held = code.isEmpty() ? std::nullopt : find(ETAPAS, {code});
        if (!held || (*held)[ETAPAS.EtapClas] == kind)
            return;
        QChar heldType = (*held)[ETAPAS.EtapClas].isEmpty() ? QChar(u' ') : (*held)[ETAPAS.EtapClas].front();
        QString heldKind;
        pdesctipospec(heldType, heldKind);
        refuse(QString("Ya existe el registro: %1 es la etapa %2%3.")
                   .arg(code, (*held)[ETAPAS.EtapNom], heldKind.isEmpty() ? " sin clase" : heldKind));
    });
    stages.column(" Nombre ", ETAPAS.EtapNom).required("Debe indicar un nombre.");
    stages.column(" Icono ", ETAPAS.EtapIcono);
    stages.listOnly(ETAPAS.EtapClas == kind);
    stages.onNew([&] { stages.set(ETAPAS.EtapClas, kind); });
    stages.refuseDeleteIfUsedBy(ESPETAP.EtapCod, "Etapa en especificación");
    // A code typed over a stored row, which another class may hold, keeps the name typed with it.
    stages.carryTypedCellsToNewKey();
    stages.onConflict(AfterConflict::keepTypedShowChanges());
    stages.run();
}

} // namespace talmira
