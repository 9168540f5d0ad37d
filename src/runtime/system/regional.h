#pragma once

#include <QLocale>

namespace talmira {

struct Separators {
    QString decimal;
    QString thousands;
};

/// The separators of the operating system's locale; the Spanish ones where it gives none.
inline Separators regionalSettings(const QLocale& locale = QLocale::system())
{
    const auto orElse = [](const QString& given, const QString& fallback) {
        return given.isEmpty() ? fallback : given.trimmed();
    };
    return {orElse(locale.decimalPoint(), ","), orElse(locale.groupSeparator(), ".")};
}

} // namespace talmira
