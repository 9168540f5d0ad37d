#pragma once

#include "values/dates.h"
#include "values/decimal.h"

#include <QString>

#include <variant>

namespace talmira {

/// What a column or a field holds, for code that serves any of them. Read as another kind than it has, a
/// number is converted (integer and decimal), as is a date (with or without a time); the rest read as empty.
class Value {
public:
    Value() = default;
    template <std::integral T>
    Value(T number) : m_data(qint64(number))
    {
    }
    Value(Decimal number) : m_data(number) {}
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}
    Value(QDate date) : m_data(date) {}
    Value(DateTime moment) : m_data(moment) {}

    /// Whether it holds a qint64, Decimal, QString, QDate or DateTime.
    template <typename T>
    bool is() const
    {
        return std::holds_alternative<T>(m_data);
    }
    bool isNumber() const { return is<qint64>() || is<Decimal>(); }
    /// Zero, a blank text or the empty date.
    bool isEmpty() const;

    qint64 toInteger() const;
    Decimal toDecimal() const;
    QString toText() const;
    QDate toDate() const;
    DateTime toDateTime() const;

    template <typename T>
    T to() const
    {
        if constexpr (std::integral<T>)
            return T(toInteger());
        else if constexpr (std::same_as<T, Decimal>)
            return toDecimal();
        else if constexpr (std::same_as<T, QString>)
            return toText();
        else if constexpr (std::same_as<T, QDate>)
            return toDate();
        else
            return toDateTime();
    }

    /// In the Spanish way and without a mask: "1234,5", "31/12/2025".
    QString display() const;

    /// Numbers compare by amount, dates by time, and texts by code without their trailing blanks.
    friend std::strong_ordering operator<=>(const Value& left, const Value& right);
    friend bool operator==(const Value& left, const Value& right) { return (left <=> right) == 0; }

private:
    std::variant<QString, qint64, Decimal, QDate, DateTime> m_data;
};

} // namespace talmira
