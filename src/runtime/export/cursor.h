#pragma once

// The export cursor: the one table in memory that a program fills and `xexport` writes out. Naming a column
// that it lacks, or using it while it is closed, throws.

#include "platform/files/data_table.h"

#include <functional>
#include <set>

namespace talmira {

class Array;

/// A row, for a program's own conditions and order keys: `row["FECHA"]`.
struct CursorRow {
    const Value& operator[](const QString& column) const;

    const DataTable& table;
    const DataRow& values;
};

using OrderKey = std::function<Value(const CursorRow&)>;
using RowCondition = std::function<bool(const CursorRow&)>;

class ExportCursor {
public:
    explicit ExportCursor(DataTable table);

    const std::vector<DataColumn>& columns() const { return m_table.columns; }
    /// A copy of the rows in the current order, with the named columns or else with all.
    DataTable snapshot(const QStringList& fields = {}) const;

    void addColumn(const DataColumn& column);
    /// The values fill the columns from the first.
    void append(const DataRow& values);
    void replace(const QString& column, const Value& value);
    /// Empty past the last row.
    Value value(const QString& column) const;

    void orderBy(OrderKey key, Qt::SortOrder direction);
    bool seek(const Value& key);
    void goTop();
    void skip();
    bool atEnd() const { return !m_current; }
    size_t rowCount() const { return m_table.rows.size(); }

private:
    struct Entry {
        Value key;
        int row;
    };
    /// Rows with equal keys stay in the order of insertion.
    struct EntryOrder {
        bool operator()(const Entry& left, const Entry& right) const;
        bool descending;
    };
    using Order = std::set<Entry, EntryOrder>;

    Entry entryOf(int row, const OrderKey& key) const;
    void moveTo(Order::const_iterator entry);

    DataTable m_table;
    OrderKey m_key;
    Order m_order{EntryOrder{false}};
    std::optional<Entry> m_current;
};

/// Makes a table the cursor, in place of an earlier one, and stands on its first row.
void openExportCursor(DataTable table);
void closeExportCursor();
/// Whether the cursor is open.
bool xSelect();
ExportCursor& micursor();

/// Appends an empty row, which becomes the current one.
void xappe();
inline void xappend()
{
    xappe();
}
/// A text is cut to the column's width and a number rounded; one with too many digits throws.
void xreplace(const QString& column, const Value& value);
/// Adds a number, joins a text, or moves a date on by that many days (a date-time by seconds).
void xaddrepl(const QString& column, const Value& value);
Value xvalue(const QString& column);
void xAppendFrom(const std::vector<DataRow>& rows);
/// Also the rows that the array has reserved but never written, as empty ones.
void xAppendFrom(const Array& array);

/// Orders the cursor, also the rows added or changed later, and goes to the first row.
void xindexon(OrderKey key, Qt::SortOrder direction = Qt::AscendingOrder);
void xindexon(const QString& column, Qt::SortOrder direction = Qt::AscendingOrder);
/// Goes to the first row with that order key, or else past the last row.
bool xseek(const Value& key);
void xgoTop();
void xskip();
bool xeof();

/// The first column whose name contains the pattern, in capitals; empty when there is none.
QString findAtt(const QString& pattern);
bool assertAtt(const QString& name, Mask::Kind kind);

/// Reads a DBF table, whose extension may be left out. Throws FileError.
DataTable readLocalTable(const QString& tableFile);
/// Edits the text template of a printed form with the fields of a local DBF table (`xEditFmt`).
void xEditFmtWithLocalTable(const QString& formatName, const QString& tableName);
/// Makes the cursor from the rows of a DBF table that meet the condition, or from its columns alone. False,
/// with the cursor as it was, after any failure.
bool xDBFtoCursor(const QString& tableFile, const RowCondition& condition = {}, bool structureOnly = false);

} // namespace talmira
