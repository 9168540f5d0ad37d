/*
 * Reads a workbook's styles in a single pass, keeping format codes by their id and, for each cell
 * format in document order, whether it displays a date.
 */
#include "platform/files/xlsx_styles.h"

#include "platform/files/cells.h"

#include <QXmlStreamReader>

namespace talmira {

XlsxStyles::XlsxStyles(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const int id = reader.attributes().value("numFmtId").toInt();
        // Both can hold xf or numFmt elements of their own, which would shift the indexes that
        // cells refer to or replace format codes.
        if (reader.name() == u"cellStyleXfs" || reader.name() == u"dxfs")
            reader.skipCurrentElement();
        else if (reader.name() == u"numFmt")
            m_formats[id] = reader.attributes().value("formatCode").toString();
        else if (reader.name() == u"xf")
            m_showsDate.push_back(isDateFormat(id, m_formats.value(id)));
    }
}

bool XlsxStyles::showsDate(int style) const
{
    return style >= 0 && style < std::ssize(m_showsDate) && m_showsDate[style];
}

} // namespace talmira
