#pragma once

#include "platform/files/cell_style.h"
#include "platform/files/summary.h"

namespace talmira {

/// A row or a column of a pivot table's body.
struct PivotLine {
    enum class Kind { Items, Subtotal, GrandTotal, Blank };

    Kind kind = Kind::Items;
    /// An item of each field of the axis, from the outermost; fewer on a total.
    std::vector<int> items;
    int repeated = 0;  ///< How many of them the line before has already shown.
    int dataField = 0; ///< Of a column.
};

/// A pivot table calculated and placed on a sheet, one column a row field. An application builds the table
/// again when it opens the workbook; these cells serve a viewer that does not.
class PivotLayout {
public:
    /// The page fields, or else the table, start in column A of `topRow`.
    PivotLayout(const PivotCache& cache, PivotTable table, int topRow);

    const PivotTable& table() const { return m_table; }
    const std::vector<PivotLine>& rows() const { return m_rows; }
    const std::vector<PivotLine>& columns() const { return m_columns; }

    /// Without the page fields. Its first row has the data's label.
    CellRange range() const;
    CellPlace firstDataCell() const { return m_firstData; }
    /// Whether the data fields stand side by side, as the innermost level of the columns.
    bool hasDataLevel() const { return m_table.dataFields.size() > 1; }

    CellBlock cells() const;
    /// The rows that start a printed page.
    std::vector<int> pageBreaks() const;
    /// The sheet's columns that hold the field's items or values.
    std::vector<int> columnsOf(int field) const;

private:
    using Path = std::vector<int>;

    void summarise();
    std::vector<PivotLine> linesOf(const std::vector<int>& axis, const std::set<Path>& paths,
                                   bool grandTotal) const;
    QString captionOf(int field) const;
    SheetCell labelOf(int field, int item) const;
    void addLabels(CellBlock& cells, const std::vector<int>& axis, const PivotLine& line,
                   const std::function<CellPlace(int level)>& placeOf) const;
    void addHeadings(CellBlock& cells) const;
    void addRow(CellBlock& cells, const PivotLine& line, int row) const;

    const PivotCache& m_cache;
    PivotTable m_table;
    int m_topRow;
    int m_labelRow;
    CellPlace m_firstData;
    std::vector<PivotLine> m_rows;
    std::vector<PivotLine> m_columns;
    std::map<std::pair<Path, Path>, std::vector<Summariser>> m_summaries;
};

inline const QString dataLevelCaption = "Datos";
inline const QString grandTotalCaption = "Total general";

} // namespace talmira
