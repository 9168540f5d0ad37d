#pragma once

#include "runtime/collections/cell.h"

#include <vector>

namespace talmira {

/// A table of cells of any kind that grows as rows are written. Rows and columns count from 1, and a failure
/// throws with a dump of the table. It is for data whose shape is known only at run time: a list of known
/// shape is better served by a vector of structs.
class Array : public SharedObject {
public:
    using Row = std::vector<Cell>;

    explicit Array(int rows = 1, int columns = 1);

    /// The rows allocated, written or not.
    int rows() const { return int(m_rows.size()); }
    int columns() const { return m_columns; }
    /// The highest row written.
    int tope() const { return m_tope; }
    void setTope(int row) { m_tope = row; }

    Cell get(int row, int column = 1) const;
    /// The first row up to `lastRow` (by default `tope`) that holds the value, or 0.
    int find(const Cell& value, int column = 1, std::optional<int> lastRow = {}) const;

    /// Writes the first 15 columns of a row; those without a value become false.
    void assign(int row, const Row& values);
    void set(int row, int column, Cell value);
    void addto(int row, int column, const Cell& value);
    void cprow(int source, int destination);
    /// Takes the cells and the size of a table. `tope` stays as it is.
    void copy(std::vector<Row> table);
    void inscol(int column);
    void delcol(int column);
    /// Sorts the first `rows` rows, or all of them. Rows never written go last in either direction.
    void sort(int column = 1, std::optional<int> rows = {}, Qt::SortOrder order = Qt::AscendingOrder);

protected:
    Array(int rows, int columns, int assignedColumns, TextMatch textMatch);

private:
    void growTo(int row);
    void checkRow(int row, std::optional<int> column = {}) const;
    void checkColumn(int column, std::optional<int> row = {}) const;
    [[noreturn]] void fail(const QString& message, std::optional<int> row, std::optional<int> column) const;

    std::vector<Row> m_rows;
    int m_columns;
    int m_tope = 0;
    int m_assignedColumns;
    TextMatch m_textMatch;
};

/// An array that assigns 19 columns, and finds a text by its beginning.
class DaxArray : public Array {
public:
    explicit DaxArray(int rows = 1, int columns = 1) : Array(rows, columns, 19, TextMatch::Prefix) {}
};

using ArrayPtr = std::shared_ptr<Array>;

inline ArrayPtr xarray(int rows = 1, int columns = 1)
{
    return std::make_shared<Array>(rows, columns);
}

/// A copy of the cells; the objects in them stay shared.
inline ArrayPtr xclone(const ArrayPtr& array)
{
    return std::make_shared<Array>(*array);
}

template <typename... Values>
void xassign(const ArrayPtr& array, int row, const Values&... values)
{
    array->assign(row, Array::Row{Cell(values)...});
}

inline Cell xget(const ArrayPtr& array, int row, int column = 1)
{
    return array->get(row, column);
}

inline void xset(const ArrayPtr& array, int row, int column, Cell value)
{
    array->set(row, column, std::move(value));
}

inline void xaddto(const ArrayPtr& array, int row, int column, const Cell& value)
{
    array->addto(row, column, value);
}

inline int xfind(const ArrayPtr& array, const Cell& value, int column = 1, std::optional<int> lastRow = {})
{
    return array->find(value, column, lastRow);
}

inline void xsort(const ArrayPtr& array, int column = 1, std::optional<int> rows = {},
                  Qt::SortOrder order = Qt::AscendingOrder)
{
    array->sort(column, rows, order);
}

inline void xatope(const ArrayPtr& array, int row)
{
    array->setTope(row);
}

inline void xcopy(const ArrayPtr& array, std::vector<Array::Row> table)
{
    array->copy(std::move(table));
}

inline void xcprow(const ArrayPtr& array, int source, int destination)
{
    array->cprow(source, destination);
}

inline void xinscol(const ArrayPtr& array, int column)
{
    array->inscol(column);
}

inline void xdelcol(const ArrayPtr& array, int column)
{
    array->delcol(column);
}

} // namespace talmira
