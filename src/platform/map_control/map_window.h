/*
 * A sub-window of an MDI area that holds one map view above a footer, which can be hidden.
 */
#pragma once

#include "platform/map_control/map_view.h"

#include <QMdiSubWindow>

namespace talmira {

class MapLegend;

/// A map's view over its legend and its scale.
class MapWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    MapWindow(MapControl& control, QWidget* area);

    // Dereferenced unchecked, so m_view must be set before the first call.
    MapView& view() const { return *m_view; }
    void setMap(MapObjectPtr map);
    void showLegend(bool shown) { m_footer->setVisible(shown); }

signals:
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MapView* m_view;
    QWidget* m_footer;
    MapLegend* m_legend;
};

} // namespace talmira
