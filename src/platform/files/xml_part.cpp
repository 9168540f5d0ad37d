/*
 * Builds one XML part in memory: the constructor opens the root, open and close nest elements
 * under it, and finish hands over the bytes.
 */
#include "platform/files/xml_part.h"

namespace talmira {

namespace {

/// Characters that XML cannot hold are written as "_x0007_".
QString escaped(QString text)
{
    // The escape is plain ASCII, so scanning on through it changes nothing more. A tab, code 9,
    // becomes "_x0009_".
    for (qsizetype place = 0; place < text.size(); ++place) {
        if (const int code = text.at(place).unicode(); code < u' ' || code >= 0xFFFE)
            text.replace(place, 1, QString::asprintf("_x%04X_", code));
    }
    return text;
}

} // namespace

XmlPart::XmlPart(const char* root, const Attributes& attributes)
{
    m_writer.writeStartDocument("1.0", true);
    open(root, attributes);
    // Still possible here because a start tag accepts attributes until its first content is
    // written.
    m_writer.writeAttribute("xmlns", schemas + "spreadsheetml/2006/main");
    m_writer.writeAttribute("xmlns:r", relationships);
}

XmlPart& XmlPart::open(const char* element, const Attributes& attributes)
{
    m_writer.writeStartElement(element);
    for (const auto& [name, value] : attributes) {
        if (!value.isEmpty())
            m_writer.writeAttribute(name, escaped(value));
    }
    return *this;
}

XmlPart& XmlPart::close()
{
    m_writer.writeEndElement();
    return *this;
}

QByteArray XmlPart::finish()
{
    // Closes the elements still open, the root included.
    m_writer.writeEndDocument();
    return m_content;
}

} // namespace talmira
