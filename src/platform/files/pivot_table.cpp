/*
 * Turns each column of a table into its sorted distinct values and each row into their places,
 * then finds fields and items again by name or by shown text. The constructor groups rows in a map
 * whose key order becomes the item order.
 */
#include "platform/files/pivot_table.h"

#include "platform/files/whole_file.h"
#include "values/text.h"

namespace talmira {

namespace {

using ItemKey = std::tuple<bool, Value, QString>;

// The leading bool puts blanks last, as false sorts before true, and makes all blanks one item.
// "Sur" and "SUR" get the same upper-case part.
ItemKey keyOf(const Value& item)
{
    if (isBlankItem(item))
        return {true, {}, {}};
    if (item.is<QString>())
        return {false, nameSortKey(item.toText()), item.toText().toUpper()};
    return {false, item, {}};
}

} // namespace

bool isBlankItem(const Value& item)
{
    return !item.isNumber() && item.isEmpty();
}

PivotCache::PivotCache(const DataTable& table) : records(table.rows.size())
{
    QStringList names;
    for (int column = 0; column < table.columnCount(); ++column) {
        std::map<ItemKey, std::vector<int>> rowsByItem;
        for (int row = 0; row < table.rowCount(); ++row) {
            stopIfCancelled(row);
            rowsByItem[keyOf(table.rows[row][column])].push_back(row);
        }
        names << unusedName(table.columns[column].name, names, 255);
        Field field{names.last(), table.columns[column].mask};
        for (const auto& [key, rows] : rowsByItem) {
            // The size before the push below is the place that the item is about to take. Rows
            // were gathered in ascending order, so front() gives the spelling of the first row.
            for (const int row : rows)
                records[row].push_back(int(field.items.size()));
            field.items.push_back(table.rows[rows.front()][column]);
        }
        fields.push_back(std::move(field));
    }
}

std::optional<int> PivotCache::findField(const QString& name) const
{
    const auto found = std::ranges::find(fields, name.trimmed().toUpper(),
                                         [](const Field& field) { return field.name.toUpper(); });
    return found == fields.end() ? std::nullopt : std::optional(int(found - fields.begin()));
}

std::optional<int> PivotCache::findItem(int field, const Value& item) const
{
    // Both sides are compared as shown, without trailing blanks or case; the first match wins.
    const auto shown = [](const Value& value) { return trimmedRight(value.display()).toUpper(); };
    const std::vector<Value>& items = fields[field].items;
    const auto found = std::ranges::find(items, shown(item), shown);
    return found == items.end() ? std::nullopt : std::optional(int(found - items.begin()));
}

} // namespace talmira
