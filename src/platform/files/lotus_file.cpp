#include "platform/files/lotus_file.h"

#include "platform/files/bytes.h"
#include "platform/files/cells.h"
#include "platform/files/code_pages.h"
#include "platform/files/text_files.h"
#include "platform/files/whole_file.h"

namespace talmira {

namespace {

enum Record { Begin = 0x00, End = 0x01, Range = 0x06, ColumnWidth = 0x08, Number = 0x0E, Label = 0x0F };

struct Release {
    const char* name;
    int code;
    int rows;
};

constexpr int longestLabel = 239;

Bytes label(int row, int column, const QString& text)
{
    constexpr int defaultFormat = 0xFF;
    // The apostrophe aligns the text left, and keeps it from being a formula. A label cannot name its
    // character set: readers take it for a DOS code page, 850 or 437, which place Ñ, ñ and the small
    // accented vowels alike; 850 also has the capitals. What it lacks is refused before anything is
    // written, for it would be read as "?".
    return Bytes().u8(defaultFormat).u16(column).u16(row).u8('\'').raw(toDosLatin(text)).u8(0);
}

int formatOf(const Mask& mask)
{
    constexpr int fixed = 0x80;
    constexpr int dayMonthYear = 0xF2;
    return mask.isDate() ? dayMonthYear : fixed | mask.decimals;
}

QByteArray content(const DataTable& table, const Release& release)
{
    requireRoom(table, release.name, release.rows - 1, 256);
    Bytes out;
    out.record(Begin, Bytes().u16(release.code));
    out.record(Range, Bytes().u32(0).u16(table.columnCount() - 1).u16(table.rowCount()));
    for (int column = 0; column < table.columnCount(); ++column) {
        const auto& [name, mask, heading] = table.columns[column];
        const int width = std::clamp(std::max(mask.displayWidth(), int(name.size())) + 2, 4, 72);
        out.record(ColumnWidth, Bytes().u16(column).u8(width));
    }
    for (int column = 0; column < table.columnCount(); ++column) {
        const QString name = table.columns[column].name.left(longestLabel);
        requireCodePage(name, CodePage::DosLatin, release.name, 0, table.columns[column]);
        out.record(Label, label(0, column, name));
    }

    for (int row = 1; row <= table.rowCount(); ++row) {
        stopIfCancelled(row);
        for (int column = 0; column < table.columnCount(); ++column) {
            const Value& value = table.rows[row - 1][column];
            const DataColumn& place = table.columns[column];
            if (const auto number = cellNumber(value)) {
                out.record(Number, Bytes().u8(formatOf(place.mask)).u16(column).u16(row).f64(*number));
            } else if (const QString text = oneLineText(value, release.name, row, place); !text.isEmpty()) {
                // A label is one line of the sheet: readers show a tab or a line end as a sign of their own.
                requireTextRoom(text.size(), release.name, longestLabel, row, place);
                requireCodePage(text, CodePage::DosLatin, release.name, row, place);
                out.record(Label, label(row, column, text));
            }
        }
    }
    return out.record(End).data();
}

} // namespace

QByteArray wk1Content(const DataTable& table)
{
    return content(table, {"WK1", 0x0406, 8192});
}

QByteArray wksContent(const DataTable& table)
{
    return content(table, {"WKS", 0x0404, 2048});
}

} // namespace talmira
