/*
 * Turns a DataTable into the bytes of a binary Excel workbook, laid out for Excel 5.0 or Excel 97
 * as a Version says. The sheet's records are built first, since writing them fills the lists of
 * number formats and texts that cells refer to by index. The global records are then made from
 * those lists and put before the sheet, and compoundFile wraps the stream. Nothing empties the
 * lists, so each table gets a writer of its own.
 */
#include "platform/files/xls_file.h"

#include "platform/files/bytes.h"
#include "platform/files/cells.h"
#include "platform/files/code_pages.h"
#include "platform/files/compound_file.h"
#include "platform/files/whole_file.h"
#include "platform/files/xls_records.h"

namespace talmira {

namespace {

using namespace biff;

struct Version {
    const char* name;
    const char* stream;
    int rows;
    int longestText;
    bool is97; ///< Longer records, and texts in Unicode that the sheets share.
};

constexpr int generalFormat = 15; // the cell formats before it are those of the built-in styles
constexpr int firstOwnNumberFormat = 164;

class XlsWriter {
public:
    XlsWriter(const DataTable& table, const Version& version) : m_table(table), m_version(version) {}

    QByteArray content()
    {
        requireRoom(m_table, m_version.name, m_version.rows - 1, 256);
        const Bytes cells = sheet();
        Bytes out = globals();
        const Bytes texts = m_version.is97 ? sharedTexts() : Bytes();
        const Bytes name = shortText("Hoja1");
        // The entry holds the sheet's offset in the stream, so the sizes still to come are added
        // up beforehand: 10 bytes of record header, offset and zeros, the name, the shared texts,
        // and 4 bytes for an empty End. In Excel 97 the name takes 7 bytes, which makes the entry
        // 17 long. A change to any record in between must be counted here too.
        const qsizetype sheetStart = out.size() + (10 + name.size()) + texts.size() + 4;
        out.record(SheetEntry, Bytes().u32(sheetStart).u16(0).raw(name.data()));
        out.raw(texts.data()).record(End).raw(cells.data());
        return compoundFile(m_version.stream, out.data());
    }

private:
    Bytes begin(int kind) const
    {
        Bytes body = Bytes().u16(m_version.is97 ? 0x0600 : 0x0500).u16(kind).u16(0x0DBB).u16(1996);
        return Bytes().record(Begin, m_version.is97 ? body.u32(0).u32(6) : body);
    }

    /// A name of our own, in ASCII. Excel 97 gives some of them a length of two bytes.
    Bytes shortText(const QString& text, bool longLength = false) const
    {
        // The length goes into one byte, so the text must stay under 256 characters. In Excel 97 a
        // zero follows to mark one-byte characters, and longLength puts another before it as the
        // upper half of the length.
        return Bytes().u8(text.size()).fill(m_version.is97 ? 1 + longLength : 0).raw(text.toLatin1());
    }

    Bytes cellFormat(int numberFormat, bool ofStyle) const
    {
        constexpr int alignedBottom = 0x20;
        constexpr int defaultColours = 0x20C0;
        const int ownsNumberFormat = numberFormat > 0 ? 0x04 : 0;
        Bytes body = Bytes().u16(0).u16(numberFormat).u16(ofStyle ? 0xFFF5 : 0x0001).u8(alignedBottom);
        if (m_version.is97)
            return body.u16(0).u8(ownsNumberFormat).fill(8).u16(defaultColours);
        return body.u8(ownsNumberFormat).u32(defaultColours).u32(0);
    }

    Bytes globals() const
    {
        Bytes out = begin(0x0005);
        out.record(biff::CodePage, Bytes().u16(m_version.is97 ? 1200 : 1252));
        out.record(BookWindow, Bytes().u32(0).u16(16000).u16(9000).u16(0x38).u32(0).u16(1).u16(600));
        out.record(DateMode, Bytes().u16(0));
        for (int font = 0; font < 4; ++font)
            out.record(Font,
                       Bytes().u16(200).u16(0).u16(0x7FFF).u16(400).fill(6).raw(shortText("Arial").data()));
        for (int index = 0; index < m_numberFormats.size(); ++index) {
            const Bytes format = shortText(m_numberFormats[index], true);
            out.record(NumberFormat, Bytes().u16(firstOwnNumberFormat + index).raw(format.data()));
        }
        // Cells name a format by its position among these records, so the order is fixed: 0 to 14
        // for the styles, 15 for the general format, and from 16 on those of m_numberFormats, as
        // cellFormatOf counts them.
        for (int index = 0; index <= generalFormat; ++index)
            out.record(CellFormat, cellFormat(0, index < generalFormat));
        for (int index = 0; index < m_numberFormats.size(); ++index)
            out.record(CellFormat, cellFormat(firstOwnNumberFormat + index, false));
        return out.record(Style, Bytes().u16(0x8000).u8(0).u8(0xFF));
    }

    Bytes sharedTexts() const
    {
        constexpr int longestRecord = 8224;
        constexpr int wide = 1;
        Bytes out;
        // Both counts are equal because texts are not merged: each text cell adds an entry, even
        // for a text seen before.
        Bytes body = Bytes().u32(m_texts.size()).u32(m_texts.size());
        const auto endRecord = [&] {
            out.record(out.size() == 0 ? SharedTexts : Continue, std::exchange(body, {}));
        };
        for (QStringView text : m_texts) {
            // Only a text that no record can hold is split, for some readers stumble over the seam.
            if (body.size() + 3 + 2 * text.size() > longestRecord && body.size() > 8)
                endRecord();
            body.u16(text.size());
            while (true) {
                // Each part of a split text starts with its own width byte, while the length
                // stands only once. A text of 5000 characters right after the two counts finds 10
                // bytes used, so (8224 - 10 - 1) / 2 puts 4106 characters here and leaves 894 for
                // the next record.
                const qsizetype taken = std::min(text.size(), (longestRecord - body.size() - 1) / 2);
                body.u8(wide).utf16(text.first(taken));
                if ((text = text.sliced(taken)).isEmpty())
                    break;
                endRecord();
            }
        }
        endRecord();
        return out;
    }

    int cellFormatOf(const Mask& mask)
    {
        const QString format = numberFormatOf(mask);
        if (format.isEmpty())
            return generalFormat;
        // Columns with the same number format share an entry, and entries never move, so an index
        // once returned stays valid: 16 for the first format, 17 for the second.
        if (!m_numberFormats.contains(format))
            m_numberFormats << format;
        return generalFormat + 1 + int(m_numberFormats.indexOf(format));
    }

    void writeCell(Bytes& out, int row, int column, const Value& value, int format)
    {
        Bytes body = Bytes().u16(row).u16(column).u16(format);
        if (const auto number = cellNumber(value)) {
            out.record(Number, body.f64(*number));
            return;
        }
        const QString text = value.display();
        if (text.isEmpty())
            return;
        requireTextRoom(text.size(), m_version.name, m_version.longestText, row, m_table.columns[column]);
        if (m_version.is97) {
            // The index is the size of the list before the text joins it, so the append has to
            // come second.
            out.record(SharedLabel, body.u32(m_texts.size()));
            m_texts << text;
        } else {
            requireCodePage(text, talmira::CodePage::Windows1252, m_version.name, row,
                            m_table.columns[column]);
            const QByteArray bytes = toWindows1252(text);
            out.record(Label, body.u16(bytes.size()).raw(bytes));
        }
    }

    Bytes sheet()
    {
        Bytes out = begin(0x0010);
        std::vector<int> formats;
        for (int column = 0; column < m_table.columnCount(); ++column) {
            const auto& [name, mask, heading] = m_table.columns[column];
            // Widths are in 256ths of a character. A name of 10 over a mask of 8 gives 13, written
            // as 3328; the limit of 80 keeps the product within two bytes.
            const int width = std::min(std::max(mask.displayWidth(), int(name.size())) + 3, 80);
            out.record(ColumnInfo,
                       Bytes().u16(column).u16(column).u16(width * 256).u16(generalFormat).u32(0));
            formats.push_back(cellFormatOf(mask));
        }
        const int rows = m_table.rowCount() + 1;
        // The extent ends one past the last row. A full Excel 97 sheet ends at 65536, which two
        // bytes cannot hold, so that layout uses four.
        Bytes extent = m_version.is97 ? Bytes().u32(0).u32(rows) : Bytes().u16(0).u16(rows);
        out.record(Dimensions, extent.u16(0).u16(m_table.columnCount()).u16(0));

        for (int column = 0; column < m_table.columnCount(); ++column)
            writeCell(out, 0, column, m_table.columns[column].name, generalFormat);
        for (int row = 1; row < rows; ++row) {
            stopIfCancelled(row);
            for (int column = 0; column < m_table.columnCount(); ++column)
                writeCell(out, row, column, m_table.rows[row - 1][column], formats[column]);
        }
        return out.record(SheetWindow, Bytes().u16(0x06B6).fill(m_version.is97 ? 16 : 8)).record(End);
    }

    const DataTable& m_table;
    Version m_version;
    QStringList m_numberFormats;
    QStringList m_texts;
};

} // namespace

QByteArray excel5Content(const DataTable& table)
{
    return XlsWriter(table, {"XL5", "Book", 16384, 255, false}).content();
}

QByteArray excel97Content(const DataTable& table)
{
    return XlsWriter(table, {"XLS", "Workbook", 65536, 32767, true}).content();
}

} // namespace talmira
