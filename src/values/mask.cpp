#include "values/mask.h"

#include "values/text.h"

#include <QRegularExpression>

namespace talmira {

namespace {

QString formatNumber(Decimal number, const Mask& mask)
{
    QString text = number.toString(mask.decimals).replace(u'.', u',');
    if (mask.grouping) {
        const qsizetype first = text.startsWith(u'-') ? 1 : 0;
        const qsizetype end = mask.decimals > 0 ? text.indexOf(u',') : text.size();
        for (qsizetype place = end - 3; place > first; place -= 3)
            text.insert(place, u'.');
    }
    return text;
}

std::optional<Value> parseMoment(const QString& text)
{
    static const QRegularExpression form(
        R"(^(?|(\d\d?)[/.-](\d\d?)[/.-](\d{4}|\d\d?)|(\d\d)(\d\d)(\d{4}|\d\d)))"
        R"((?: +(?|(\d\d?):(\d\d)(?::(\d\d))?|(\d\d)(\d\d)|(\d\d?)))?$)");
    const auto match = form.match(text);
    const auto part = [&](int index) { return match.captured(index).toInt(); };
    const QDate day(match.capturedLength(3) == 4 ? part(3) : fullYear(part(3)), part(2), part(1));
    const QTime time(part(4), part(5), part(6));
    if (!match.hasMatch() || !day.isValid() || !time.isValid())
        return {};
    return DateTime(day, time);
}

std::optional<QString> numberWhileTyping(QString text, const Mask& mask)
{
    // Beside a comma, points group thousands, wherever they stand after an edit; in a whole number only where
    // they group; otherwise it is the keypad's decimal key.
    static const QRegularExpression groupedForm(R"(^-?\d{1,3}(\.\d{3})+$)");
    text = text.trimmed();
    if (text.contains(u',') || (mask.decimals == 0 && groupedForm.match(text).hasMatch()))
        text.remove(u'.');
    text.replace(u'.', u',');

    static const QRegularExpression form(R"(^(-?)(\d*)(,\d*)?$)");
    const auto match = form.match(text);
    const qsizetype longestFraction = mask.decimals > 0 ? mask.decimals + 1 : 0;
    if (!match.hasMatch() || (match.capturedLength(1) > 0 && !mask.sign)
        || match.capturedLength(2) > mask.width || match.capturedLength(3) > longestFraction)
        return {};
    return text;
}

} // namespace

Value Mask::conform(const Value& value) const
{
    switch (kind) {
    case Kind::Text:
        return fitted(value.toText(), width);
    case Kind::Number:
        if (decimals > 0)
            return value.toDecimal().rounded(decimals);
        return value.is<qint64>() ? value : Value(value.toDecimal().rounded(0).toInteger());
    case Kind::Date:
        return value.toDate() == storedEmptyDate ? QDate() : value.toDate();
    case Kind::DateTime:
        return value.toDate() == storedEmptyDate ? DateTime() : value.toDateTime();
    }
    return value;
}

bool Mask::fits(const Value& value) const
{
    if (isNumber())
        return value.toDecimal().rounded(decimals).wholeDigits() <= width;
    const QDate day = value.toDate();
    return !day.isValid() || (day >= storedEmptyDate && day.year() <= 9999);
}

QString Mask::format(const Value& value) const
{
    switch (kind) {
    case Kind::Text:
        return value.toText();
    case Kind::Number:
        return blankZero && value.isEmpty() ? QString() : formatNumber(value.toDecimal(), *this);
    case Kind::Date:
        return value.toDate().toString(shortYear ? u"dd/MM/yy" : u"dd/MM/yyyy");
    case Kind::DateTime:
        if (value.isEmpty())
            return {};
        return value.toDate().toString(shortYear ? u"dd/MM/yy" : u"dd/MM/yyyy")
               + value.toDateTime().time().toString(seconds ? u" HH:mm:ss" : u" HH:mm");
    }
    return {};
}

std::optional<Value> Mask::parse(const QString& text) const
{
    if (isText())
        return conform(upper ? text.toUpper() : text);

    QString plain = text.trimmed();
    if (plain.isEmpty() || (isNumber() && (plain == u"-" || plain == u",")))
        return emptyValue();

    std::optional<Value> value;
    if (isDate())
        value = parseMoment(plain);
    else if (const auto number = Decimal::parse(plain.remove(u'.').replace(u',', u'.')))
        value = *number;
    if (!value || !fits(*value))
        return {};
    return conform(*value);
}

std::optional<QString> Mask::whileTyping(const QString& text) const
{
    if (!QStringView(text).isValidUtf16()) // half an emoji, which a server would refuse
        return {};
    if (isNumber())
        return numberWhileTyping(text, *this);
    if (isText()) {
        const QString typed = upper ? text.toUpper() : text;
        if (width > 0 && typed.size() > width) // a long paste is cut, as the column would cut it
            return fitted(typed, width);
        return typed;
    }
    static const QRegularExpression dayForm(R"(^[\d/.-]{0,10}$)");
    static const QRegularExpression momentForm(R"(^[\d/.-]{0,10}( [\d:]{0,8})?$)");
    if (!(kind == Kind::Date ? dayForm : momentForm).match(text).hasMatch())
        return {};
    return text;
}

int Mask::displayWidth() const
{
    switch (kind) {
    case Kind::Text:
        return width > 0 ? width : 60;
    case Kind::Number:
        return width + sign + (grouping ? (width - 1) / 3 : 0) + (decimals > 0 ? decimals + 1 : 0);
    case Kind::Date:
        return shortYear ? 8 : 10;
    case Kind::DateTime:
        return (seconds ? 19 : 16) - (shortYear ? 2 : 0);
    }
    return 0;
}

} // namespace talmira
