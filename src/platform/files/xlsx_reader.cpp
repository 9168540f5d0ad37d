/*
 * Reads the cells of the first sheet in an XLSX package. The workbook part names the sheets and
 * the date base, and its relationships lead to the sheet, the styles and the shared texts; these
 * are loaded before the sheet, because a cell may hold just an index into them. Each part is
 * streamed through eachElement, which hands every start element it meets to a visitor and reports
 * broken XML as a damaged file.
 */
#include "platform/files/cells.h"
#include "platform/files/sheet_reader.h"
#include "platform/files/whole_file.h"
#include "platform/files/xlsx_styles.h"
#include "platform/files/zip_archive.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace talmira {

namespace {

/// Characters that XML cannot hold are written as "_x000D_".
QString unescaped(QString text)
{
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    // The search resumes after the character just put in, so that it cannot begin another escape.
    // "_x005F_x000D_" turns into "_x000D_" and stays so.
    for (auto match = escape.match(text); match.hasMatch();
         match = escape.match(text, match.capturedStart() + 1))
        text.replace(match.capturedStart(), 7, QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

/// The text of a cell or a shared string, which may come in runs; without its formula or phonetic reading.
QString contentOf(QXmlStreamReader& xml)
{
    QString text;
    // Starts inside the element and stops at its end, so the caller's loop goes on with what
    // follows. Runs only raise the depth, which joins their texts: runs holding "a" and "b" give
    // "ab". Broken XML also ends the loop, and eachElement reports it.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
        if (!xml.readNextStartElement())
            --depth;
        else if (xml.name() == u"t" || xml.name() == u"v")
            text += xml.readElementText();
        else if (xml.name() == u"is" || xml.name() == u"r")
            ++depth;
        else
            xml.skipCurrentElement();
    }
    return text.contains(u"_x") ? unescaped(text) : text;
}

int columnOf(QStringView cell)
{
    int column = 0;
    // Letters are digits in base 26 from A = 1: "AB12" gives 1 * 26 + 2 = 28, so column 27 counted
    // from zero. Three characters reach the last column, XFD, and digits among them are passed
    // over.
    for (const QChar letter : cell.left(3)) {
        if (letter.isUpper())
            column = column * 26 + letter.unicode() - u'A' + 1;
    }
    return column - 1;
}

class XlsxReader {
public:
    explicit XlsxReader(const QString& path) : m_path(path), m_package(path) {}

    SheetCells read()
    {
        const QString sheet = readWorkbook();
        SheetCells cells;
        int row = -1;
        int column = -1;
        eachElement(sheet, [&](QXmlStreamReader& xml) {
            // Taken before contentOf moves the reader past the cell, since valueOf needs them
            // afterwards.
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView place = attributes.value("r");
            if (xml.name() == u"row") {
                // Places are optional: a row or cell without one follows the one before. An
                // unreadable row number counts as 1.
                row = place.isEmpty() ? row + 1 : std::clamp(place.toInt(), 1, 1 << 24) - 1;
                column = -1;
            } else if (xml.name() == u"c") {
                column = place.isEmpty() ? column + 1 : columnOf(place);
                cells.set(row, column, valueOf(contentOf(xml), attributes));
            }
        });
        return cells;
    }

private:
    void require(bool sound) const
    {
        if (!sound)
            throw damagedFile(m_path, "una planilla");
    }

    void eachElement(const QString& part, const std::function<void(QXmlStreamReader&)>& visit) const
    {
        QXmlStreamReader xml(m_package.read(part));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement)
                visit(xml);
        }
        require(!xml.hasError());
    }

    /// Reads what the sheets share, and returns the part of the first one.
    QString readWorkbook()
    {
        QStringList sheetIds;
        eachElement("xl/workbook.xml", [&](QXmlStreamReader& xml) {
            // The attributes are compared by local name, so the link's id is found whatever prefix
            // the file gives its namespace.
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (xml.name() == u"sheet" && attribute.name() == u"id")
                    sheetIds << attribute.value().toString();
                else if (attribute.name() == u"date1904")
                    m_from1904 = attribute.value() == u"1" || attribute.value() == u"true";
            }
        });
        require(!sheetIds.isEmpty());

        QString firstSheet;
        eachElement("xl/_rels/workbook.xml.rels", [&](QXmlStreamReader& xml) {
            const QXmlStreamAttributes link = xml.attributes();
            const QString target = link.value("Target").toString();
            // A target counts from "xl/" unless it starts with a slash: "worksheets/sheet1.xml"
            // and "/xl/worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml".
            const QString part = QDir::cleanPath(target.startsWith(u'/') ? target.mid(1) : "xl/" + target);
            if (link.value("Id") == sheetIds.first())
                firstSheet = part;
            else if (link.value("Type").endsWith(u"/styles"))
                m_styles = XlsxStyles(m_package.read(part));
            else if (link.value("Type").endsWith(u"/sharedStrings") && m_package.contains(part))
                readSharedTexts(part);
        });
        return firstSheet;
    }

    void readSharedTexts(const QString& part)
    {
        // Empty texts are added as well, for cells refer to the texts by position.
        eachElement(part, [&](QXmlStreamReader& xml) {
            if (xml.name() == u"si")
                m_texts << contentOf(xml);
        });
    }

    Value valueOf(const QString& content, const QXmlStreamAttributes& cell) const
    {
        const QStringView type = cell.value("t");
        if (content.isEmpty() || type == u"b" || type == u"e")
            return {};
        if (type == u"str" || type == u"inlineStr")
            return content;
        if (type == u"d") {
            const DateTime moment(QDate::fromString(content.left(10), Qt::ISODate),
                                  QTime::fromString(content.mid(11, 8), Qt::ISODate));
            // A moment equal to its date alone becomes a plain date.
            return moment == DateTime(moment.date()) ? Value(moment.date()) : Value(moment);
        }

        bool isNumber = false;
        const double number = content.toDouble(&isNumber);
        require(isNumber);
        if (type == u"s") {
            // Checked while still a double, because converting one that is too large for the index
            // type is undefined.
            require(number >= 0 && number < double(m_texts.size()));
            return m_texts[qsizetype(number)];
        }
        // A cell without a style attribute counts as style 0.
        if (m_styles.showsDate(cell.value("s").toInt()))
            return dateOfCellNumber(number, m_from1904);
        return Decimal::fromDouble(number);
    }

    QString m_path;
    ZipArchive m_package;
    XlsxStyles m_styles;
    QStringList m_texts;
    bool m_from1904 = false;
};

} // namespace

SheetCells readXlsxSheet(const QString& path)
{
    return XlsxReader(path).read();
}

} // namespace talmira
