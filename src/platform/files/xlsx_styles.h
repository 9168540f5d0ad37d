#pragma once

#include <QMap>
#include <QString>

#include <vector>

namespace talmira {

/// The number formats of an XLSX workbook's styles part.
class XlsxStyles {
public:
    XlsxStyles() = default;
    explicit XlsxStyles(const QByteArray& xml);

    bool showsDate(int style) const;
    /// The number by which the workbook knows a format; that of the general format when it has none.
    int idOf(const QString& format) const { return m_formats.key(format); }

private:
    QMap<int, QString> m_formats = {{1, "0"},        {2, "0.00"}, {3, "#,##0"},
                                    {4, "#,##0.00"}, {9, "0%"},   {10, "0.00%"}};
    std::vector<bool> m_showsDate;
};

} // namespace talmira
