#pragma once

#include "platform/map_control/map_object.h"

#include <QWidget>

namespace talmira {

/// The references of a map, each after a dot of its colour, in as many lines as its width needs. Drawn
/// directly: a rich-text label lays out a whole document at each pass of the window's layout.
class MapLegend : public QWidget {
    Q_OBJECT

public:
    explicit MapLegend(QWidget* parent = nullptr);

    /// The first 24, and how many more there are.
    void setReferences(const std::vector<MapReference>& references);
    /// What it shows, as one line of plain text.
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Measured once for each font: the layout asks again and again.
    const std::vector<int>& widths() const;
    /// Where each entry starts, in lines no wider than `width`.
    std::vector<QPoint> placesWithin(int width) const;

    std::vector<MapReference> m_entries; ///< The last may be the count of the rest, with no colour.
    mutable std::vector<int> m_widths;
    mutable QFont m_measuredIn;
};

} // namespace talmira
