/*
 * Ties each table format to its code and to the function that makes its content; both the lookup
 * by code and the writing go through that one list.
 */
#include "platform/files/table_files.h"

#include "platform/files/dbf_file.h"
#include "platform/files/lotus_file.h"
#include "platform/files/text_files.h"
#include "platform/files/xls_file.h"

namespace talmira {

namespace {

struct Writer {
    TableFormat format;
    const char* code;
    QByteArray (*content)(const DataTable&);
};

// Every TableFormat needs its entry, as writeTableFile() uses what it finds without testing for
// none.
constexpr Writer writers[] = {
    {TableFormat::TXT, "TXT", tabDelimitedText}, {TableFormat::TXB, "TXB", blankDelimitedText},
    {TableFormat::DAT, "DAT", fixedWidthText},   {TableFormat::DBF, "DBF", dbfContent},
    {TableFormat::XLS, "XLS", excel97Content},   {TableFormat::XL5, "XL5", excel5Content},
    {TableFormat::WK1, "WK1", wk1Content},       {TableFormat::WKS, "WKS", wksContent},
};

} // namespace

std::optional<TableFormat> tableFormat(const QString& code)
{
    for (const Writer& writer : writers) {
        if (code.trimmed().toUpper() == writer.code)
            return writer.format;
    }
    return {};
}

void writeTableFile(const QString& path, TableFormat format, const DataTable& table)
{
    // The content is complete in memory before replaceFile() starts, so a refusal or a cancel
    // leaves the earlier file untouched.
    replaceFile(path, std::ranges::find(writers, format, &Writer::format)->content(table));
}

} // namespace talmira
