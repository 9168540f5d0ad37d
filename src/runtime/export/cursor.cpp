/*
 * Holds a table in memory together with a sorted index of its rows, and offers the x functions
 * that work on the one open instance. Rows stay in the table in order of insertion; the index
 * pairs each row number with its order key, and the position is a copy of one index entry. orderBy
 * rebuilds the index, while append and replace adjust it for a single row. openExportCursor must
 * come first, directly or through xDBFtoCursor, or micursor throws.
 */
#include "runtime/export/cursor.h"

#include "forms/messages.h"
#include "platform/files/dbf_file.h"
#include "platform/files/whole_file.h"
#include "runtime/collections/array.h"
#include "ui/format_editor.h"

#include <QFileInfo>

#include <numeric>

namespace talmira {

namespace {

std::optional<ExportCursor> openCursor;

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

int placeOf(const DataTable& table, const QString& column)
{
    const auto place = table.findColumn(column.trimmed());
    if (!place)
        fail(QString("La exportación no tiene la columna %1.").arg(column));
    return *place;
}

// Fits a value to the column's mask before it enters the table. An empty value of any type is
// accepted; another one throws if the mask turns it from or into a number or a text.
Value storedIn(const DataColumn& column, const Value& value)
{
    const Value stored = column.mask.conform(value);
    if (!value.isEmpty()
        && (value.isNumber() != stored.isNumber() || value.is<QString>() != stored.is<QString>()))
        fail(QString("El valor %1 no es del tipo de la columna %2.").arg(value.display(), column.name));
    if (column.mask.isNumber() && !column.mask.fits(stored))
        fail(QString("El valor %1 no cabe en la columna %2.").arg(value.display(), column.name));
    return stored;
}

} // namespace

const Value& CursorRow::operator[](const QString& column) const
{
    return values[placeOf(table, column)];
}

// Equal keys fall back on the row number, ascending in both directions. It also keeps the entries
// distinct, or the set would drop rows with equal keys. Keys 5, 5, 7 in rows 0, 1, 2 give,
// descending, the rows 2, 0, 1.
bool ExportCursor::EntryOrder::operator()(const Entry& left, const Entry& right) const
{
    const auto order = left.key <=> right.key;
    return order == 0 ? left.row < right.row : (order < 0) != descending;
}

ExportCursor::ExportCursor(DataTable table) : m_table(std::move(table))
{
    orderBy({}, Qt::AscendingOrder);
}

// Without a key function every entry has the key 0, so the row number alone decides and the rows
// keep their order of insertion.
ExportCursor::Entry ExportCursor::entryOf(int row, const OrderKey& key) const
{
    return {key ? key({m_table, m_table.rows[row]}) : Value(0), row};
}

// Copies the entry instead of keeping the iterator, so the position does not depend on a set that
// replace and orderBy change. No entry means past the last row.
void ExportCursor::moveTo(Order::const_iterator entry)
{
    m_current = entry == m_order.end() ? std::nullopt : std::optional(*entry);
}

DataTable ExportCursor::snapshot(const QStringList& fields) const
{
    // With no fields this becomes 0, 1, 2 and so on for all columns; otherwise it starts empty and
    // takes the named places in the caller's order. Fields C and A of a table A, B, C give 2, 0.
    std::vector<int> places(fields.isEmpty() ? m_table.columns.size() : 0);
    std::iota(places.begin(), places.end(), 0);
    for (const QString& field : fields)
        places.push_back(placeOf(m_table, field));

    // Generic, since it picks the same places from the list of columns and from each row.
    const auto chosen = [&](const auto& all) {
        std::decay_t<decltype(all)> some;
        some.reserve(places.size());
        for (const int place : places)
            some.push_back(all[place]);
        return some;
    };
    DataTable copy{chosen(m_table.columns)};
    for (const Entry& entry : m_order)
        copy.rows.push_back(chosen(m_table.rows[entry.row]));
    return copy;
}

void ExportCursor::addColumn(const DataColumn& column)
{
    m_table.columns.push_back(column);
    // Each row must have as many values as there are columns, because rows are read by the
    // column's place.
    for (DataRow& row : m_table.rows)
        row.push_back(column.mask.emptyValue());
}

void ExportCursor::append(const DataRow& values)
{
    DataRow row;
    // row.size() is the place of the column being filled. Missing values become empty ones and
    // surplus values are ignored. The row is finished before it joins the table, so a value that
    // does not fit leaves the table unchanged.
    for (const DataColumn& column : m_table.columns)
        row.push_back(storedIn(column, row.size() < values.size() ? values[row.size()] : Value()));
    m_table.rows.push_back(std::move(row));
    // The end is just a hint for the set, which still puts the row where its key belongs.
    moveTo(m_order.insert(m_order.end(), entryOf(m_table.rowCount() - 1, m_key)));
}

void ExportCursor::replace(const QString& column, const Value& value)
{
    // Looked up before the test for the end, so an unknown column throws even when there is no row
    // to change.
    const int place = placeOf(m_table, column);
    if (atEnd())
        return;
    m_table.rows[m_current->row][place] = storedIn(m_table.columns[place], value);
    // The old entry must be erased under its old key, which only m_current still holds. The cursor
    // stays on the row at its new place: with keys 1, 2, 3, changing 1 to 5 makes the next skip go
    // past the last row.
    if (const Entry entry = entryOf(m_current->row, m_key); entry.key != m_current->key) {
        m_order.erase(*m_current);
        moveTo(m_order.insert(entry).first);
    }
}

Value ExportCursor::value(const QString& column) const
{
    const int place = placeOf(m_table, column);
    return atEnd() ? m_table.columns[place].mask.emptyValue() : m_table.rows[m_current->row][place];
}

void ExportCursor::orderBy(OrderKey key, Qt::SortOrder direction)
{
    // Built aside, for the key may throw.
    Order order(EntryOrder{direction == Qt::DescendingOrder});
    for (int row = 0; row < m_table.rowCount(); ++row)
        order.insert(order.end(), entryOf(row, key));
    m_key = std::move(key);
    m_order = std::move(order);
    goTop();
}

bool ExportCursor::seek(const Value& key)
{
    if (!m_key)
        fail("La exportación no tiene un orden por el cual buscar.");
    // Row -1 sorts before every real row with the same key, in either direction, so this finds the
    // first of them. If the key is absent it lands on a neighbour, which the comparison below
    // rejects.
    const auto entry = m_order.lower_bound({key, -1});
    moveTo(entry != m_order.end() && entry->key == key ? entry : m_order.end());
    return !atEnd();
}

void ExportCursor::goTop()
{
    moveTo(m_order.begin());
}

void ExportCursor::skip()
{
    // Past the last row it stays there; otherwise it takes the first entry that sorts after the
    // current one.
    if (!atEnd())
        moveTo(m_order.upper_bound(*m_current));
}

void openExportCursor(DataTable table)
{
    openCursor.emplace(std::move(table));
}

void closeExportCursor()
{
    openCursor.reset();
}

bool xSelect()
{
    return openCursor.has_value();
}

ExportCursor& micursor()
{
    if (!openCursor)
        fail("No hay datos para exportar.");
    return *openCursor;
}

void xappe()
{
    micursor().append({});
}

void xreplace(const QString& column, const Value& value)
{
    micursor().replace(column, value);
}

void xaddrepl(const QString& column, const Value& value)
{
    // The sum goes back through xreplace, so it is fitted to the column again and throws if it has
    // too many digits.
    xreplace(column, (Cell(xvalue(column)) + Cell(value)).value());
}

Value xvalue(const QString& column)
{
    return micursor().value(column);
}

void xAppendFrom(const std::vector<DataRow>& rows)
{
    // A row that throws leaves those before it in the cursor.
    for (const DataRow& row : rows)
        micursor().append(row);
}

void xAppendFrom(const Array& array)
{
    // Array counts its rows and columns from 1.
    for (int row = 1; row <= array.rows(); ++row) {
        DataRow values;
        for (int column = 1; column <= array.columns(); ++column)
            values.push_back(array.get(row, column).value());
        micursor().append(values);
    }
}

void xindexon(OrderKey key, Qt::SortOrder direction)
{
    micursor().orderBy(std::move(key), direction);
}

void xindexon(const QString& column, Qt::SortOrder direction)
{
    // The name is captured by value because the cursor keeps this function and calls it for rows
    // added or changed later.
    xindexon([column](const CursorRow& row) { return row[column]; }, direction);
}

bool xseek(const Value& key)
{
    return micursor().seek(key);
}

void xgoTop()
{
    micursor().goTop();
}

void xskip()
{
    micursor().skip();
}

bool xeof()
{
    return micursor().atEnd();
}

QString findAtt(const QString& pattern)
{
    for (const DataColumn& column : micursor().columns()) {
        if (column.name.contains(pattern, Qt::CaseInsensitive))
            return column.name.toUpper();
    }
    return {};
}

bool assertAtt(const QString& name, Mask::Kind kind)
{
    return std::ranges::any_of(micursor().columns(), [&](const DataColumn& column) {
        return column.name.compare(name, Qt::CaseInsensitive) == 0 && column.mask.kind == kind;
    });
}

DataTable readLocalTable(const QString& tableFile)
{
    const QString name = tableFile.trimmed();
    // Tries the name as given, then with each extension. If no such file exists, the call after
    // the loop lets readDbf report the failure for the name as given.
    for (const char* extension : {"", ".dbf", ".DBF"}) {
        if (QFileInfo(name + extension).isFile())
            return readDbf(name + extension);
    }
    return readDbf(name);
}

bool xDBFtoCursor(const QString& tableFile, const RowCondition& condition, bool structureOnly)
{
    try {
        DataTable table = readLocalTable(tableFile);
        // Filtered before the cursor is opened, so a failed read or a condition that throws leaves
        // the earlier cursor in place. structureOnly drops all rows without asking the condition.
        std::erase_if(table.rows, [&](const DataRow& row) {
            return structureOnly || (condition && !condition({table, row}));
        });
        openExportCursor(std::move(table));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void xEditFmtWithLocalTable(const QString& formatName, const QString& tableName)
{
    DataTable fields;
    try {
        fields = readLocalTable(tableName);
    } catch (const FileError&) {
        warn("No se pudo traer la información", "xEditFmt");
        return;
    }
    // By the first column; rows with the same value there keep their order in the file.
    std::ranges::stable_sort(fields.rows, {}, [](const DataRow& field) { return field.front(); });
    xEditFmt(formatName, fields);
}

} // namespace talmira
