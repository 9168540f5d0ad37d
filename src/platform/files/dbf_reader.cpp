/*
 * Turns a DBF file, held whole in memory, into a table. The header gives the sizes, its
 * descriptors become columns with masks, and then each kept record is cut by field, converted by
 * type and conformed to its column's mask. Numbers and records are cut by slice, so a size or
 * offset that points outside the bytes ends as a damaged-file error. A memo field holds only a
 * block number, and the memo file is looked for at the first one that is not zero.
 */
#include "platform/files/code_pages.h"
#include "platform/files/dbf_file.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QtEndian>

#include <cmath>

namespace talmira {

namespace {

constexpr int descriptorSize = 32;

class DbfReader {
public:
    explicit DbfReader(const QString& path) : m_path(path), m_content(readWholeFile(path)) {}

    DataTable read()
    {
        const auto rowCount = number<quint32>(m_content, 4);
        const auto headerSize = number<quint16>(m_content, 8);
        const auto recordSize = number<quint16>(m_content, 10);
        // readFields fills m_fields, so it must stay to the left of the emptiness test. Fields of
        // 10 and 8 bytes need a record size of 19, with the deletion mark; this equality keeps the
        // later cuts inside the record.
        require(readFields(slice(m_content, 0, headerSize)) == recordSize && !m_fields.empty());

        for (qint64 index = 0; index < rowCount; ++index) {
            const QByteArray record = slice(m_content, headerSize + index * recordSize, recordSize);
            if (record.startsWith('*'))
                continue;
            DataRow& row = m_table.rows.emplace_back();
            for (const Field& field : m_fields) {
                // Before the push, the row's size is the index of its column: m_fields and the
                // table's columns grow together.
                const Mask& mask = m_table.columns[row.size()].mask;
                row.push_back(mask.conform(valueOf(field.type, record.mid(field.offset, field.width))));
            }
        }
        return std::move(m_table);
    }

private:
    struct Field {
        char type;
        int offset;
        int width;
    };

    void require(bool sound) const
    {
        if (!sound)
            throw damagedFile(m_path, "una tabla DBF");
    }

    QByteArray slice(const QByteArray& bytes, qint64 from, qint64 size) const
    {
        require(from >= 0 && size >= 0 && from + size <= bytes.size());
        return bytes.sliced(from, size);
    }

    template <typename T>
    T number(const QByteArray& bytes, qint64 from = 0) const
    {
        return qFromLittleEndian<T>(slice(bytes, from, sizeof(T)).constData());
    }

    /// Returns the size of a record.
    int readFields(const QByteArray& header)
    {
        // A column of this type takes room in the record but is not shown, so the offset moves on
        // before it is skipped.
        constexpr char nullFlags = '0';
        int offset = 1;
        // The first descriptor follows a block of the same size. A header without the end mark
        // runs out of bytes and is refused by slice.
        for (int place = descriptorSize; number<quint8>(header, place) != '\r'; place += descriptorSize) {
            const QByteArray descriptor = slice(header, place, descriptorSize);
            const Field field{descriptor[11], offset, quint8(descriptor[16])};
            offset += field.width;
            if (field.type == nullFlags)
                continue;
            m_fields.push_back(field);
            m_table.columns.push_back({text(descriptor.left(11)), maskOf(field, quint8(descriptor[17]))});
        }
        return offset;
    }

    Mask maskOf(const Field& field, int decimals) const
    {
        const int kept = std::min(decimals, Decimal::maxDecimals);
        switch (field.type) {
        case 'C':
        case 'L':
            return chars(field.width);
        case 'M':
            return longText();
        case 'N':
        case 'F':
            // The width counts the decimals and their point: 10 wide with 2 decimals leaves 7
            // whole digits.
            return digits(std::max(1, field.width - (decimals > 0 ? decimals + 1 : 0)), kept);
        case 'I':
            return digits(10);
        case 'Y':
            return digits(15, 4);
        case 'B':
            // A double that declares no decimals may still have them, so it gets the most that a
            // Decimal keeps.
            return digits(15, kept > 0 ? kept : Decimal::maxDecimals);
        case 'D':
            return date();
        }
        require(field.type == 'T');
        return dateTime().withSeconds();
    }

    Value valueOf(char type, const QByteArray& bytes)
    {
        switch (type) {
        case 'C':
            return text(bytes);
        case 'L':
            return QByteArray("TtYy").contains(bytes) ? "S" : "N";
        case 'M':
            // Four bytes are a binary block number; other widths write it in digits, where blanks
            // give 0, which is no text.
            return memo(bytes.size() == 4 ? number<quint32>(bytes) : bytes.trimmed().toUInt());
        case 'I':
            return number<qint32>(bytes);
        case 'Y': {
            // Ten-thousandths in 64 bits. Every such number is an amount, but the largest do not leave room
            // for a division, so the whole part is taken apart.
            const auto units = number<qint64>(bytes);
            // The remainder keeps the sign: -15000 gives -1 and -5000 / 10000, so -1.5.
            return Decimal(units / 10000) + Decimal(units % 10000) / 10000;
        }
        case 'B': {
            // Beyond the 15 whole digits that the column keeps, or not a number at all: taken for damage.
            const double value = number<double>(bytes);
            require(std::isfinite(value) && std::fabs(value) < 1e15);
            return Decimal::fromDouble(value);
        }
        case 'D':
            return QDate::fromString(text(bytes), u"yyyyMMdd");
        case 'T':
            return moment(bytes);
        }
        const QString digits = text(bytes).trimmed().replace(u',', u'.');
        const auto amount = Decimal::parse(digits);
        // Blanks or a lone point count as 0; other text that does not parse is taken for damage.
        require(amount || digits.isEmpty() || digits == u".");
        return amount.value_or(0);
    }

    DateTime moment(const QByteArray& bytes) const
    {
        if (number<quint32>(bytes) == 0 || bytes.trimmed().isEmpty())
            return {};
        // Rounds to the nearest second: 43,199,999 ms becomes 43,200 s, which is noon. The 500 is
        // 64 bits wide so that the sum cannot overflow.
        return DateTime(QDate::fromJulianDay(number<quint32>(bytes)))
            .addSeconds((number<quint32>(bytes, 4) + 500LL) / 1000);
    }

    QString text(QByteArray bytes) const
    {
        // The marks of code pages 437 and 850.
        static const QByteArray dosMarks = QByteArray::fromHex("0102141537");
        // Names and texts may be padded with zeros, so they end at the first one.
        bytes.truncate(qstrnlen(bytes.constData(), bytes.size()));
        return dosMarks.contains(m_content[29]) ? fromDosLatin(bytes) : fromWindows1252(bytes);
    }

    QString memo(qint64 block)
    {
        if (block == 0)
            return {};
        if (m_memos.isEmpty())
            openMemos();
        if (m_memosHaveSizes) {
            // This kind stores its numbers with the high byte first, hence the swaps. Block 10
            // with blocks of 64 bytes starts at 640, and the text follows 8 bytes of heading.
            const qint64 start = block * qbswap(number<quint16>(m_memos, 6));
            return text(slice(m_memos, start + 8, qbswap(number<quint32>(m_memos, start + 4))));
        }
        const qint64 start = block * 512;
        // The size includes its own 8 bytes of heading. A smaller one gives a negative length,
        // which slice refuses.
        if (number<quint16>(m_memos, start) == 0xFFFF) // dBASE IV gives the size; dBASE III an end mark
            return text(slice(m_memos, start + 8, number<quint32>(m_memos, start + 4) - 8LL));
        // Without an end mark indexOf gives -1, so the length is negative and slice refuses it.
        return text(slice(m_memos, start, m_memos.indexOf('\x1A', start) - start));
    }

    void openMemos()
    {
        const QFileInfo table(m_path);
        for (const QFileInfo& file : table.dir().entryInfoList({"*.fpt", "*.dbt"}, QDir::Files)) {
            // The two files may differ in case, as in VENTAS.DBF and ventas.fpt.
            if (file.completeBaseName().compare(table.completeBaseName(), Qt::CaseInsensitive) == 0) {
                m_memos = readWholeFile(file.filePath());
                m_memosHaveSizes = file.suffix().toLower() == u"fpt";
                return;
            }
        }
        throw FileError(QString("Falta el archivo de textos (FPT o DBT) de la tabla %1.").arg(m_path));
    }

    QString m_path;
    QByteArray m_content;
    QByteArray m_memos;
    bool m_memosHaveSizes = false;
    // In step with m_table.columns, and without the fields that are not shown.
    std::vector<Field> m_fields;
    DataTable m_table;
};

} // namespace

DataTable readDbf(const QString& path)
{
    return DbfReader(path).read();
}

} // namespace talmira
