#pragma once

// How GoogleTest shows our values when an expectation fails.

#include "values/value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

// GoogleTest shows a C string compared with anything but a std::string by its address. Beside a QString it is
// text, and is shown as the QString is: `EXPECT_EQ(screen.text("Nombre"), "NATURAL")`. The test target
// precompiles this header, so that every file of it shows them alike.
template <>
class testing::internal::FormatForComparison<const char*, QString> {
public:
    static std::string Format(const char* text) { return testing::PrintToString(QString::fromUtf8(text)); }
};

template <>
class testing::internal::FormatForComparison<char*, QString>
    : public testing::internal::FormatForComparison<const char*, QString> {
};

inline void PrintTo(const QDate& date, std::ostream* out)
{
    *out << (date.isValid() ? date.toString(Qt::ISODate) : "the empty date");
}

namespace talmira {

inline void PrintTo(const Decimal& number, std::ostream* out)
{
    *out << number.toString().toStdString();
}

inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << '"' << value.display().toStdString() << '"';
}

inline void PrintTo(const DateTime& moment, std::ostream* out)
{
    *out << (moment.date().toString(Qt::ISODate) + ' ' + moment.time().toString()).toStdString();
}

} // namespace talmira
