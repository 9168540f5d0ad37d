/*
 * Searches the rows of xtabind in order and reports the program of the first match only.
 */
#include "runtime/sql/local_indexes.h"

#include "forms/program.h"
#include "runtime/export/cursor.h"

namespace talmira {

void xIndex(const QString& table)
{
    const DataTable catalogue = readLocalTable("xtabind");
    for (const DataRow& values : catalogue.rows) {
        const CursorRow row{catalogue, values};
        // A prefix is enough, and case counts: "lot" matches "lotes" but not "LOTES".
        if (row["tabname"].toText().startsWith(table))
            return notInstalled(row["idxprog"].toText());
    }
}

} // namespace talmira
