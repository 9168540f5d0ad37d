#pragma once

// Numbers as texts of a fixed shape, and back.

#include "values/decimal.h"

#include <QByteArrayView>

namespace talmira {

inline Decimal xround(Decimal number)
{
    return number.rounded(4);
}

inline Decimal xtrunc(Decimal number)
{
    return number.truncated(2);
}

inline Decimal xAbs(Decimal number)
{
    return number.abs();
}

template <typename T>
T xmin(const T& first, const T& second)
{
    return second < first ? second : first;
}

/// The short text of a number, "12,5": with the decimals that fit the width, less trailing zeros. Asterisks
/// when not even its whole part fits.
QString strx(Decimal number, int width, int decimals = 0);
/// The number in a picture such as "999,999.99", with the English separators that the picture has.
QString xtransform(Decimal number, const QString& picture);

enum class ZeroFilled {
    WithPoint, ///< "00012.50", without a sign.
    WithSign,  ///< "-0012,50".
    Whole,     ///< "00000012", without a sign.
};

// These two never cut a number that is too wide.
QString xfmtNtoC(Decimal number, int width, ZeroFilled form);
/// Spaced digits for the boxes of a printed form: "0 0 1 2 3".
QString xfciu(Decimal number, int digits);

/// Reads a number whose decimal separator, whatever character it is, stands at `position` (from 1).
Decimal xNumeric(const QString& text, int position);
/// The digits that a text begins with.
QString leadingDigits(const QString& text);
/// The number that those digits make; 0 when there are none.
Decimal leadingNumber(const QString& text);

// The number in the first bytes, least significant first. They throw when the bytes are too few.
quint16 buf2word(QByteArrayView bytes);
quint32 buf2dword(QByteArrayView bytes);

} // namespace talmira
