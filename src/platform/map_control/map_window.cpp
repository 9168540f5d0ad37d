#include "platform/map_control/map_window.h"

#include "platform/map_control/map_legend.h"
#include "platform/map_control/map_texts.h"

#include <QBoxLayout>

namespace talmira {

namespace {

/// One icon of each kind for every window: Qt's pixmap cache keeps for good the names of the pixmaps drawn
/// from an icon, and a new icon would add names at every opening of a map.
QIcon iconOf(MapKind kind)
{
    static const QIcon winery(":/map/winery_small.svg");
    static const QIcon company(":/map/company.svg");
    static const QIcon barrels(":/map/barrels.svg");
    if (kind == MapKind::Winery)
        return winery;
    return kind == MapKind::System || kind == MapKind::Company ? company : barrels;
}

} // namespace

MapWindow::MapWindow(MapControl& control, QWidget* area) : QMdiSubWindow(area)
{
    // Each part is made inside its parent, where the look finds it when the window is first shown.
    auto* page = new QWidget(this);
    m_view = new MapView(control, page);
    m_footer = new QWidget(page);
    m_legend = new MapLegend(m_footer);
    setAttribute(Qt::WA_DeleteOnClose);
    m_legend->setObjectName("legend");
    auto* scale = new QLabel(m_footer);
    scale->setForegroundRole(QPalette::PlaceholderText);
    connect(m_view, &MapView::zoomChanged, scale,
            [scale](double factor) { scale->setText(QString("%1 %").arg(qRound(factor * 100))); });

    m_footer->setBackgroundRole(QPalette::Base);
    m_footer->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(m_footer);
    row->setContentsMargins(14, 7, 14, 7);
    row->addWidget(m_legend, 1);
    row->addWidget(scale, 0, Qt::AlignBottom);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins({});
    column->setSpacing(1);
    column->addWidget(m_view, 1);
    column->addWidget(m_footer);
    page->setFocusProxy(m_view);
    setWidget(page);
}

void MapWindow::setMap(MapObjectPtr map)
{
    setWindowTitle(mapTitleOf(*map));
    setWindowIcon(iconOf(map->kind));
    m_legend->setReferences(mapLegendOf(*map));
    m_view->setMap(std::move(map));
}

void MapWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    QMdiSubWindow::closeEvent(event);
}

} // namespace talmira
