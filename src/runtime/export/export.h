#pragma once

// The export engine, whole:
//
//     xbegin(ValueColumns::Apart, Totals::Below);
//     xtitle("Existencias");
//     xnewatt("BODEGA", chars(30), {.freeze = true});
//     xnewatt("LITROS", digits(9, 2), {.operation = TotalOperation::Sum});
//     xend();
//     xAppendFrom({{"NORTE", 1200.5_d}});
//     xexport("Existencias", "MSE");
//     xuse();

#include "runtime/export/cursor.h"
#include "runtime/export/definitions.h"

namespace talmira {

/// Sends the cursor, in its order, to the output of that code (in either case; XL5 when empty):
/// - TXT, TXB, DAT, DBF, XLS, XL5, WK1, WKS replace `file`;
/// - SCR shows the rows until the user closes the window, and PRN prints them;
/// - MSE opens a formatted workbook whose sheet is named `file`, always with every column.
///
/// `fields` limits the columns. False when the user cancelled or nothing could open the workbook; any other
/// failure throws.
bool xexport(const QString& file, const QString& format = {}, const QStringList& fields = {});

/// The same for a table that is not the cursor.
bool exportTable(const DataTable& table, const QString& file, const QString& format,
                 const ExportDefinitions& definitions = {});

} // namespace talmira
