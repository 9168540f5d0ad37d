#pragma once

#include <QColor>
#include <QProxyStyle>
#include <QString>

#include <array>

namespace talmira {

inline constexpr QColor wineColour(0x7b, 0x2d, 0x43);
/// The text of a field that has a picker.
inline constexpr QColor promptColour(0, 128, 0);

/// The most characters of its text that a cell of a grid or a list lays out and draws. A text is laid out
/// whole before it is elided, and a value of millions of characters would hold the window for seconds, or
/// exhaust the memory: a longer one is drawn cut, ending in `cutMark`.
inline constexpr qsizetype cellTextLimit = 4000;
inline constexpr QChar cutMark = QChar(0x2026);
/// The text as a cell draws it.
QString cellText(const QString& text);

/// The application's look: Fusion, in the winery's colours, with the bands, cards, fields, grids and button
/// rows of the screens drawn here. It is a style rather than a style sheet because a sheet has every widget
/// of every window matched against its rules as the window opens, which costs more than building the window.
///
/// Widgets take part by their object name: "band", "card", "buttons", "sidePanel", "link", "heading", "note",
/// "prompt", "mode", "waitNotice", "calendar", "calculator" and "display"; and a field by its "locked" and
/// "prompts" properties, which `polish` reads again whenever they change.
class Look : public QProxyStyle {
public:
    Look();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override;

private:
    /// Minimise, maximise, close and restore, in the order of their numbers.
    mutable std::array<QIcon, 4> m_titleButtons;
};

} // namespace talmira
