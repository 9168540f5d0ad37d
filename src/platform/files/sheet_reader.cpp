/*
 * Chooses the reader for a sheet by the content of the file, not its extension, and itself parses
 * tab-delimited text. Fields become typed values there and go into SheetCells, which stores only
 * the cells that hold something.
 */
#include "platform/files/sheet_reader.h"

#include "platform/files/code_pages.h"
#include "platform/files/compound_file.h"
#include "platform/files/whole_file.h"

#include <QDir>
#include <QRegularExpression>

namespace talmira {

namespace {

// The Spanish form is tried first, so "1.234" is 1234, while "1.23" is no valid grouping and is
// read with a decimal point. "1.234,5" loses its point and becomes "1234.5". "007" fits no pattern
// and stays a text.
Value typedField(const QString& field)
{
    // A leading zero marks a code.
    static const QRegularExpression spanishNumber(R"(^-?(0|[1-9]\d*|[1-9]\d{0,2}(\.\d{3})+)(,\d+)?$)");
    static const QRegularExpression pointNumber(R"(^-?(0|[1-9]\d*)\.\d+$)");
    // Matches only the beginning; the parser decides whether the whole is a date.
    static const QRegularExpression dayFirst(R"(^\d\d?[/-]\d\d?[/-]\d)");

    QString text = field.trimmed();
    std::optional<Value> value;
    if (spanishNumber.match(text).hasMatch())
        value = Decimal::parse(text.remove(u'.').replace(u',', u'.'));
    else if (pointNumber.match(text).hasMatch())
        value = Decimal::parse(text);
    else if (dayFirst.match(text).hasMatch())
        value = (text.contains(u':') ? dateTime() : date()).parse(text);
    // What gives no value is kept as it came, with its outer blanks.
    return value.value_or(field);
}

/// Reads from the opening quote at `place` and leaves it after the closing one.
QString quotedField(const QString& text, qsizetype& place)
{
    // A doubled quote stands for one. In "a""b" the second of the inner quotes serves as the next
    // opening one, so the result is a"b.
    QString field;
    while (true) {
        const qsizetype end = text.indexOf(u'"', place + 1);
        if (end < 0)
            throw FileError("El archivo de texto está incompleto: faltan las comillas que cierran un campo.");
        field += QStringView(text).sliced(place + 1, end - place - 1);
        place = end + 1;
        if (place == text.size() || text[place] != u'"')
            return field;
        field += u'"';
    }
}

} // namespace

Value SheetCells::at(int row, int column) const
{
    const auto cell = m_cells.find({row, column});
    return cell == m_cells.end() ? Value() : cell->second;
}

void SheetCells::set(int row, int column, Value value)
{
    // Empty values are not stored and do not clear a cell set before. The hint of end() makes
    // ascending order cheap, but any order works.
    if (value.isNumber() || !value.isEmpty())
        m_cells.insert_or_assign(m_cells.end(), {row, column}, std::move(value));
}

SheetCells readTabDelimited(const QString& text)
{
    SheetCells cells;
    int row = 0;
    int column = 0;
    for (qsizetype place = 0; place < text.size(); ++place) {
        const bool isQuoted = text[place] == u'"';
        QString field = isQuoted ? quotedField(text, place) : QString();
        // Whatever follows a closing quote is added to the field, which remains a text.
        while (place < text.size() && !QStringView(u"\t\r\n").contains(text[place]))
            field += text[place++];
        cells.set(row, column++, isQuoted ? Value(field) : typedField(field));

        const QStringView rest = QStringView(text).sliced(place);
        if (!rest.startsWith(u'\t')) {
            // The loop's own step skips the tab or line end, so only "\r\n" needs one more. An
            // empty line still counts as a row.
            place += rest.startsWith(u"\r\n");
            ++row;
            column = 0;
        }
    }
    return cells;
}

SheetCells readFirstSheet(const QString& path)
try {
    const QByteArray content = readWholeFile(path);
    if (content.startsWith("PK\3\4"))
        return readXlsxSheet(path);
    if (content.startsWith(compoundFileSignature))
        return readXlsSheet(path);

    // What is not text may still be a worksheet of Excel 4 or before, which has no wrapping.
    static const QRegularExpression binary(R"([\x00-\x08\x0E-\x19])");
    const QString text = decodedText(content);
    return text.contains(binary) ? readEarlyXlsSheet(path) : readTabDelimited(text);
} catch (const std::overflow_error&) {
    // Only a number's overflow is translated here; a FileError passes through unchanged.
    throw FileError("El archivo " + QDir::toNativeSeparators(path) + " contiene un número demasiado grande.");
}

} // namespace talmira
