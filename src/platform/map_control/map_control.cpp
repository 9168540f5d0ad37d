#include "platform/map_control/map_control.h"

#include "platform/map_control/map_colors.h"
#include "platform/map_control/map_window.h"

#include <QBoxLayout>
#include <QMdiArea>
#include <QPainter>
#include <QProxyStyle>
#include <QTabBar>

namespace talmira {

namespace {

constexpr auto tabStyle = R"(
    QTabBar { background: white; }
    QTabBar::tab { background: white; padding: 7px 6px 6px 12px; border-bottom: 2px solid transparent; }
    QTabBar::tab:selected { background: %2; color: %1; border-bottom-color: %1; })";

/// Draws the close mark of the maps' tabs with one icon for every map control. A style sheet's image would be
/// an icon made anew for each tab bar, whose pictures Qt's pixmap cache would keep under new names for good.
class TabStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_IndicatorTabClose)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        static const QIcon close(":/map/close.svg");
        close.paint(painter, option->rect);
    }
};

} // namespace

MapControl::MapControl(QWidget* parent) : QWidget(parent), m_area(new QMdiArea)
{
    m_area->setViewMode(QMdiArea::TabbedView);
    m_area->setDocumentMode(true);
    m_area->setTabsClosable(true);
    m_area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_area->setBackground(MapInk::floor.darker(106));
    auto* tabs = m_area->findChild<QTabBar*>();
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    auto* style = new TabStyle;
    style->setParent(tabs);
    tabs->setStyle(style);
    tabs->setStyleSheet(QString(tabStyle).arg(MapInk::accent.name(), MapInk::floor.name()));
    connect(m_area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* window) { noteActive(qobject_cast<MapWindow*>(window)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_area);
}

MapControl::~MapControl()
{
    m_recent.clear();
    delete m_area; // While this object can still take its signals.
}

MapWindow* MapControl::windowOf(MapKey map) const
{
    const auto found =
        std::ranges::find(m_recent, map, [](const MapWindow* window) { return window->view().map()->key(); });
    return found == m_recent.end() ? nullptr : *found;
}

void MapControl::noteActive(MapWindow* window)
{
    if (const auto found = std::ranges::find(m_recent, window); found != m_recent.end())
        std::rotate(m_recent.begin(), found, found + 1);
}

void MapControl::activate(MapWindow* window)
{
    if (window->isMinimized())
        window->showNormal();
    m_area->setActiveSubWindow(window);
    window->view().setFocus(); // or the window that had it comes forward again once a dialog has closed
    noteActive(window);
}

MapObjectPtr MapControl::getFrame() const
{
    return activeWindow() ? activeWindow()->view().map() : nullptr;
}

MapObjectList MapControl::maps() const
{
    MapObjectList result;
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        if (const auto open = std::ranges::find(m_recent, window); open != m_recent.end())
            result.push_back((*open)->view().map());
    }
    return result;
}

void MapControl::add(MapObjectPtr map)
{
    const bool cascaded = activeWindow() && !activeWindow()->isMaximized();
    auto* window = new MapWindow(*this, m_area->viewport());
    m_area->addSubWindow(window);
    window->setMap(std::move(map));
    window->showLegend(m_referencesShown);
    connect(&window->view(), &MapView::pressed, this, [this, window] { activate(window); });
    connect(window, &MapWindow::closing, this, [this, window] { std::erase(m_recent, window); });
    m_recent.push_back(window);
    window->resize(size() * 2 / 3);
    cascaded ? window->show() : window->showMaximized();
    activate(window);
    // The view chooses its scroll bars in a queued call, and each part of the window asks in a posted event
    // to be drawn as it is shown. Taken now, before the window is first drawn, they make it drawn once, and
    // not again after the rest, nor without a scroll bar that it turned out not to need.
    QCoreApplication::sendPostedEvents(&window->view(), QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void MapControl::show(MapKey map)
{
    if (MapWindow* window = windowOf(map))
        activate(window);
}

void MapControl::setObjeto(MapObjectPtr map)
{
    activeWindow() ? activeWindow()->setMap(std::move(map)) : add(std::move(map));
}

void MapControl::reload(const MapObjectPtr& map)
{
    for (MapWindow* window : m_recent) {
        if (window->view().map()->key() == map->key())
            window->setMap(map);
    }
}

void MapControl::remove(MapKey map)
{
    MapWindow* window = windowOf(map);
    if (!window)
        return;
    const bool maximized = activeWindow()->isMaximized();
    window->close();
    if (MapWindow* next = activeWindow()) {
        activate(next);
        if (maximized)
            next->showMaximized();
    }
}

void MapControl::removeAll()
{
    while (const MapObjectPtr map = getFrame())
        remove(map->key());
}

void MapControl::cascade()
{
    m_area->cascadeSubWindows();
    // The area leaves them at their smallest useful size, which for a map is no use at all.
    constexpr QPoint step(48, 36);
    const int steps = std::min(int(m_recent.size()) - 1, 6);
    const QSize size = m_area->viewport()->size() * 0.85 - QSize(step.x(), step.y()) * steps;
    int index = 0;
    for (MapWindow* window : std::vector(m_recent.rbegin(), m_recent.rend())) {
        window->setGeometry({step * (index++ % (steps + 1)), size.expandedTo({320, 240})});
        window->raise();
    }
}

void MapControl::refresh()
{
    for (MapWindow* window : m_recent)
        window->setMap(window->view().map());
}

void MapControl::removeObject(MapKey object)
{
    for (MapWindow* window : m_recent)
        std::erase_if(window->view().map()->children,
                      [&](const auto& child) { return child->key() == object; });
    refresh();
}

void MapControl::setEscala(MapKey map, double factor)
{
    if (MapWindow* window = windowOf(map)) {
        MapView& view = window->view();
        // A map that is all in sight grows from its corner, and any other around the middle of the window.
        const QRect shown = view.viewport()->rect();
        const bool whole =
            view.mapToScene(shown).boundingRect().contains(view.sceneRect().adjusted(4, 4, -4, -4));
        view.setZoom(factor, whole ? view.mapFromScene(view.sceneRect().topLeft()) : shown.center());
    }
}

double MapControl::escala(MapKey map) const
{
    const MapWindow* window = windowOf(map);
    return window ? window->view().zoom() : 1;
}

void MapControl::showReferences(bool shown)
{
    m_referencesShown = shown;
    for (MapWindow* window : m_recent)
        window->showLegend(shown);
}

MapObjectPtr MapControl::getActive() const
{
    const MapItem* item = activeWindow() ? activeWindow()->view().selection().active() : nullptr;
    return item ? item->object() : nullptr;
}

MapObjectList MapControl::getSelected() const
{
    return activeWindow() ? activeWindow()->view().selection().objects() : MapObjectList();
}

bool MapControl::seleccionar(MapKey object)
{
    return activeWindow() && activeWindow()->view().select(object);
}

void MapControl::deseleccionarTodos()
{
    if (activeWindow())
        activeWindow()->view().clearSelection();
}

void MapControl::arrange(MapArrangement arrangement)
{
    if (activeWindow()) {
        activeWindow()->view().reshapeSelection(
            [&](const MapObjectList& objects) { return arrangeMapObjects(objects, arrangement); });
    }
}

QWidget* MapControl::viewportOf(MapKey map) const
{
    const MapWindow* window = windowOf(map);
    return window ? window->view().viewport() : nullptr;
}

std::optional<QPoint> MapControl::reveal(MapKey map, MapKey object)
{
    const MapWindow* window = windowOf(map);
    const MapItem* item = window ? window->view().mapScene().find(object) : nullptr;
    if (!item)
        return {};
    const QPointF point = item->mapToScene(item->grip().center());
    window->view().ensureVisible(point.x(), point.y(), 1, 1, 24, 24);
    return window->view().mapFromScene(point);
}

} // namespace talmira
