#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "forms/transaction.h"
#include "specifications/programs.h"
#include "templates/programs.h"

namespace talmira {

void tespanra(int& specification, QString& stage, QString& operation)
{
    // Ranges hang from a stored line; its editor writes the line before it calls this.
    if (!find(ESPOPER, {specification, stage, operation}))
        return warn("La línea de la especificación no está grabada.");
    Transaction line(
        {.name = "TEspAnRa", .title = "Rangos de valores para análisis", .band = Band::UserAndDate}, ESPOPER);
    line.key("Especificación", ESPOPER.SpecNro);
    line.key("Etapa", ESPOPER.EtapCod);
    line.key("Análisis", ESPOPER.SpecOper);
    line.fixKey();
    line.confirmOnOpening();
    line.withoutMoves();
    line.keepOnly({}); // the line is only held, so that no one deletes it meanwhile
    line.leaveCommitToCaller();
    line.onConflict(AfterConflict::keepTypedShowChanges());

    Grid& ranges = line.grid(ESPRANG);
    ranges.key(" # ", ESPRANG.RangNro);
    ranges.numberRows();
    ranges.column(" Desde ", ESPRANG.RangDesde);
    ranges.column(" Hasta ", ESPRANG.RangHasta);
    ranges.column(" Plantilla ", ESPRANG.trabTipoC)
        .prompt(wselplan)
        .lookUpUnlessEmpty(PLANTILL, "No existe Plantilla.");
    ranges.column(" Alternativa ", ESPRANG.trabTipoD)
        .prompt(wselplan)
        .lookUpUnlessEmpty(PLANTILL, "No existe Plantilla.");
    ranges.onConflict(AfterConflict::keepTypedShowChanges());
    line.run(specification, stage, operation);
}

} // namespace talmira
