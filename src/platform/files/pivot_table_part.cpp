/*
 * Writes the XML definition of one pivot table. TableWriter starts the root element when it is
 * built, and write() then adds the location, the fields with their items, both axes with their
 * lines, and the page and data fields, in the sequence that the format's schema demands. Items
 * come from the cache by their ascending places, and shownPlace() converts these wherever a field
 * is shown in descending order.
 */
#include "platform/files/cells.h"
#include "platform/files/pivot_parts.h"
#include "platform/files/xlsx_styles.h"
#include "platform/files/xml_part.h"

namespace talmira {

namespace {

// All the formatting flags depend on whether the table has an autoformat. Its code is added to the
// base, so code 3 is written as 4099; without a code the id is an empty text.
XmlPart::Attributes rootAttributes(const PivotTable& table)
{
    constexpr int firstAutoFormat = 4096;
    const bool formatted = table.autoFormat.has_value();
    return {{"name", table.name},
            {"cacheId", 1},
            {"autoFormatId", formatted ? QString::number(firstAutoFormat + *table.autoFormat) : QString()},
            {"applyNumberFormats", formatted},
            {"applyBorderFormats", formatted},
            {"applyFontFormats", formatted},
            {"applyPatternFormats", formatted},
            {"applyAlignmentFormats", formatted},
            {"applyWidthHeightFormats", formatted},
            {"useAutoFormatting", formatted},
            {"dataCaption", dataLevelCaption},
            {"grandTotalCaption", grandTotalCaption},
            {"createdVersion", 3},
            {"updatedVersion", 3},
            {"minRefreshableVersion", 3},
            // The format names a total by the axis that it runs along: its row of totals is "rowGrandTotals".
            {"rowGrandTotals", table.columnGrandTotals},
            {"colGrandTotals", table.rowGrandTotals},
            {"itemPrintTitles", true},
            {"fieldPrintTitles", true},
            {"compact", false},
            {"compactData", false}};
}

// Holds only references to the cache, layout and styles, so these must outlive it.
class TableWriter {
public:
    TableWriter(const PivotCache& cache, const PivotLayout& layout, const XlsxStyles& styles)
        : m_cache(cache),
          m_layout(layout),
          m_table(layout.table()),
          m_styles(styles),
          m_xml("pivotTableDefinition", rootAttributes(m_table))
    {
    }

    QByteArray write()
    {
        writeLocation();
        // The place in m_table.fields is also the place in the cache, so the count must go up once
        // for each field, used or not.
        int index = 0;
        m_xml.list("pivotFields", m_table.fields, [&](const auto& field) { writeField(field, index++); });
        writeAxis("rowFields", "rowItems", m_table.rowFields, m_layout.rows());

        std::vector<int> columnAxis = m_table.columnFields;
        // The data fields form the innermost level of the columns, after the real column fields.
        // It goes into a copy, as the table itself lists only fields of the cache.
        if (m_layout.hasDataLevel())
            columnAxis.push_back(dataLevel);
        writeAxis("colFields", "colItems", columnAxis, m_layout.columns());

        m_xml.list("pageFields", m_table.pageFields, [&](int field) {
            m_xml.add("pageField", {{"fld", field}, {"hier", -1}});
        });
        m_xml.list("dataFields", m_table.dataFields, [&](const PivotTable::DataField& data) {
            // Indexed by Summary, so the order must follow that enum: Average is 1 and gives
            // "average".
            constexpr const char* summaries[] = {"sum", "average", "count", "max", "min"};
            m_xml.add("dataField", {{"name", data.caption},
                                    {"fld", data.field},
                                    {"subtotal", summaries[int(data.summary)]},
                                    {"baseField", 0},
                                    {"baseItem", 0},
                                    {"numFmtId", m_styles.idOf(data.numberFormat)}});
        });
        return m_xml.finish();
    }

private:
    // The format's index for the level of data fields. It is no place in the cache, so it must not
    // reach shownPlace() as a field.
    static constexpr int dataLevel = -2;

    void writeLocation()
    {
        // The first data row is counted from the top of the range: a range from row 3 with data
        // from row 5 gives 2. Page fields stand one below another, so they take as many rows as
        // there are fields but at most one column.
        const auto [first, last] = m_layout.range();
        m_xml.add("location",
                  {{"ref", cellName(first.row, first.column) + u':' + cellName(last.row, last.column)},
                   {"firstHeaderRow", 1},
                   {"firstDataRow", m_layout.firstDataCell().row - first.row},
                   {"firstDataCol", m_layout.firstDataCell().column},
                   {"rowPageCount", m_table.pageFields.size()},
                   {"colPageCount", !m_table.pageFields.empty()}});
    }

    // Rows are tried before columns and columns before pages. A field on no axis gives an empty
    // text, and writeField() then writes no items for it.
    QString axisOf(int field) const
    {
        if (std::ranges::count(m_table.rowFields, field) > 0)
            return "axisRow";
        if (std::ranges::count(m_table.columnFields, field) > 0)
            return "axisCol";
        return std::ranges::count(m_table.pageFields, field) > 0 ? "axisPage" : "";
    }

    /// Turns an item's place in the cache into its place in the table's field, and back.
    int shownPlace(int field, int item) const
    {
        // The mirroring is its own inverse, which is why one method serves both ways: of 5 items
        // in descending order, item 1 is shown at place 3 and item 3 at place 1.
        return m_table.fields[field].descending ? int(m_cache.fields[field].items.size()) - 1 - item : item;
    }

    void writeField(const PivotTable::Field& field, int index)
    {
        const QString axis = axisOf(index);
        // Independent of the axis: a field may be summarised and also stand on an axis.
        const bool isData = std::ranges::count(m_table.dataFields, index, &PivotTable::DataField::field) > 0;
        m_xml.open(
            "pivotField",
            {{"name", field.caption},
             {"axis", axis},
             {"dataField", isData},
             {"numFmtId",
              field.numberFormat.isEmpty() ? QString() : QString::number(m_styles.idOf(field.numberFormat))},
             {"compact", false},
             {"outline", false},
             {"subtotalTop", false},
             {"showAll", false},
             {"multipleItemSelectionAllowed", axis == u"axisPage" && !field.hiddenItems.empty()},
             {"insertBlankRow", field.blankLines},
             {"insertPageBreak", field.pageBreaks},
             {"sortType", field.descending ? "descending" : "ascending"},
             {"defaultSubtotal", field.subtotals}});
        if (!axis.isEmpty())
            writeItems(field, index);
        m_xml.close();
    }

    void writeItems(const PivotTable::Field& field, int index)
    {
        const int count = int(m_cache.fields[index].items.size());
        // The subtotal is an entry of the list too, so 4 items with subtotals count as 5.
        m_xml.open("items", {{"count", count + field.subtotals}});
        for (int place = 0; place < count; ++place) {
            // Entries go out in the order shown, but captions, hidden items and "x" all go by the
            // place in the cache.
            const int item = shownPlace(index, place);
            m_xml.add("item",
                      {{"n", field.itemCaptions.contains(item) ? field.itemCaptions.at(item) : QString()},
                       {"h", field.hiddenItems.contains(item) ? "1" : ""},
                       {"x", item}});
        }
        if (field.subtotals)
            m_xml.add("item", {{"t", "default"}});
        m_xml.close();
    }

    void writeAxis(const char* fields, const char* items, const std::vector<int>& axis,
                   const std::vector<PivotLine>& lines)
    {
        // The axis may end in dataLevel, which is written like any field.
        m_xml.list(fields, axis, [&](int field) { m_xml.add("field", {{"x", field}}); });
        m_xml.list(items, lines, [&](const PivotLine& line) {
            // Indexed by PivotLine::Kind, whose order it must follow.
            constexpr const char* kinds[] = {"", "default", "grand", "blank"};
            m_xml.open("i", {{"t", kinds[int(line.kind)]}, {"r", line.repeated}, {"i", line.dataField}});
            // Items repeated from the line above are only counted in "r": with three items and one
            // repeated, just levels 1 and 2 are written. A line must leave the data level out of
            // its items, since shownPlace() takes each level for a real field.
            for (size_t level = line.repeated; level < line.items.size(); ++level)
                m_xml.add("x", {{"v", shownPlace(axis[level], line.items[level])}});
            // A grand total belongs to no item and gets a bare "x". A line of items shorter than
            // its axis ends in the data level, whose value is the place of the data field.
            if (line.kind == PivotLine::Kind::GrandTotal)
                m_xml.add("x");
            else if (line.kind == PivotLine::Kind::Items && line.items.size() < axis.size())
                m_xml.add("x", {{"v", line.dataField}});
            m_xml.close();
        });
    }

    const PivotCache& m_cache;
    const PivotLayout& m_layout;
    const PivotTable& m_table;
    const XlsxStyles& m_styles;
    // Must stay declared after m_table, from which the constructor fills the root's attributes;
    // members are initialised in the order of declaration.
    XmlPart m_xml;
};

} // namespace

QByteArray pivotTablePart(const PivotCache& cache, const PivotLayout& layout, const XlsxStyles& styles)
{
    return TableWriter(cache, layout, styles).write();
}

} // namespace talmira
