/*
 * Builds an XLSX workbook with libxlsxwriter as a draft in a scratch folder and puts it in place
 * once it is complete. Sheets pass their cells to the library as they are written, in ascending
 * order of rows, while column widths are gathered and set at the end. Workbook owns the library's
 * book and shares formats among equal styles. save() finishes the sheets, closes the book, checks
 * the package, lets the caller add parts and only then replaces the target.
 */
#include "platform/files/workbook.h"

#include "platform/files/cells.h"
#include "platform/files/whole_file.h"
#include "platform/files/zip_archive.h"
#include "platform/late_library.h"

#include <QRegularExpression>

#include <xlsxwriter.h>

#include <clocale>

namespace talmira {

namespace {

namespace xlsx {

// Each library function that is called through xlsx:: needs its line here.
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_align)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_bg_color)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_bold)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_bottom)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_font_color)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_font_name)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_font_size)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_italic)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_num_format)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, format_set_top)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, lxw_strerror)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, workbook_add_format)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, workbook_add_worksheet)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, workbook_close)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, workbook_define_name)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, workbook_new_opt)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_autofilter)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_freeze_panes)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_repeat_rows)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_set_column_opt)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_set_h_pagebreaks)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_set_paper)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_set_row_opt)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_set_selection)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_write_formula_num)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_write_formula_str)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_write_number)
TALMIRA_LATE_FUNCTION(XLSXWRITER_LIBRARY, worksheet_write_string)

} // namespace xlsx

constexpr int longestSheetName = 31;

FileError unwritable(const QString& reason)
{
    return FileError("No se pudo escribir la planilla: " + reason);
}

FileError noRoomForDraft()
{
    return unwritable("la carpeta de archivos temporales está llena o no admite escritura.");
}

// Turns the library's result codes into exceptions. The two that a user's data can cause get their
// own wording; the others carry the library's text.
void check(lxw_error result)
{
    switch (result) {
    case LXW_NO_ERROR:
        return;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        throw unwritable("hay celdas fuera de los límites de la hoja.");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        throw unwritable("un texto supera los 32767 caracteres que admite una celda.");
    default:
        throw unwritable(xlsx::lxw_strerror(result));
    }
}

lxw_format* addFormat(lxw_workbook* book, const CellStyle& style, const QString& defaultNumberFormat)
{
    // Both tables are indexed by the enums of CellStyle and must keep their order.
    constexpr uint8_t aligns[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_RIGHT};
    constexpr uint8_t lines[] = {LXW_BORDER_NONE, LXW_BORDER_THIN, LXW_BORDER_MEDIUM};

    lxw_format* format = xlsx::workbook_add_format(book);
    xlsx::format_set_font_name(format, "Arial");
    xlsx::format_set_font_size(format, style.points);
    if (style.bold)
        xlsx::format_set_bold(format);
    if (style.italic)
        xlsx::format_set_italic(format);
    // Any ink but black means white letters; only WhiteOnBlack also fills the cell.
    if (style.ink != CellStyle::Ink::Black)
        xlsx::format_set_font_color(format, LXW_COLOR_WHITE);
    if (style.ink == CellStyle::Ink::WhiteOnBlack)
        xlsx::format_set_bg_color(format, LXW_COLOR_BLACK);
    xlsx::format_set_align(format, aligns[int(style.align)]);
    xlsx::format_set_top(format, lines[int(style.top)]);
    xlsx::format_set_bottom(format, lines[int(style.bottom)]);
    // The default serves only a style without a number format, so that a date does not show as a
    // bare number.
    const QString& numberFormat = style.numberFormat.isEmpty() ? defaultNumberFormat : style.numberFormat;
    if (!numberFormat.isEmpty())
        xlsx::format_set_num_format(format, qUtf8Printable(numberFormat));
    return format;
}

/// About how many digits wide the value shows.
double shownWidth(const Value& value, const SheetStyle& style)
{
    constexpr double letterWidth = 1.25; // stored texts are mostly capitals
    const QString& format = style.style.numberFormat;
    if (value.is<QString>())
        return double(value.toText().size()) * letterWidth;
    // Without a format a date takes 10 characters, as in 31/12/2000, and one with its time 16.
    if (!value.isNumber())
        return format.isEmpty() ? (value.is<QDate>() ? 10 : 16) : double(format.size());
    if (format.isEmpty())
        return double(value.display().size());
    // Allows a separator for every three digits: 1234567 in "#,##0.00" gives 7 + 2 + 4 = 13, where
    // 4 is the length of "0.00".
    const int whole = value.toDecimal().wholeDigits();
    return double(whole + whole / 3 + style.formatTail);
}

/// libxlsxwriter does not notice a full disk while it writes the parts, only while it packs them.
void requireWholeParts(const ZipArchive& package)
{
    // Finds the name of the root element, the first after the XML declaration.
    static const QRegularExpression root(R"(\?>\s*<([\w:]+))");
    for (const QString& name : package.names()) {
        QByteArray head;
        QByteArray tail;
        package.readInBlocks(name, [&](QByteArrayView block) {
            if (head.isEmpty())
                head = block.toByteArray().left(200);
            // Keeps the last 100 bytes across blocks, so that a closing tag split between two
            // blocks is still recognised.
            tail = tail.append(block).right(100);
        });
        // A part whose root is "worksheet" must end in "</worksheet>"; otherwise its writing was
        // cut short.
        const QByteArray ending = "</" + root.match(head).captured(1).toUtf8() + '>';
        if (!tail.trimmed().endsWith(ending))
            throw noRoomForDraft();
    }
}

} // namespace

Sheet::Sheet(Workbook& book, lxw_workbook* nativeBook, const QString& name)
    : m_book(book),
      m_nativeBook(nativeBook),
      m_sheet(xlsx::workbook_add_worksheet(nativeBook, qUtf8Printable(name))),
      m_name(name)
{
    // The library returns null when it cannot create the sheet, and the calls that follow need a
    // valid one.
    if (!m_sheet)
        throw noRoomForDraft();
    constexpr uint8_t a4 = 9;
    xlsx::worksheet_set_paper(m_sheet, a4);
}

// Each cell passes through here before it is written: its place is checked, outline levels are set
// up to its row, its width is measured and its format chosen.
lxw_format* Sheet::prepare(CellPlace place, const Value& value, const SheetStyle& style)
{
    // Checked before the library's narrower unsigned types could wrap a negative or large number
    // into a valid place. Too high a row is left for the library to report.
    if (place.row < 0 || place.column < 0 || place.column >= maxColumns)
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    groupRowsUpTo(place.row);
    if (place.row >= m_firstFitted && place.row <= m_lastFitted) {
        // Room for the filter's button, given only if nameTable() was called before the heading is
        // written.
        const int filterButton = place.row == m_filterRow ? 2 : 0;
        double& width = lookOf(place.column).width;
        // The bold heading "TOTAL" with a filter button asks for 5 * 1.25 + 2 + 2.5 = 10.75. A
        // column keeps the widest of its fitted cells.
        width = std::max(width, shownWidth(value, style) + filterButton + (style.style.bold ? 2.5 : 1.5));
    }
    return value.is<QDate>() ? style.forDate : value.is<DateTime>() ? style.forMoment : style.plain;
}

void Sheet::write(CellPlace place, const Value& value, const SheetStyle& style)
{
    lxw_format* format = prepare(place, value, style);
    // Dates have a number too and are stored as such, so the spreadsheet can calculate with them;
    // the rest is written as shown.
    if (const auto number = cellNumber(value))
        check(xlsx::worksheet_write_number(m_sheet, place.row, place.column, *number, format));
    else
        check(xlsx::worksheet_write_string(m_sheet, place.row, place.column, qUtf8Printable(value.display()),
                                           format));
}

void Sheet::write(const CellBlock& cells)
{
    for (const auto& [place, cell] : cells)
        write(place, cell.value, m_book.style(cell.style));
}

void Sheet::writeFormula(CellPlace place, const QString& formula, const Value& result,
                         const SheetStyle& style)
{
    // The column is fitted to the result, since that is what the cell shows. The result is stored
    // with the formula for programs that do not recalculate on opening.
    lxw_format* format = prepare(place, result, style);
    const QByteArray text = formula.toUtf8();
    if (const auto number = cellNumber(result))
        check(xlsx::worksheet_write_formula_num(m_sheet, place.row, place.column, text, format, *number));
    else
        check(xlsx::worksheet_write_formula_str(m_sheet, place.row, place.column, text, format,
                                                qUtf8Printable(result.display())));
}

// The reference holds only until a later call makes the vector grow.
Sheet::ColumnLook& Sheet::lookOf(int column)
{
    if (column >= std::ssize(m_columns))
        m_columns.resize(column + 1);
    return m_columns[column];
}

void Sheet::groupRowsUpTo(int row)
{
    // Goes on from where the last call stopped, so each row is set once and in order, including
    // rows without cells. With 5 grouped rows and none done yet, a cell in row 2 sets rows 0 to 2,
    // and one in row 9 sets 3 and 4.
    for (; m_nextToGroup <= row && m_nextToGroup < m_groupedRows; ++m_nextToGroup) {
        lxw_row_col_options options{.level = 1};
        check(xlsx::worksheet_set_row_opt(m_sheet, m_nextToGroup, LXW_DEF_ROW_HEIGHT, nullptr, &options));
    }
}

void Sheet::fitColumnsTo(int firstRow, int lastRow)
{
    // Counts only for cells written afterwards, so it has to be called before them.
    m_firstFitted = firstRow;
    m_lastFitted = lastRow;
}

void Sheet::hideColumn(int column)
{
    // Only noted here; finish() passes it to the library.
    lookOf(column).hidden = true;
}

void Sheet::freezeAt(CellPlace place)
{
    xlsx::worksheet_freeze_panes(m_sheet, place.row, place.column);
    // Puts the cursor on the first cell that scrolls, not in the frozen part.
    xlsx::worksheet_set_selection(m_sheet, place.row, place.column, place.row, place.column);
}

void Sheet::breakPagesAt(const std::vector<int>& rows)
{
    std::vector<lxw_row_t> breaks(rows.begin(), rows.end());
    // The library reads the list up to a zero, so the rows given must not contain 0 themselves.
    breaks.push_back(0);
    check(xlsx::worksheet_set_h_pagebreaks(m_sheet, breaks.data()));
}

void Sheet::repeatOnEveryPage(int firstRow, int lastRow)
{
    check(xlsx::worksheet_repeat_rows(m_sheet, firstRow, lastRow));
}

void Sheet::nameTable(const QString& name, CellRange range)
{
    const auto& [first, last] = range;
    // The quotes need no escaping, because allowedSheetName() replaces apostrophes. The same
    // prefix before the name limits it to this sheet.
    const QString sheet = u'\'' + m_name + "'!";
    const QString cells =
        cellName(first.row, first.column, true) + u':' + cellName(last.row, last.column, true);
    check(xlsx::workbook_define_name(m_nativeBook, qUtf8Printable(sheet + name),
                                     qUtf8Printable(u'=' + sheet + cells)));
    check(xlsx::worksheet_autofilter(m_sheet, first.row, first.column, last.row, last.column));
    // Lets prepare() widen the columns for the filter's buttons.
    m_filterRow = first.row;
}

void Sheet::finish()
{
    constexpr double widest = 100;
    for (int column = 0; column < std::ssize(m_columns); ++column) {
        const auto [width, hidden] = m_columns[column];
        lxw_row_col_options options{.hidden = hidden};
        // A width of 0 means that no cell was measured, and the column keeps the library's
        // default. Longer texts are capped so that one cannot push the other columns off the
        // screen.
        const double shown = width > 0 ? std::min(width, widest) : LXW_DEF_COL_WIDTH;
        check(xlsx::worksheet_set_column_opt(m_sheet, column, column, shown, nullptr, &options));
    }
}

// The library formats numbers by the C locale, and a decimal comma would spoil the XML. The name
// of the previous locale is kept to be restored, as the setting holds for the whole process.
Workbook::DecimalPoint::DecimalPoint() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
{
    std::setlocale(LC_NUMERIC, "C");
}

Workbook::DecimalPoint::~DecimalPoint()
{
    std::setlocale(LC_NUMERIC, m_previous.constData());
}

// m_draft is a path inside m_scratch, which must therefore be initialised first.
Workbook::Workbook() : m_draft(m_scratch.filePath("draft.xlsx"))
{
    QByteArray folder = QFile::encodeName(m_scratch.path());
    // With constant_memory the library keeps only the current row and sends earlier ones to a
    // temporary file in the scratch folder. This is why rows must be written in ascending order.
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = folder.data()};
    // Without a scratch folder the book stays null and fails just as one that could not be
    // created.
    if (m_scratch.isValid())
        m_book = xlsx::workbook_new_opt(QFile::encodeName(m_draft).constData(), &options);
    if (!m_book)
        throw noRoomForDraft();
}

// Closes only a workbook that was given up, since save() leaves m_book null.
Workbook::~Workbook()
{
    // Closing is the only way to make the library let go of its files.
    if (m_book)
        xlsx::workbook_close(m_book);
}

QString Workbook::allowedSheetName(QString name)
{
    // The apostrophe and "!" are allowed by Excel, but not in libxlsxwriter's named ranges.
    static const QRegularExpression forbidden(R"([\[\]:*?/\\'!\x00-\x1F])");
    // "Ventas 1/2" becomes "Ventas 1_2". A name of blanks alone comes out empty, which addSheet()
    // has to handle.
    return name.replace(forbidden, "_").trimmed();
}

Sheet& Workbook::addSheet(const QString& name)
{
    QStringList taken;
    for (const Sheet& sheet : m_sheets)
        taken << sheet.name();
    QString wanted = allowedSheetName(name);
    // Counts the sheets already there, so a third sheet without a name is called "Hoja3".
    if (wanted.isEmpty())
        wanted = "Hoja" + QString::number(taken.size() + 1);
    return m_sheets.emplace_back(*this, m_book, unusedName(wanted, taken, longestSheetName));
}

const SheetStyle& Workbook::style(const CellStyle& style)
{
    // Equal styles share one entry, so the formats in the book grow with the number of styles and
    // not of cells.
    if (const auto known = std::ranges::find(m_styles, style, &SheetStyle::style); known != m_styles.end())
        return *known;
    // The length from the first zero on, which shownWidth() adds to the whole digits: 4 for
    // "#,##0.00".
    const qsizetype tail = style.numberFormat.mid(style.numberFormat.indexOf(u'0')).size();
    // Three formats for each style, as the default number format depends on whether a cell holds a
    // date, a date with its time or something else.
    m_styles.push_back({style, tail, addFormat(m_book, style, {}),
                        addFormat(m_book, style, numberFormatOf(date())),
                        addFormat(m_book, style, numberFormatOf(dateTime()))});
    return m_styles.back();
}

void Workbook::save(const QString& path, const std::function<void(ZipArchive&)>& complete)
{
    // The widths must reach the library before the close, which writes the sheets out.
    for (Sheet& sheet : m_sheets)
        sheet.finish();
    // Closing frees the book even when it fails, so the pointer is cleared first to keep the
    // destructor from closing it again. Nothing can be written to the workbook afterwards.
    if (xlsx::workbook_close(std::exchange(m_book, nullptr)) != LXW_NO_ERROR)
        throw noRoomForDraft();

    ZipArchive package(m_draft);
    // A cut draft is refused before the caller adds its own parts.
    requireWholeParts(package);
    if (complete)
        complete(package);
    package.commit();
    // The target is touched only now, so a failure in any earlier step leaves the old file as it
    // was.
    replaceFile(path, readWholeFile(m_draft));
}

} // namespace talmira
