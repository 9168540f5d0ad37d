/*
 * Builds a DBF file in memory: the fields are settled from the masks and the texts, then come the
 * header, the records and an end mark. The widths chosen first fix the record size in the header,
 * so each value must later fill its field exactly.
 */
#include "platform/files/bytes.h"
#include "platform/files/cells.h"
#include "platform/files/code_pages.h"
#include "platform/files/dbf_file.h"
#include "platform/files/text_files.h"
#include "platform/files/whole_file.h"

namespace talmira {

namespace {

struct Field {
    char type;
    int width;
    int decimals = 0;
};

Field fieldOf(const DataTable& table, int column, int fullWidth)
{
    const Mask& mask = table.columns[column].mask;
    if (mask.isNumber())
        return {'N', fullWidth, mask.decimals};
    if (mask.isDate())
        return {mask.kind == Mask::Kind::Date ? 'D' : 'T', 8};

    constexpr int longestText = 254;
    // The mask gives the least width, also for a table without rows, and longer texts widen it.
    // Characters can be counted as bytes because Windows-1252 has one byte for each.
    int width = std::clamp(mask.width, 1, longestText);
    for (int row = 0; row < table.rowCount(); ++row) {
        const qsizetype length = table.rows[row][column].toText().size();
        requireTextRoom(length, "DBF", longestText, row + 1, table.columns[column]);
        width = std::max(width, int(length));
    }
    return {'C', width};
}

void writeHeader(Bytes& out, const DataTable& table, const std::vector<Field>& fields)
{
    constexpr int windows1252Mark = 0x03;
    const bool hasMoments = std::ranges::count(fields, 'T', &Field::type) > 0;
    // These bytes follow the descriptors' end mark only in the kind with date-times, and the
    // header size counts them.
    const int containerLink = hasMoments ? 263 : 0;

    Bytes descriptors;
    QStringList names;
    int recordSize = 1;
    for (const Field& field : fields) {
        const DataColumn& column = table.columns[names.size()];
        names << unusedName(column.name.toUpper(), names, 10);
        requireCodePage(names.last(), CodePage::Windows1252, "DBF", 0, column);
        // The record size so far is this field's offset, starting at 1 for the deletion mark:
        // widths 10 and 8 give offsets 1 and 11 and a record of 19. The name keeps a zero after
        // its 10 characters.
        descriptors.raw(toWindows1252(names.last()).leftJustified(11, 0)).u8(field.type).u32(recordSize);
        descriptors.u8(field.width).u8(field.decimals).fill(14);
        recordSize += field.width;
    }

    const QDate day = today();
    out.u8(hasMoments ? 0x30 : 0x03).u8(day.year() - 1900).u8(day.month()).u8(day.day());
    out.u32(table.rowCount()).u16(32 + descriptors.size() + 1 + containerLink).u16(recordSize);
    // The 12 bytes above and these 17 put the code page mark at byte 29, where the reader looks
    // for it.
    out.fill(17).u8(windows1252Mark).fill(2).raw(descriptors.data()).u8('\r').fill(containerLink);
}

void writeValue(Bytes& out, const Value& value, const Field& field)
{
    // An invalid date has an empty text and becomes blanks. A date-time is two numbers of 32 bits,
    // the Julian day and the milliseconds of the day.
    if (field.type == 'N')
        out.raw(value.toDecimal().toString(field.decimals).rightJustified(field.width).toLatin1());
    else if (field.type == 'D')
        out.raw(value.toDate().toString(u"yyyyMMdd").leftJustified(field.width).toLatin1());
    else if (field.type == 'C')
        out.raw(toWindows1252(value.toText()).leftJustified(field.width));
    else if (value.isEmpty())
        out.fill(field.width);
    else
        out.u32(value.toDate().toJulianDay()).u32(value.toDateTime().time().msecsSinceStartOfDay());
}

} // namespace

QByteArray dbfContent(const DataTable& table)
{
    requireRoom(table, "DBF", 1'000'000'000, 255);
    std::vector<Field> fields;
    for (const int width : fullWidths(table))
        fields.push_back(fieldOf(table, int(fields.size()), width));

    Bytes out;
    writeHeader(out, table, fields);
    for (int row = 0; row < table.rowCount(); ++row) {
        stopIfCancelled(row);
        // A blank marks the record as not deleted.
        out.u8(' ');
        for (int column = 0; column < table.columnCount(); ++column) {
            const Value& value = table.rows[row][column];
            if (fields[column].type == 'C')
                requireCodePage(value.toText(), CodePage::Windows1252, "DBF", row + 1, table.columns[column]);
            writeValue(out, value, fields[column]);
        }
    }
    return out.u8(0x1A).data();
}

} // namespace talmira
