#pragma once

// A finished report: what was drawn on each page. Positions are in 1/96 inch from the page's top left corner.

#include <QImage>
#include <QLine>
#include <QStringList>

#include <deque>
#include <variant>
#include <vector>

namespace talmira {

inline constexpr int reportUnitsPerInch = 96;

struct ReportFont {
    QString family;
    int points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    static ReportFont label() { return {"MS Sans Serif", 8, true}; }
    static ReportFont data() { return {"Courier New", 9}; }
    static ReportFont plain() { return {"Tahoma", 9}; }
    static ReportFont title() { return {.family = "Tahoma", .points = 10, .bold = true, .underline = true}; }

    /// The height of a line, and how far below its top the letters stand. They depend on the size alone, so
    /// that a page is the same whichever fonts a station has.
    int height() const { return points * 5 / 3; }
    int ascent() const { return points * 4 / 3; }
};

/// One line of text, between two edges that it never passes.
struct ReportText {
    QString text;
    int left = 0;
    int right = 0;
    int top = 0;
    ReportFont font;
    Qt::AlignmentFlag alignment = Qt::AlignLeft;
};

struct ReportLine {
    QLine line;
};

struct ReportRectangle {
    QRect area;
};

struct ReportPicture {
    QRect area;
    QImage image;
};

using ReportItem = std::variant<ReportText, ReportLine, ReportRectangle, ReportPicture>;

struct ReportPage {
    std::vector<ReportItem> items;

    /// The texts as they are read: line by line from the top, each from the left.
    std::vector<std::vector<ReportText>> textLines() const;
};

struct ReportDocument {
    QString name;
    bool landscape = false;
    std::deque<ReportPage> pages;

    /// A4.
    QSize pageSize() const { return landscape ? QSize(1123, 794) : QSize(794, 1123); }
};

} // namespace talmira
