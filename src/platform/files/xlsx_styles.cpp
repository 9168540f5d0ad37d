#include "platform/files/xlsx_styles.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace talmira {

namespace {

bool isDateFormat(int id, QString format)
{
    static const QRegularExpression literals(R"("[^"]*"|\[[^\]]*\]|[\\_*].)");
    static const QRegularExpression dateLetters("[dmyhs]", QRegularExpression::CaseInsensitiveOption);
    const bool builtIn = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
    return builtIn || format.remove(literals).contains(dateLetters);
}

} // namespace

XlsxStyles::XlsxStyles(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const int id = reader.attributes().value("numFmtId").toInt();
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
