#pragma once

// The pivot tables that a workbook export puts before its data sheet. They last until `xuse`.

#include "platform/files/pivot_table.h"

namespace talmira {

enum class GrandTotals { None, Columns, Rows, Both };

struct PivotOptions {
    static constexpr int noAutoFormat = 21;

    int autoFormat = noAutoFormat;
    GrandTotals grandTotals = GrandTotals::None;
    std::optional<bool> freeze; ///< Unless said, panes are frozen with at most three row fields.
    int autofitRows = 2;        ///< The rows above the data that count for the columns' widths.
    int headerColumn = 1;
};

/// One thing said about a field. They take effect in order.
struct PivotFieldRow {
    enum class Kind {
        RowField,
        ColumnField,
        PageField,
        DataField,
        NumberFormat,
        FieldCaption,
        Alignment,
        ItemCaption,
        HiddenItem,
        HiddenField,
        BlankLine,
    };

    QString field;
    Kind kind = Kind::RowField;
    QString text; ///< The format, the caption or the alignment's letter.
    Summary summary = Summary::Sum;
    bool subtotals = false;
    bool breaks = false; ///< A page break, or the blank line, after each item.
    bool descending = false;
    Value item;
};

struct PivotDefinition {
    QString name;
    PivotOptions options;
    std::vector<PivotFieldRow> fields;
};

/// Starts a table; the routines below add to the one started last.
void xBeginTable(const QString& name, PivotOptions options = {});
void xNewField(const PivotFieldRow& row);

void xRowField(const QString& field, bool subtotals = false, bool pageBreak = false);
void xColField(const QString& field, bool subtotals = false, Qt::SortOrder sort = Qt::AscendingOrder);
void xPageField(const QString& field);
void xDataField(const QString& field, Summary function = Summary::Sum);

// A field or an item that the table does not have is skipped.

/// The field "data" stands for the whole data area.
void xNumberFormat(const QString& field, const QString& format);
void xFieldText(const QString& field, const QString& caption);
void xItemText(const QString& field, const Value& item, const QString& caption);
void xItemHidden(const QString& field, const Value& item);
/// Hides the sheet's columns that show the field.
void xFieldHidden(const QString& field);
void xFieldBlankLine(const QString& field, bool flag);
/// Recorded, but not applied: an application aligns a pivot table's cells by itself.
void xFieldAlign(const QString& field, const QString& alignment);

} // namespace talmira
