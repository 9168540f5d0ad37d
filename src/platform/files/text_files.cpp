#include "platform/files/text_files.h"

#include "platform/files/cells.h"
#include "platform/files/code_pages.h"
#include "platform/files/whole_file.h"
#include "values/text.h"

namespace talmira {

namespace {

Mask plain(Mask mask)
{
    mask.grouping = mask.blankZero = false;
    return mask;
}

/// `dress` gives a field its final form from its plain text and its column's place. The text is one
/// byte a character, so a character that Windows-1252 lacks is refused before anything is written; so is
/// a tab or a line end, which readers of these files take for the end of a field or a row, quoted or not.
QByteArray lines(const DataTable& table, const QString& format, const QString& separator,
                 const std::function<QString(QString, int)>& dress)
{
    QByteArray content;
    for (int row = 0; row < table.rowCount(); ++row) {
        stopIfCancelled(row);
        QStringList fields;
        for (int column = 0; column < table.columnCount(); ++column) {
            const DataColumn& place = table.columns[column];
            const QString text = oneLineText(table.rows[row][column], format, row + 1, place);
            requireCodePage(text, CodePage::Windows1252, format, row + 1, place);
            fields << dress(text, column);
        }
        content += toWindows1252(fields.join(separator)) + "\r\n";
    }
    return content;
}

QString quoted(QString text)
{
    return u'"' + text.replace(u'"', "\"\"") + u'"';
}

} // namespace

QString oneLineText(const Value& value, const QString& format, int row, const DataColumn& column)
{
    const QString text = plain(column.mask).format(value);
    requireOneLine(text, format, row, column);
    return text;
}

QString plainText(const Value& value, Mask mask)
{
    QString text = plain(mask).format(value).remove(u'\r');
    return text.replace(u'\n', u' ').replace(u'\t', u' ');
}

std::vector<int> fullWidths(const DataTable& table)
{
    std::vector<int> widths;
    for (int column = 0; column < table.columnCount(); ++column) {
        const Mask mask = plain(table.columns[column].mask);
        int width = mask.isText() ? std::max(mask.width, 1) : mask.displayWidth();
        for (const DataRow& row : table.rows)
            width = std::max(width, int(plainText(row[column], mask).size()));
        widths.push_back(width);
    }
    return widths;
}

QString fullWidthText(const QString& text, const Mask& mask, int width)
{
    return mask.isNumber() ? text.rightJustified(width) : padded(text, width);
}

QByteArray tabDelimitedText(const DataTable& table)
{
    return lines(table, "TXT", "\t", [&](const QString& text, int column) {
        return table.columns[column].mask.isText() ? quoted(text) : text;
    });
}

QByteArray blankDelimitedText(const DataTable& table)
{
    // Without quotes the empty date would be no field, and a date with its time two.
    return lines(table, "TXB", " ", [&](const QString& text, int column) {
        return table.columns[column].mask.isText() || text.isEmpty() || text.contains(u' ') ? quoted(text)
                                                                                            : text;
    });
}

QByteArray fixedWidthText(const DataTable& table)
{
    const std::vector<int> widths = fullWidths(table);
    return lines(table, "DAT", {}, [&](const QString& text, int column) {
        return fullWidthText(text, table.columns[column].mask, widths[column]);
    });
}

} // namespace talmira
