/*
 * Holds two steps of the seed, one for a default movement type and one for the grape varieties of
 * a local table. Both can be run again without touching rows already stored.
 */
#include "database/query.h"
#include "database/tables/settings.h"
#include "database/tables/vineyard.h"
#include "forms/rules/refusal.h"
#include "runtime/export/cursor.h"
#include "shell/seed/seed.h"

namespace talmira {

void pdefaultstmov()
{
    if (!from(TMOVDEF).exists())
        insertIfNew(TMOVDEF,
                    {{TMOVDEF.prfTMNro, 1}, {TMOVDEF.prfTMDes, "MOVIMIENTO DE LOTES"}, {TMOVDEF.TMovNro, 1}});
}

void pupdatevaried()
{
    const DataTable file = readLocalTable("variedades.dbf");
    const auto number = file.findColumn(VARIED.VariNro.name());
    refuseIf(!number || !file.columns[*number].mask.isNumber(),
             "variedades.dbf no tiene la columna numérica VariNro.");

    const Savepoint undoneOnFailure;
    for (const DataRow& values : file.rows) {
        Row variety(VARIED);
        // Columns are matched by name, so their order in the file is free; one that the file lacks
        // keeps the new row's initial value.
        for (const Term& column : VARIED.columns()) {
            if (const auto place = file.findColumn(column.name()))
                variety.setValue(column, values[*place]);
        }
        insertIfNew(VARIED, variety);
    }
    commit();
}

} // namespace talmira
