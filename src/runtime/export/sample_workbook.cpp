/*
 * Turns a table of samples on its side through the direct spreadsheet: a source column becomes a
 * row with its label in column 1, and the samples follow from column 2 on.
 */
#include "runtime/export/sample_workbook.h"

#include "forms/messages.h"
#include "runtime/export/workbook_export.h"

#include <QScopeGuard>

namespace talmira {

void xoleaut2(const DataTable& samples)
{
    static const std::pair<const char*, int> lines[] = {{"Fecha", 0},   {"Viticultor", 2},  {"Variedad", 3},
                                                        {"Parcela", 4}, {"Acidez", 5},      {"Grado", 6},
                                                        {"pH", 7},      {"Peso 1 Grano", 8}};
    // Runs however the function ends, exceptions included, so the cells never outlast the call.
    const auto tidyUp = qScopeGuard([] {
        xquit();
        xwait();
    });
    xwait("Creando Planilla Excel...");
    xcreate();
    xwait("Colocando Datos en Planilla...");
    int row = 0;
    for (const auto& [label, source] : lines) {
        // Back to 1 for each label, so a sample keeps its column in all rows.
        int column = 1;
        xceldas(++row, column, label);
        for (const DataRow& sample : samples.rows)
            xceldas(row, ++column, sample.at(source));
    }
    xshow();
}

} // namespace talmira
