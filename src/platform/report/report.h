#pragma once

#include "platform/report/delivery.h"
#include "values/dates.h"

namespace talmira {

/// A strip of a page to draw on: x counts from the page's left edge, y from the strip's top.
class ReportBand {
public:
    ReportBand(ReportPage& page, int top) : m_page(&page), m_top(top) {}

    /// The same strip from `distance` further down.
    [[nodiscard]] ReportBand down(int distance) const { return {*m_page, m_top + distance}; }

    ReportBand text(int left, int right, const QString& text, const ReportFont& font = ReportFont::data(),
                    Qt::AlignmentFlag alignment = Qt::AlignLeft) const;
    ReportBand rightText(int left, int right, const QString& text,
                         const ReportFont& font = ReportFont::data()) const;
    ReportBand label(int left, int right, const QString& text) const;
    ReportBand line(QPoint from, QPoint to) const;
    ReportBand rectangle(const QRect& area) const;
    /// As large as fits in the area without changing its shape.
    ReportBand picture(const QRect& area, const QImage& image) const;

private:
    ReportBand add(ReportItem item) const;

    ReportPage* m_page;
    int m_top;
};

/// Draws A4 pages from top to bottom, in units of 1/96 inch.
///
///     Report report({.name = "Corchos", .output = reportOutput(code)});
///     if (!report.isOpen())
///         return;
///     report.setHeader(110, [&](ReportBand page) { report.heading(page, company, "Corchos en depósito"); });
///     for (const Cork& cork : corks) {
///         report.band(22).text(27, 339, cork.name).rightText(425, 494, cork.count);
///         if (report.cancelled())
///             break;
///     }
///     report.finish();
class Report {
public:
    /// Asks for the printer or the file, where the output needs one.
    explicit Report(const ReportSettings& settings);
    /// A report that was not finished is dropped.
    ~Report();
    Q_DISABLE_COPY_MOVE(Report)

    /// False when the user declined to choose the printer or file, and after `finish`.
    bool isOpen() const { return bool(m_delivery); }

    /// What is drawn on every new page, and where the first band under it starts.
    void setHeader(int height, std::function<void(ReportBand)> draw);
    /// What stays free at the foot of a page; 90 unless set.
    void setBottomMargin(int margin) { m_bottomMargin = margin; }
    /// For a header: "Fecha:", "Hora:" and "Página:" on three lines, with the moment the report began.
    void stamp(ReportBand band, int left) const;
    static constexpr int stampWidth = 106;
    /// The heading of the winery's portrait reports: the company at the top left, the stamp at the right,
    /// and the title across the page under them, 80 units down.
    void heading(ReportBand page, const QString& company, const QString& title) const;

    /// The next `height` units, on a new page when they do not fit on this one.
    ReportBand band(int height);
    /// Begins a page unless `height` units are left, to keep several bands together.
    void keepTogether(int height);
    /// The next band begins a page.
    void breakPage() { m_pageOpen = false; }

    /// The cancel check, which notes a cancel on the page.
    bool cancelled();
    /// The cancel check of a report that draws nothing about a cancel. Once the user has said yes, to this
    /// check or to `cancelled`, both answer true without asking again, so that every loop still to run stops.
    bool stopped();
    /// Shows, prints or writes the pages. Throws when that fails.
    void finish();

    QSize pageSize() const { return m_document.pageSize(); }
    int pageNumber() const { return int(m_document.pages.size()); }

private:
    ReportDocument m_document;
    ReportDelivery m_delivery;
    DateTime m_started = now();
    std::function<void(ReportBand)> m_drawHeader;
    int m_headerHeight = 24;
    int m_bottomMargin = 90;
    int m_position = 0;
    bool m_pageOpen = false;
    bool m_stopped = false;
};

} // namespace talmira
