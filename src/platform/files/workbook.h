#pragma once

#include "platform/files/cell_style.h"

#include <QTemporaryDir>

#include <deque>
#include <memory>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace talmira {

class Workbook;
class ZipArchive;

/// A CellStyle that a workbook has taken in, cheap to use on many cells.
struct SheetStyle {
    CellStyle style;
    qsizetype formatTail; ///< The characters of its number format from the units on.
    lxw_format* plain;
    lxw_format* forDate;
    lxw_format* forMoment;
};

/// A sheet of a Workbook. Rows go to disk as they are written, so they must come from the top down.
class Sheet {
public:
    static constexpr int maxRows = 1'048'576;
    static constexpr int maxColumns = 16'384;
    static constexpr int longestText = 32'767;

    Sheet(Workbook& book, lxw_workbook* nativeBook, const QString& name);

    const QString& name() const { return m_name; }

    /// A text stays a text whatever it looks like; the empty date leaves the cell empty.
    void write(CellPlace place, const Value& value, const SheetStyle& style);
    void write(const CellBlock& cells);
    /// `result` is what shows until the application calculates.
    void writeFormula(CellPlace place, const QString& formula, const Value& result, const SheetStyle& style);

    /// Columns become as wide as the cells that will be written in these rows.
    void fitColumnsTo(int firstRow, int lastRow);
    void hideColumn(int column);
    /// Makes the top rows one outline group. Call it before writing them.
    void groupTopRows(int count) { m_groupedRows = count; }
    /// Keeps in view what is above and left of the cell.
    void freezeAt(CellPlace place);
    void breakPagesAt(const std::vector<int>& rows);
    void repeatOnEveryPage(int firstRow, int lastRow);
    /// Names the range within this sheet and puts an autofilter on it. Call it before writing its headings.
    void nameTable(const QString& name, CellRange range);

private:
    friend class Workbook;

    struct ColumnLook {
        double width = 0;
        bool hidden = false;
    };

    lxw_format* prepare(CellPlace place, const Value& value, const SheetStyle& style);
    ColumnLook& lookOf(int column);
    void groupRowsUpTo(int row);
    void finish();

    Workbook& m_book;
    lxw_workbook* m_nativeBook;
    lxw_worksheet* m_sheet;
    QString m_name;
    std::vector<ColumnLook> m_columns;
    int m_firstFitted = 0;
    int m_lastFitted = -1;
    int m_filterRow = -1;
    int m_groupedRows = 0;
    int m_nextToGroup = 0;
};

/// An XLSX workbook in the making. Failures throw FileError.
class Workbook {
public:
    Workbook();
    ~Workbook();
    Q_DISABLE_COPY_MOVE(Workbook)

    /// Adds a sheet after the others, under the nearest name that is allowed and free.
    Sheet& addSheet(const QString& name = {});
    /// `name` without the characters that a sheet's name may not have.
    static QString allowedSheetName(QString name);
    const SheetStyle& style(const CellStyle& style);

    /// Ends the workbook and replaces the file with it, after `complete` has added its own parts.
    void save(const QString& path, const std::function<void(ZipArchive&)>& complete = {});

private:
    /// libxlsxwriter prints numbers in the C library's locale, which Qt sets to the user's.
    class DecimalPoint {
    public:
        DecimalPoint();
        ~DecimalPoint();

    private:
        QByteArray m_previous;
    };

    DecimalPoint m_decimalPoint;
    QTemporaryDir m_scratch;
    QString m_draft;
    lxw_workbook* m_book = nullptr;
    std::deque<Sheet> m_sheets;
    std::deque<SheetStyle> m_styles;
};

} // namespace talmira
