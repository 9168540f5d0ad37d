/*
 * Edits the OPVDETER rows of one operation code in a grid, where the line number is a read-only
 * key and every row needs a value.
 */
#include "database/tables/operations.h"
#include "forms/transaction.h"
#include "operations/programs.h"

namespace talmira {

void topvdet(const QString& code)
{
    GridEditor grid({.name = "TOpVDet", .title = "Valores predeterminados de " + code}, OPVDETER);
    grid.belongTo({code});
    grid.numberRows();
    grid.key("#", OPVDETER.OpvLin).readOnly();
    grid.column("Valor", OPVDETER.OpvTexto).required("Debe indicar un valor.");
    grid.onConflict(AfterConflict::keepTypedShowChanges());
    grid.run();
}

} // namespace talmira
