#pragma once

#include <QString>
#include <QXmlStreamWriter>

#include <vector>

namespace talmira {

/// Writes a part of a workbook's package, in SpreadsheetML.
class XmlPart {
public:
    struct Attribute {
        Attribute(const char* name, QString value) : name(name), value(std::move(value)) {}
        Attribute(const char* name, const char* value) : name(name), value(value) {}
        template <std::integral T>
        Attribute(const char* name, T value) : name(name), value(QString::number(qint64(value)))
        {
        }

        const char* name;
        QString value; ///< An empty one is left out.
    };
    using Attributes = std::vector<Attribute>;

    static inline const QString schemas = "http://schemas.openxmlformats.org/";
    static inline const QString relationships = schemas + "officeDocument/2006/relationships";

    XmlPart(const char* root, const Attributes& attributes);

    XmlPart& open(const char* element, const Attributes& attributes = {});
    XmlPart& close();
    XmlPart& add(const char* element, const Attributes& attributes = {})
    {
        return open(element, attributes).close();
    }

    /// An element that counts its children, with `write` called for each item; nothing for an empty list.
    template <typename Items, typename Write>
    void list(const char* element, const Items& items, Write write)
    {
        if (items.empty())
            return;
        open(element, {{"count", items.size()}});
        for (const auto& item : items)
            write(item);
        close();
    }

    QByteArray finish();

private:
    QByteArray m_content;
    QXmlStreamWriter m_writer{&m_content};
};

} // namespace talmira
