/*
 * Turns values into what spreadsheet cells hold and back, and refuses tables or texts that a
 * format can't take. Dates become days counted from dayZero, with the time as a fraction, and a
 * Mask becomes the number format that shows them. The require functions return silently or throw a
 * FileError with a message in Spanish; those about a text name its row and column through placeOf.
 */
#include "platform/files/cells.h"

#include "platform/files/whole_file.h"

#include <QRegularExpression>

#include <cmath>
#include <ranges>

namespace talmira {

namespace {

constexpr int secondsADay = 86400;
const QDate dayZero(1899, 12, 30);
// Spreadsheets count a 29 February 1900, so earlier numbers are a day off.
const QDate firstCountedDay(1900, 3, 1);

} // namespace

std::optional<double> cellNumber(const Value& value)
{
    if (value.is<QString>())
        return {};
    if (value.is<qint64>())
        return double(value.toInteger());
    if (value.is<Decimal>())
        return value.toDecimal().toDouble();
    const DateTime moment = value.toDateTime();
    // An empty date is turned away here too, as an invalid QDate compares lower than a valid one.
    if (moment.date() < firstCountedDay)
        return {};
    // Noon on 1 March 1900 gives 61.5.
    return double(DateTime(dayZero).secondsTo(moment)) / secondsADay;
}

Value dateOfCellNumber(double number, bool from1904)
{
    constexpr double lastDay = 2958465;
    // Written as a negation so that NaN, for which both comparisons are false, gives the empty
    // date.
    if (!(number >= 0 && number <= lastDay))
        return QDate();
    // Rounding to whole seconds makes up for fractions with too few digits: 0.333333 gives 28800
    // seconds, which is 08:00.
    const qint64 seconds = std::llround(number * secondsADay);
    const DateTime moment = DateTime(from1904 ? QDate(1904, 1, 1) : dayZero).addSeconds(seconds);
    return seconds % secondsADay == 0 ? Value(moment.date()) : Value(moment);
}

QString numberFormatOf(const Mask& mask)
{
    switch (mask.kind) {
    case Mask::Kind::Text:
        return {};
    case Mask::Kind::Number:
        if (mask.decimals > 0)
            return "#,##0." + QString(mask.decimals, u'0');
        return mask.grouping ? "#,##0" : "0";
    case Mask::Kind::Date:
        return "dd/mm/yyyy";
    case Mask::Kind::DateTime:
        return mask.seconds ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy hh:mm";
    }
    return {};
}

bool isDateFormat(int id, QString format)
{
    // Matches quoted text, bracketed parts and the character after a backslash, _ or *. If they
    // stayed in, the d in [Red]0 would pass for a day.
    static const QRegularExpression literals(R"("[^"]*"|\[[^\]]*\]|[\\_*].)");
    static const QRegularExpression dateLetters("[dmyhs]", QRegularExpression::CaseInsensitiveOption);
    const bool builtIn = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
    return builtIn || format.remove(literals).contains(dateLetters);
}

QString cellName(int row, int column, bool absolute)
{
    QString letters;
    // The letters count from 1 and have no zero, hence the rest - 1. Column 27 gives B from 28,
    // then A from 1: AB.
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return QString(absolute ? "$%1$%2" : "%1%2").arg(letters).arg(row + 1);
}

void requireRoom(const DataTable& table, const QString& format, int rows, int columns)
{
    const QString refusal = "El formato %1 admite hasta %2 %3 y hay %4 para exportar.";
    if (table.rowCount() > rows)
        throw FileError(refusal.arg(format).arg(rows).arg("filas").arg(table.rowCount()));
    if (table.columnCount() > columns)
        throw FileError(refusal.arg(format).arg(columns).arg("columnas").arg(table.columnCount()));
}

namespace {

QString placeOf(int row, const DataColumn& column)
{
    return row == 0 ? QString("el nombre de la columna %1").arg(column.described())
                    : QString("la fila %1 de la columna %2").arg(row).arg(column.described());
}

} // namespace

void requireTextRoom(qsizetype length, const QString& format, int limit, int row, const DataColumn& column)
{
    if (length > limit) {
        // One call fills in all the places, so a heading that holds %1 is left as it is.
        throw FileError(
            QString("El formato %1 admite textos de hasta %2 caracteres y %3 tiene uno de %4.")
                .arg(format, QString::number(limit), placeOf(row, column), QString::number(length)));
    }
}

void requireCodePage(QStringView text, CodePage page, const QString& format, int row,
                     const DataColumn& column)
{
    requireCodePage(text, page, "El formato " + format, [&] { return placeOf(row, column); });
}

void requireOneLine(QStringView text, const QString& format, int row, const DataColumn& column)
{
    static const std::pair<QChar, const char*> separators[] = {
        {u'\t', "el tabulador"}, {u'\n', "el salto de línea"}, {u'\r', "el retorno de carro"}};
    // Finds the earliest separator in the text, whatever its place in the table.
    const auto found = std::ranges::find_first_of(text, separators | std::views::keys);
    if (found == text.end())
        return;
    const char* name = std::ranges::find(separators, *found, &std::pair<QChar, const char*>::first)->second;
    throw FileError(
        QString("El formato %1 no admite %2 que tiene %3.").arg(format, name, placeOf(row, column)));
}

} // namespace talmira
