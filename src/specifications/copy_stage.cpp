/*
 * Copies the operation lines of one stage onto another, in the same specification or a different
 * one. The destination comes from the caller and is shown read-only; the user picks the source,
 * which is checked before any line is written. The caller's Commit decides whether the copy is
 * committed here or left in a transaction that is already open.
 */
#include "database/tables/specifications.h"
#include "forms/dialog.h"
#include "products/programs.h"
#include "specifications/programs.h"
#include "specifications/transactions.h"

namespace talmira {

void copyStageLines(int& specification, QString& stage, Commit commits)
{
    if (stage.isEmpty())
        return warn("Debe indicar la etapa sobre la que copiar.");
    if (!find(ESPETAP, {specification, stage}))
        return warn("La etapa " + stage + " no es de la especificación " + QString::number(specification)
                    + '.');

    Dialog dialog({.name = "WCopiarSpec", .title = "Copiar especificación", .dialogWord = "Diálogo"});
    const Variable<int> source(digits(4), "Origen");
    const Variable<QString> sourceStage(chars(8).upperCase(), "EtapaOrigen");
    dialog.field("Copiar sobre la especificación", ESPETAP.SpecNro).byDefault(specification).readOnly();
    dialog.field("Etapa", ESPETAP.EtapCod).byDefault(stage).readOnly().beside();
    dialog.field("De la especificación", source).byDefault(specification).prompt(wselespec);
    dialog.field("Su etapa", sourceStage).prompt([&](QString& chosen) {
        int origin = dialog[source];
        // The picker takes the specification by reference, so it works on a copy and cannot alter
        // the field.
        wseleset(origin, chosen);
    });
    dialog.check([&] {
        // Set before the checks, so that either refusal points at the source stage.
        dialog.pointAt(sourceStage);
        refuseIf(!find(ESPETAP, {dialog[source], dialog[sourceStage]}),
                 "No existe esa etapa en esa especificación.");
        refuseIf(dialog[source] == specification && dialog[sourceStage] == stage,
                 "La etapa de origen es la misma de destino.");
    });
    dialog.onConfirm([&] {
        int copied = 0;
        Savepoint savepoint;
        for (Row line : from(ESPOPER).where(hasKey(ESPOPER, {dialog[source], dialog[sourceStage]})).all()) {
            line.setValue(ESPOPER.SpecNro, specification);
            line.setValue(ESPOPER.EtapCod, stage);
            // Lines already on the destination are left as they are and not counted: copying A, B
            // and C onto a stage that holds B reports 2.
            copied += insertIfNew(ESPOPER, line) ? 1 : 0;
        }
        savepoint.keep();
        if (commits == Commit::OnClosing)
            commit();
        inform(QString("Se copiaron %1 líneas.").arg(copied));
    });
    dialog.run();
}

void wcopiarspec(int& specification, QString& stage)
{
    copyStageLines(specification, stage, Commit::OnClosing);
}

} // namespace talmira
