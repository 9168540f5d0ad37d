/*
 * Adds pivot tables to an xlsx package that already has its workbook, sheets and styles. One cache
 * definition lists the distinct items of each field, the cache records refer to them by position,
 * and each table is linked to its sheet and to that definition. Every new part needs three things
 * that agree: its content, a link from its owner and a content type. The links are written as
 * parts are added, while the types and the workbook's entry go in at the end.
 */
#include "platform/files/pivot_parts.h"

#include "platform/files/cells.h"
#include "platform/files/xlsx_styles.h"
#include "platform/files/xml_part.h"
#include "platform/files/zip_archive.h"

#include <QFileInfo>

namespace talmira {

namespace {

// The order is that of the element names in cacheDefinition, which are picked by this number.
enum class ItemKind { Blank, Text, Number, Date };

ItemKind kindOf(const Value& item)
{
    if (isBlankItem(item))
        return ItemKind::Blank;
    // Numbers are asked first because a date has a cell number too: what has one without being a
    // number is a date.
    return item.isNumber() ? ItemKind::Number : cellNumber(item) ? ItemKind::Date : ItemKind::Text;
}

QString storedForm(const Value& item)
{
    if (item.isNumber())
        return item.toDecimal().toString();
    // A date always carries its time, as in 2024-03-05T14:30:00.
    if (kindOf(item) == ItemKind::Date)
        return item.toDate().toString(Qt::ISODate) + u'T' + item.toDateTime().time().toString(Qt::ISODate);
    return isBlankItem(item) ? QString() : item.display();
}

/// Excel takes a workbook for damaged when these do not agree with the items.
XmlPart::Attributes describe(const std::vector<Value>& items)
{
    // Each list keeps the order of the items, so its front and back are the least and the greatest
    // only if the items come in ascending order.
    std::map<ItemKind, std::vector<Value>> byKind;
    for (const Value& item : items)
        byKind[kindOf(item)].push_back(item);
    const bool blanks = byKind.contains(ItemKind::Blank);
    const bool texts = byKind.contains(ItemKind::Text);
    const bool numbers = byKind.contains(ItemKind::Number);
    const bool dates = byKind.contains(ItemKind::Date);
    const bool longTexts =
        std::ranges::any_of(items, [](const Value& item) { return item.toText().size() > 255; });

    // The flags add up as 0 or 1: texts and numbers give 2 and count as mixed, while blanks beside
    // a single kind do not. Numbers beside dates are not announced as numbers.
    XmlPart::Attributes attributes = {{"containsSemiMixedTypes", texts || blanks},
                                      {"containsNonDate", texts || numbers},
                                      {"containsDate", dates},
                                      {"containsString", texts},
                                      {"containsBlank", blanks},
                                      {"containsMixedTypes", texts + numbers + dates > 1},
                                      {"containsNumber", numbers && !dates},
                                      {"longText", longTexts},
                                      {"count", items.size()}};
    // Dates take precedence, so a field with both dates and numbers gives only the limits of its
    // dates.
    if (dates) {
        attributes.emplace_back("minDate", storedForm(byKind[ItemKind::Date].front()));
        // The limit is the start of the day after the last date: 2024-03-31 gives
        // 2024-04-01T00:00:00, which also covers a time within that last day.
        attributes.emplace_back("maxDate", storedForm(byKind[ItemKind::Date].back().toDate().addDays(1)));
    } else if (numbers) {
        attributes.emplace_back("minValue", storedForm(byKind[ItemKind::Number].front()));
        attributes.emplace_back("maxValue", storedForm(byKind[ItemKind::Number].back()));
    }
    return attributes;
}

QByteArray cacheDefinition(const PivotCache& cache, const PivotSource& source)
{
    // The r:id must equal the id of the definition's link to its records, which is the kind passed
    // to link. Refreshing on load makes the application build the tables again from the source
    // range.
    XmlPart xml("pivotCacheDefinition", {{"r:id", "pivotCacheRecords"},
                                         {"refreshOnLoad", true},
                                         {"createdVersion", 3},
                                         {"refreshedVersion", 3},
                                         {"minRefreshableVersion", 3},
                                         {"recordCount", cache.records.size()}});
    xml.open("cacheSource", {{"type", "worksheet"}});
    xml.add("worksheetSource", {{"name", source.range}, {"sheet", source.sheet}}).close();
    xml.list("cacheFields", cache.fields, [&](const PivotCache::Field& field) {
        constexpr int shortDate = 14;
        constexpr const char* elements[] = {"m", "s", "n", "d"};
        // Needs at least one item in the field. The first one decides the format for the whole
        // field.
        const bool ofDates = kindOf(field.items.front()) == ItemKind::Date;
        xml.open("cacheField", {{"name", field.name}, {"numFmtId", ofDates ? shortDate : 0}});
        xml.open("sharedItems", describe(field.items));
        // Written in the cache's own order, since the records point to these elements by their
        // position.
        for (const Value& item : field.items)
            xml.add(elements[int(kindOf(item))], {{"v", storedForm(item)}});
        xml.close().close();
    });
    return xml.finish();
}

QByteArray cacheRecords(const PivotCache& cache)
{
    XmlPart xml("pivotCacheRecords", {{"count", cache.records.size()}});
    for (const std::vector<int>& record : cache.records) {
        xml.open("r");
        // The position of the item in its field's shared items, counted from 0, and not its value.
        for (const int item : record)
            xml.add("x", {{"v", item}});
        xml.close();
    }
    return xml.finish();
}

QByteArray withLastChild(QByteArray xml, const QString& element)
{
    // The last closing tag is the root's, so the element becomes the root's last child. A root
    // closed in its own opening tag would not do.
    return xml.insert(xml.lastIndexOf("</"), element.toUtf8());
}

/// Links two parts. No part has two links of one kind here, so the kind serves as the link's id.
void link(ZipArchive& package, const QString& from, const QString& kind, const QString& to)
{
    // The links of xl/workbook.xml are in xl/_rels/workbook.xml.rels.
    const QString part = QFileInfo(from).path() + "/_rels/" + QFileInfo(from).fileName() + ".rels";
    // Serves a part that has no links yet. The root has a separate closing tag because
    // withLastChild inserts before it.
    const QString none = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns=")"
                         + XmlPart::schemas + R"(package/2006/relationships"></Relationships>)";
    // The target starts with a slash, so it counts from the package's root and not from the
    // owner's folder.
    const QString relation =
        QString(R"(<Relationship Id="%1" Type="%2/%1" Target="/%3"/>)").arg(kind, XmlPart::relationships, to);
    package.write(part, withLastChild(package.contains(part) ? package.read(part) : none.toUtf8(), relation));
}

} // namespace

void addPivotParts(ZipArchive& package, const PivotCache& cache, const PivotSource& source,
                   const std::vector<PivotLayout>& tables)
{
    const QString types = "[Content_Types].xml";
    const QString workbook = "xl/workbook.xml";
    const QString definition = "xl/pivotCache/pivotCacheDefinition1.xml";
    // Read from the package, so the styles must have been written before this call.
    const XlsxStyles styles(package.read("xl/styles.xml"));

    QString newTypes;
    // The kind names the link, its type and the content type at once, so it must be spelled as the
    // format has it. The content types are gathered here and written together after the loop.
    const auto add = [&](const QString& owner, const QString& kind, const QString& part,
                         const QByteArray& xml) {
        package.write(part, xml);
        link(package, owner, kind, part);
        newTypes += QString(R"(<Override PartName="/%1" ContentType="application/)"
                            R"(vnd.openxmlformats-officedocument.spreadsheetml.%2+xml"/>)")
                        .arg(part, kind);
    };
    // This link's id is the one that the workbook's pivotCaches entry names at the end.
    add(workbook, "pivotCacheDefinition", definition, cacheDefinition(cache, source));
    add(definition, "pivotCacheRecords", "xl/pivotCache/pivotCacheRecords1.xml", cacheRecords(cache));
    for (size_t index = 0; index < tables.size(); ++index) {
        const QString part = QString("xl/pivotTables/pivotTable%1.xml").arg(index + 1);
        // Tables and sheets are paired by number: the first table goes on sheet1.xml, so the
        // sheets with pivot tables must be the first ones, in the same order.
        add(QString("xl/worksheets/sheet%1.xml").arg(index + 1), "pivotTable", part,
            pivotTablePart(cache, tables[index], styles));
        // The table also needs its own link to the definition, besides the one from the workbook.
        link(package, part, "pivotCacheDefinition", definition);
    }
    package.write(types, withLastChild(package.read(types), newTypes));
    package.write(
        workbook,
        withLastChild(package.read(workbook),
                      R"(<pivotCaches><pivotCache cacheId="1" r:id="pivotCacheDefinition"/></pivotCaches>)"));
}

} // namespace talmira
