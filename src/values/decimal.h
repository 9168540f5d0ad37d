#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <optional>

namespace talmira {

/// An exact number with up to 28 digits before the comma and 10 after it. Products and quotients are rounded
/// half away from zero; an overflow or a division by zero throws.
class Decimal {
public:
    static constexpr int maxDecimals = 10;

    constexpr Decimal() = default;
    template <std::integral T>
    constexpr Decimal(T whole) : m_units(Units(whole) * one)
    {
    }

    /// Reads "-1234.5", the form that databases and files use. For what people type see `Mask::parse`.
    static std::optional<Decimal> parse(QStringView text);
    /// The decimal of at most 15 significant digits that is nearest to `number`.
    static Decimal fromDouble(double number);

    Decimal rounded(int decimals) const;
    Decimal truncated(int decimals = 0) const;
    Decimal abs() const { return m_units < 0 ? -*this : *this; }
    bool isZero() const { return m_units == 0; }
    /// The number of digits before the comma; 0 for a number below 1.
    int wholeDigits() const;

    qint64 toInteger() const; ///< Drops the fraction.
    double toDouble() const;
    /// "-1234.5": with a point, and without trailing zeros unless `decimals` is given.
    QString toString(std::optional<int> decimals = {}) const;

    Decimal operator-() const { return fromUnits(-m_units); }
    friend Decimal operator+(Decimal left, Decimal right);
    friend Decimal operator-(Decimal left, Decimal right) { return left + -right; }
    friend Decimal operator*(Decimal left, Decimal right);
    friend Decimal operator/(Decimal left, Decimal right);
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    friend constexpr auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    using Units = __int128;
    static constexpr Units one = 10'000'000'000;

    static Decimal fromUnits(Units units)
    {
        Decimal result;
        result.m_units = units;
        return result;
    }

    Units m_units = 0;
};

/// An exact literal: `12.5_d`.
Decimal operator""_d(const char* digits);

} // namespace talmira
