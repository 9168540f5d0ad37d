/*
 * Lays out the texts above a table as cells, from row 0 down, and counts the rows they take so
 * that the table can start below them.
 */
#include "runtime/export/header_block.h"

#include "values/text.h"

#include <QRegularExpression>

namespace talmira {

namespace {

QStringList linesOf(const QString& text)
{
    // "\r\n" stands first so that the pair counts as one line break, not two.
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    if (isBlank(text))
        return {};
    QStringList lines = text.split(lineEnd);
    for (QString& line : lines)
        line = line.trimmed();
    // Drops one empty line at the end, so "a\n\nb\n" gives "a", "", "b".
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

HeaderBlock headerBlock(const ExportDefinitions& definitions, int column, const QString& tableName)
{
    HeaderBlock block;
    const auto paragraph = [&](const QStringList& lines, const CellStyle& style) {
        if (isBlank(lines.join(QString())))
            return;
        for (const QString& line : lines)
            block.cells[{block.rows++, column}] = {line, style};
        // Leaves an empty row after the paragraph.
        ++block.rows;
    };
    paragraph({definitions.header}, {});
    paragraph({definitions.title}, {.points = 11, .bold = true});
    // Takes back that empty row, so the table's name stands directly under the title: with a title
    // in row 2, the name goes in row 3.
    if (!isBlank(definitions.title) && !isBlank(tableName))
        --block.rows;
    paragraph({tableName}, {.bold = true, .italic = true});
    paragraph(linesOf(definitions.comment), {.points = 9});

    // A comment that ends within the texts above must not pull the table up over them.
    CellPlace place = definitions.cellCommentPlace;
    for (const QString& line : linesOf(definitions.cellComment)) {
        block.cells[place] = {line, {.points = 9, .bold = true}};
        block.rows = std::max(block.rows, ++place.row);
    }
    return block;
}

} // namespace talmira
