/*
 * Reads the cells of the first sheet in a binary Excel workbook, from Excel 5.0 or Excel 97. It
 * goes through the global records first, collecting the date base, the formats that show dates,
 * the shared texts and the sheet's offset, and then jumps to the sheet, whose cells depend on all
 * of these. Every step reads from m_body, the body of the current record, which nextRecord
 * replaces; reading a long text can therefore move on to another record.
 */
#include "platform/files/bytes.h"
#include "platform/files/cells.h"
#include "platform/files/code_pages.h"
#include "platform/files/compound_file.h"
#include "platform/files/sheet_reader.h"
#include "platform/files/whole_file.h"
#include "platform/files/xls_records.h"

namespace talmira {

namespace {

using namespace biff;

/// A number packed in four bytes: a whole number or the top of a double, perhaps in hundredths.
double unpacked(qint32 packed)
{
    // Bit 1 marks a whole number in the upper 30 bits, and bit 0 asks for the division by 100
    // below. For 4939 both are set: 4939 >> 2 is 1234, which becomes 12.34.
    const double number =
        packed & 2 ? packed >> 2 : std::bit_cast<double>(quint64(quint32(packed & ~3)) << 32);
    return packed & 1 ? number / 100 : number;
}

class XlsReader {
public:
    explicit XlsReader(QByteArray stream) : m_stream(std::move(stream)) {}

    SheetCells read()
    {
        ByteReader::require(nextRecord() == Begin);
        m_is97 = m_body.u16() >= 0x0600;
        for (int type = nextRecord(); type != End; type = nextRecord())
            readGlobal(type);

        m_records = ByteReader(m_stream, m_firstSheet.value_or(-1));
        // A chart on the sheet has a beginning and an end of its own.
        int depth = 0;
        // The sheet's own Begin raises the depth to 1, a chart's to 2, and cells count only at 1.
        // The chart's End returns to 1 and the sheet's End to 0, which stops the loop.
        do {
            const int type = nextRecord();
            depth += (type == Begin) - (type == End);
            ByteReader::require(depth > 0 || type == End);
            if (depth == 1)
                readCell(type);
        } while (depth > 0);
        return std::move(m_cells);
    }

private:
    int nextRecord()
    {
        const int type = m_records.u16();
        m_body = ByteReader(m_records.raw(m_records.u16()));
        return type;
    }

    /// Goes on in the next record when this one is used up.
    bool crossesRecords()
    {
        if (m_body.left() > 0)
            return false;
        ByteReader::require(nextRecord() == Continue);
        return true;
    }

    QString text(int length)
    {
        if (!m_is97)
            return fromWindows1252(m_body.raw(length));
        enum Flag { Wide = 1, Phonetic = 4, Rich = 8 };
        int flags = m_body.u8();
        // Formatting runs of 4 bytes each and phonetic data follow the characters. Two runs and 10
        // phonetic bytes make 18 to skip, or the next shared text would start in the wrong place.
        qint64 trailer = flags & Rich ? 4 * m_body.u16() : 0;
        trailer += flags & Phonetic ? m_body.i32() : 0;
        QString result;
        while (result.size() < length) {
            // After a seam inside the characters a new flag byte comes first, and the width may
            // change with it.
            if (crossesRecords())
                flags = m_body.u8();
            result += QChar(flags & Wide ? m_body.u16() : m_body.u8());
        }
        for (; trailer > 0; --trailer) {
            crossesRecords();
            m_body.skip(1);
        }
        return result;
    }

    void readGlobal(int type)
    {
        switch (type) {
        case Password:
            throw FileError("La planilla está protegida con contraseña.");
        case DateMode:
            m_from1904 = m_body.u16() != 0;
            break;
        case NumberFormat: {
            const int id = m_body.u16();
            m_numberFormats[id] = text(m_is97 ? m_body.u16() : m_body.u8());
            break;
        }
        case CellFormat: {
            // A format's place in m_showsDate is the index that cells use, so style formats are
            // added too. A format id without a text of its own looks up an empty one.
            const int id = m_body.skip(2).u16();
            m_showsDate << isDateFormat(id, m_numberFormats[id]);
            break;
        }
        case SheetEntry:
            m_firstSheet = m_firstSheet.value_or(m_body.i32());
            break;
        case SharedTexts:
            for (qint32 count = m_body.skip(4).i32(); count > 0; --count) {
                // A text may start at a seam. No extra flag byte stands there, so the answer is
                // ignored.
                crossesRecords();
                m_texts << text(m_body.u16());
            }
        }
    }

    Value number(double content, int format) const
    {
        return m_showsDate.value(format) ? dateOfCellNumber(content, m_from1904)
                                         : Decimal::fromDouble(content);
    }

    void readCell(int type)
    {
        // The text belongs to the formula read before it, whose place is still in m_row and
        // m_column.
        if (type == FormulaText)
            m_cells.set(m_row, m_column, text(m_body.u16()));
        constexpr Record ofCells[] = {Number,    ShortNumber, ShortNumbers, Label,
                                      RichLabel, SharedLabel, Formula};
        if (std::ranges::count(ofCells, type) == 0)
            return;
        m_row = m_body.u16();
        m_column = m_body.u16();
        m_cells.set(m_row, m_column, valueOf(type));
        // The record ends with two bytes for its last column, so they are not taken for another
        // number. With three numbers, 14 bytes are left after the first, then 8, then 2.
        while (type == ShortNumbers && m_body.left() > 2)
            m_cells.set(m_row, ++m_column, valueOf(type));
    }

    Value valueOf(int type)
    {
        const int format = m_body.u16();
        if (type == Label || type == RichLabel)
            return text(m_body.u16());
        if (type == ShortNumber || type == ShortNumbers)
            return number(unpacked(m_body.i32()), format);
        if (type == SharedLabel) {
            const qint32 index = m_body.i32();
            ByteReader::require(index >= 0 && index < m_texts.size());
            return m_texts[index];
        }
        // A formula's result that is no number is marked so; a text comes in a record that follows.
        if (type == Formula && ByteReader(m_body).skip(6).u16() == 0xFFFF)
            return {};
        // The test above reads from a copy of m_body, so the eight bytes of the result are still
        // unread here.
        return number(m_body.f64(), format);
    }

    // Must be declared before m_records, which is initialized from it.
    QByteArray m_stream;
    ByteReader m_records{m_stream};
    ByteReader m_body{QByteArrayView()};
    bool m_is97 = false;
    bool m_from1904 = false;
    std::optional<qint32> m_firstSheet;
    std::map<int, QString> m_numberFormats;
    QList<bool> m_showsDate;
    QStringList m_texts;
    int m_row = 0;
    int m_column = 0;
    SheetCells m_cells;
};

} // namespace

SheetCells readXlsSheet(const QString& path)
try {
    return XlsReader(compoundStream(readWholeFile(path), {"Workbook", "Book"})).read();
} catch (const ByteReader::Damaged&) {
    throw damagedFile(path, "una planilla");
}

} // namespace talmira
