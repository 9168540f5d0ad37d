#pragma once

#include "values/value.h"

namespace talmira {

/// The kind and size of a value: how it is stored, shown and typed. Made by `chars`, `digits`, `date` and
/// `dateTime` below.
struct Mask {
    enum class Kind : quint8 { Text, Number, Date, DateTime };

    Kind kind = Kind::Text;
    int width = 0; ///< Characters of a text (0: no limit), or digits before the comma.
    int decimals = 0;
    bool sign = false;     ///< A minus may be typed. Any numeric column can store one.
    bool grouping = false; ///< Shown with thousands points.
    bool upper = false;    ///< Typed letters become capitals.
    bool blankZero = false;
    bool seconds = false;
    bool shortYear = false; ///< A date shown with two digits of its year, read under the century window.

    Mask withSign() const { return with(&Mask::sign); }
    Mask grouped() const { return with(&Mask::grouping); }
    Mask upperCase() const { return with(&Mask::upper); }
    Mask blankWhenZero() const { return with(&Mask::blankZero); }
    Mask withSeconds() const { return with(&Mask::seconds); }
    Mask twoDigitYear() const { return with(&Mask::shortYear); }

    bool isText() const { return kind == Kind::Text; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isDate() const { return kind == Kind::Date || kind == Kind::DateTime; }

    Value emptyValue() const { return conform({}); }
    /// The value as this mask keeps it: of its kind, a text cut and trimmed, a number rounded.
    Value conform(const Value& value) const;
    /// False for a number with too many digits before the comma, and for a date that no database takes.
    bool fits(const Value& value) const;

    /// With a decimal comma and dates day first. The empty date is an empty text.
    QString format(const Value& value) const;
    /// Reads what `format` writes and what people type ("5/3/24", "050324", "1.000,5", "2.5" from a keypad);
    /// nothing when it is not one value that the mask holds.
    std::optional<Value> parse(const QString& text) const;
    /// Why `parse` reads no value in the text, as the user is told it; empty when it reads one.
    QString refusalFor(const QString& text) const;
    /// What a field may hold while it is being typed, tidied (capitals, a text cut at its width); nothing
    /// when the keystroke or paste must be refused. A number or a date stays as typed, readable or not.
    std::optional<QString> whileTyping(const QString& text) const;
    /// The characters of the longest text that `format` gives.
    int displayWidth() const;

private:
    Mask with(bool Mask::*option) const
    {
        Mask result = *this;
        result.*option = true;
        return result;
    }
};

inline Mask chars(int width)
{
    return {.kind = Mask::Kind::Text, .width = width};
}

/// Free text of any length, with line breaks.
inline Mask longText()
{
    return chars(0);
}

/// `digits(7, 2)` holds up to 9.999.999,99. Amounts with decimals are grouped; whole numbers, mostly codes,
/// not.
inline Mask digits(int whole, int decimals = 0)
{
    return {.kind = Mask::Kind::Number, .width = whole, .decimals = decimals, .grouping = decimals > 0};
}

inline Mask date()
{
    return {.kind = Mask::Kind::Date};
}

inline Mask dateTime()
{
    return {.kind = Mask::Kind::DateTime};
}

} // namespace talmira
