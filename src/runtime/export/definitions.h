#pragma once

// What an export says beside its rows. One set serves the whole process: `xbegin` starts it, the routines
// below fill it, `xexport` reads it and `xuse` forgets it.

#include "platform/files/cell_style.h"
#include "platform/files/data_table.h"
#include "runtime/export/pivot_definitions.h"

namespace talmira {

/// Where a workbook has its totals row.
enum class Totals { None, Above, Below };
enum class TotalOperation { None, Sum, Average };

/// With `Merged`, the last two columns are two forms of one value, and a workbook shows them as "valor".
enum class ValueColumns { Apart, Merged };

struct ColumnOptions {
    TotalOperation operation = TotalOperation::None;
    bool freeze = false; ///< The columns up to the first that has it stay in view.
};

struct ColumnDefinition {
    DataColumn column;
    ColumnOptions options;
};

struct ExportDefinitions {
    QString header;
    QString title;
    QString comment;
    QString cellComment;
    CellPlace cellCommentPlace;
    QString footer;
    Totals totals = Totals::None;
    ValueColumns valueColumns = ValueColumns::Apart;
    std::vector<ColumnDefinition> columns;
    std::vector<PivotDefinition> pivotTables;
};

ExportDefinitions& exportDefinitions();

/// Starts a new set of definitions. The cursor and the pivot tables stay as they are.
void xbegin(ValueColumns magia = ValueColumns::Apart, Totals totals = Totals::None);
void xheader(const QString& text);
void xtitle(const QString& text);
void xcomment(const QString& text);
/// The row and column of the first line count from 1.
void xcommentOnCell(const QString& text, int row, int column);
void xfoot(const QString& text);

/// Defines the next column. In a workbook `digits(5)` has the format "0", `digits(5).grouped()` "#,##0" and
/// `digits(5, 2)` "#,##0.00".
void xnewatt(const QString& name, Mask mask, ColumnOptions options = {});
/// Adds the column to the open cursor, and defines it.
void xaddatt(const QString& name, Mask mask, ColumnOptions options = {});
/// Creates an empty cursor with the defined columns; without any, leaves the cursor alone.
void xend();

/// Closes the cursor and forgets every definition.
void xuse();
/// Makes a copy of a DBF table the cursor, and forgets every definition. Throws FileError.
void xuse(const QString& tableFile);

/// A column name made from a caption: "1ª Fecha" gives "X1__FECHA".
QString xvalatt(const QString& caption);

} // namespace talmira
