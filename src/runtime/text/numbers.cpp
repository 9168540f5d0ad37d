/*
 * Converts between numbers and fixed-width or pictured text, and reads little-endian integers from
 * bytes. The writers differ in what they do when a number does not fit: strx gives up decimals,
 * xtransform shows asterisks, and the zero-filled forms grow past their width. The readers take
 * only leading digits and ignore what follows.
 */
#include "runtime/text/numbers.h"

#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <stdexcept>

namespace talmira {

namespace {

QString zeroFilled(const QString& digits, int width)
{
    // Only pads: digits longer than the width are kept whole.
    return digits.rightJustified(width, u'0');
}

/// Fills the whole part of a picture from the right; nothing when the digits and the sign do not fit.
std::optional<QString> filledFromRight(QString picture, QString digits)
{
    for (auto place = picture.rbegin(); place != picture.rend(); ++place) {
        const bool betweenDigits = !digits.isEmpty() && digits.back().isDigit();
        // A comma with no digit to its left gives its place to the sign or to a blank: "-123" in
        // "999,999" becomes "   -123".
        if (*place == u'9' || (*place == u',' && !betweenDigits)) {
            *place = digits.isEmpty() ? u' ' : digits.back();
            digits.chop(1);
        }
    }
    // Digits left over mean that the picture is too small.
    return digits.isEmpty() ? std::optional(picture) : std::nullopt;
}

template <typename T>
T littleEndian(QByteArrayView bytes)
{
    // The conversion reads sizeof(T) bytes unchecked, so a short buffer has to be stopped here.
    // Extra bytes are ignored.
    if (size_t(bytes.size()) < sizeof(T))
        throw std::length_error("Faltan bytes para leer el número.");
    return qFromLittleEndian<T>(bytes.data());
}

} // namespace

QString strx(Decimal number, int width, int decimals)
{
    // Drops one decimal at a time until the text fits: 1234.56 in width 6 with 2 decimals gives
    // "1234,6". When not even the whole part fits, the width is filled with asterisks.
    for (int kept = std::max(decimals, 0); kept >= 0; --kept) {
        if (number.toString(kept).size() <= width)
            return number.rounded(kept).toString().replace(u'.', u',');
    }
    return QString(width, u'*');
}

QString xtransform(Decimal number, const QString& picture)
{
    const QString wholePicture = picture.section(u'.', 0, 0);
    // Keeps its point, so that the two parts can be joined again as they are.
    QString fraction = picture.mid(wholePicture.size());
    const int decimals = int(fraction.count(u'9'));
    const QString text = number.toString(decimals);

    QString wholeDigits = text.section(u'.', 0, 0);
    // -0.5 in "9.99" has the whole digits "-0" but a single place. Without the zero the sign fits,
    // and the result is "-.50".
    if (number.rounded(decimals).wholeDigits() == 0 && wholePicture.count(u'9') < wholeDigits.size())
        wholeDigits.chop(1); // "-.50": the lone zero gives way.
    const auto whole = filledFromRight(wholePicture, wholeDigits);
    // 1000 in "999.99" gives "***.**".
    if (!whole)
        return QString(picture).replace(u'9', u'*');

    // Padded to one digit for each 9 of the fraction, so the index below stays within the text.
    const QString fractionDigits = text.section(u'.', 1).leftJustified(decimals, u'0');
    int next = 0;
    for (QChar& place : fraction) {
        if (place == u'9')
            place = fractionDigits[next++];
    }
    return *whole + fraction;
}

QString xfmtNtoC(Decimal number, int width, ZeroFilled form)
{
    // This form and the one with a point drop the sign.
    if (form == ZeroFilled::Whole)
        return zeroFilled(number.abs().truncated().toString(), width);
    QString digits = number.abs().toString(2);
    if (form == ZeroFilled::WithPoint)
        return zeroFilled(digits, width);
    digits.replace(u'.', u',');
    // The sign takes one place of the width: -1.5 in width 8 gives "-0001,50".
    return number.rounded(2) < 0 ? u'-' + zeroFilled(digits, width - 1) : zeroFilled(digits, width);
}

QString xfciu(Decimal number, int digits)
{
    const QString sign = number.rounded(0) < 0 ? "-" : "";
    const QString text = sign + zeroFilled(number.abs().toString(0), digits - int(sign.size()));
    // Splitting at the empty text yields single characters, with empty ends that are skipped: 1234
    // in 6 digits gives "0 0 1 2 3 4".
    return text.split("", Qt::SkipEmptyParts).join(u' ');
}

Decimal xNumeric(const QString& text, int position)
{
    // The position counts from 1 and is that of the decimal separator, whatever character stands
    // there. Below 1 the text has no fraction.
    const qsizetype separator = position < 1 ? text.size() : position - 1;
    QString whole = text.left(separator).trimmed();
    const bool negative = whole.startsWith(u'-');
    if (negative || whole.startsWith(u'+'))
        whole.remove(0, 1);
    // The sign is set aside until the fraction is added. "-12,5" with position 4 gives 12 + 0.5
    // and then -12.5; adding to -12 would give -11.5.
    const Decimal amount =
        leadingNumber(whole) + Decimal::parse("0." + leadingDigits(text.mid(separator + 1))).value();
    return negative ? -amount : amount;
}

QString leadingDigits(const QString& text)
{
    // Compares with ASCII digits, where isDigit would also accept those of other scripts.
    const auto end = std::ranges::find_if(text, [](QChar letter) { return letter < u'0' || letter > u'9'; });
    return text.left(end - text.begin());
}

Decimal leadingNumber(const QString& text)
{
    // Gives 0 when the digits cannot be parsed, so a caller cannot tell that from a real zero.
    return Decimal::parse(leadingDigits(text)).value_or(0);
}

quint16 buf2word(QByteArrayView bytes)
{
    return littleEndian<quint16>(bytes);
}

quint32 buf2dword(QByteArrayView bytes)
{
    return littleEndian<quint32>(bytes);
}

} // namespace talmira
