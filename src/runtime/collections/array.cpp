/*
 * Implements a growing table addressed from 1 over vectors that count from 0. Writing goes through
 * growTo, which allocates rows and raises tope; reading does not grow the table and fails outside
 * it. Errors of position end in fail, as do the kind errors that find and addto catch, so that the
 * message carries the place and a dump.
 */
#include "runtime/collections/array.h"

#include <algorithm>
#include <stdexcept>

namespace talmira {

namespace {

constexpr int growthStep = 10;
constexpr int dumpedRows = 10;
const QString outOfRange = "El subíndice está fuera del intervalo definido.";

} // namespace

Array::Array(int rows, int columns) : Array(rows, columns, 15, TextMatch::Exact) {}

Array::Array(int rows, int columns, int assignedColumns, TextMatch textMatch)
    : m_columns(std::max(columns, 1)), m_assignedColumns(assignedColumns), m_textMatch(textMatch)
{
    m_rows.resize(std::max(rows, 1), Row(m_columns));
}

Cell Array::get(int row, int column) const
{
    checkRow(row, column);
    checkColumn(column, row);
    return m_rows[row - 1][column - 1];
}

int Array::find(const Cell& value, int column, std::optional<int> lastRow) const
{
    // With tope at 0 nothing is searched and the result is 0. A cell of another kind met before
    // the match, even one never written, ends the search with an error, except that null differs
    // from everything without failing.
    for (int row = 1; row <= lastRow.value_or(m_tope); ++row) {
        try {
            if (matches(get(row, column), value, m_textMatch))
                return row;
        } catch (const std::invalid_argument& failure) {
            fail(failure.what(), row, column);
        }
    }
    return 0;
}

void Array::assign(int row, const Row& values)
{
    growTo(row);
    // Columns past the assigned ones keep their contents. The false put in for a missing value
    // counts as written, which matters to sort.
    for (int column = 0; column < std::min(m_columns, m_assignedColumns); ++column)
        m_rows[row - 1][column] = column < std::ssize(values) ? values[column] : Cell(false);
}

void Array::set(int row, int column, Cell value)
{
    // Checked before growing, so a wrong column leaves the size and tope untouched.
    checkColumn(column, row);
    growTo(row);
    m_rows[row - 1][column - 1] = std::move(value);
}

void Array::addto(int row, int column, const Cell& value)
{
    // The row must already exist, since get does not grow the table. A cell never written is a
    // logical, so adding to it fails too.
    try {
        set(row, column, get(row, column) + value);
    } catch (const std::invalid_argument& failure) {
        fail(failure.what(), row, column);
    }
}

void Array::cprow(int source, int destination)
{
    // Growing first lets the source be one of the rows just allocated.
    growTo(destination);
    checkRow(source);
    m_rows[destination - 1] = m_rows[source - 1];
}

void Array::copy(std::vector<Row> table)
{
    m_rows = std::move(table);
    // The widest row sets the number of columns, at least 1; shorter rows are filled with
    // unwritten cells.
    m_columns = 1;
    for (const Row& row : m_rows)
        m_columns = std::max(m_columns, int(row.size()));
    for (Row& row : m_rows)
        row.resize(m_columns);
}

void Array::inscol(int column)
{
    // One past the last column is allowed and appends: with 3 columns, 4 is valid and 5 fails.
    if (column != m_columns + 1)
        checkColumn(column);
    for (Row& row : m_rows)
        row.emplace(row.begin() + column - 1);
    ++m_columns;
}

void Array::delcol(int column)
{
    checkColumn(column);
    for (Row& row : m_rows)
        row.erase(row.begin() + column - 1);
    --m_columns;
}

void Array::sort(int column, std::optional<int> rows, Qt::SortOrder order)
{
    if (rows == 0)
        return;
    if (rows)
        checkRow(*rows, column);
    checkColumn(column);
    // Only the written rows at the front are sorted; the partition keeps the others in order
    // behind them. Rows after the requested count do not move.
    const auto unwritten =
        std::stable_partition(m_rows.begin(), rows ? m_rows.begin() + *rows : m_rows.end(),
                              [](const Row& row) { return std::ranges::any_of(row, &Cell::isWritten); });
    std::stable_sort(m_rows.begin(), unwritten, [&](const Row& first, const Row& second) {
        // Descending order swaps the operands instead of negating the result, which keeps the
        // comparison strict and leaves equal rows in their order.
        return order == Qt::AscendingOrder ? first[column - 1] < second[column - 1]
                                           : second[column - 1] < first[column - 1];
    });
}

void Array::growTo(int row)
{
    // Grows in steps of ten: from 1 row, writing row 15 allocates 11 and then 21. A row below 1
    // skips the loop and fails in the check, before tope changes.
    while (rows() < row)
        m_rows.resize(rows() + growthStep, Row(m_columns));
    checkRow(row);
    m_tope = std::max(m_tope, row);
}

void Array::checkRow(int row, std::optional<int> column) const
{
    if (row < 1 || row > rows())
        fail(outOfRange, row, column);
}

void Array::checkColumn(int column, std::optional<int> row) const
{
    if (column < 1 || column > m_columns)
        fail(outOfRange, row, column);
}

void Array::fail(const QString& message, std::optional<int> row, std::optional<int> column) const
{
    QString text =
        message + QString("\n\nArray dimensions: %1 x %2\nArray parameters:").arg(rows()).arg(m_columns);
    if (row)
        text += " fila = " + QString::number(*row);
    if (column)
        text += " columna = " + QString::number(*column);
    text += "\n\nArray dump:\n";
    for (int index = 0; index < std::min(rows(), dumpedRows); ++index) {
        text += QString::asprintf("%02d: ", index + 1);
        for (const Cell& cell : m_rows[index])
            text += cell.display() + "; ";
        text += u'\n';
    }
    throw std::runtime_error(text.toStdString());
}

} // namespace talmira
