/*
 * Loads maps through pgetmapa and places them in the map control, noting the one in front for
 * other programs. A load that yields no map leaves the windows as they are.
 */
#include "mapconsole/open_maps.h"

#include "mapconsole/console_programs.h"
#include "runtime/session/session.h"

#include <QElapsedTimer>

namespace talmira {

MapObjectPtr OpenMaps::load(qint64 code, int view)
{
    QElapsedTimer clock;
    clock.start();
    // Set before reading, so it holds the code even when no map comes back.
    m_lastLoaded = code;
    MapObjectPtr map;
    pgetmapa(code, view, map);
    // Whole seconds, rounded down: 1999 ms shows as 1.
    m_console.setStatus(QString("Tiempo de respuesta %1 segundos").arg(clock.elapsed() / 1000));
    return map;
}

void OpenMaps::open(qint64 code, Window window)
{
    const MapObjectPtr map = load(code, MapViews::Normal);
    if (!map)
        return;
    if (m_control.isMember(map->key())) {
        // The open map is brought to the front first, because setObjeto works on the active
        // window.
        m_control.show(map->key());
        m_control.setObjeto(map);
        return;
    }
    window == Window::Active ? m_control.setObjeto(map) : m_control.add(map);
    remember();
}

void OpenMaps::openAfresh(MapKey map)
{
    // Without the removal, open() would find the map still there and reuse its window.
    m_control.remove(map);
    open(map.code);
}

void OpenMaps::showView(int view)
{
    if (const MapObjectPtr map = load(active()->code, view)) {
        m_control.setObjeto(map);
        remember();
    }
}

void OpenMaps::renew()
{
    if (!refreshesItself || !active())
        return;
    // Those behind too: wine moves between maps, and a winery's shows the barrels of its legs.
    for (const MapObjectPtr& shown : m_control.maps()) {
        MapObjectPtr fresh;
        // Maps behind bypass load(), which leaves the status text and lastLoaded() to the active
        // map, read last.
        if (shown != active())
            pgetmapa(shown->code, shown->view(), fresh);
        if (fresh)
            m_control.reload(fresh);
    }
    showView(active()->view());
}

void OpenMaps::remember() const
{
    setLocals("mapaActual", active() ? active()->code : 0);
}

void OpenMaps::askForScale()
{
    waskescper(m_customScale);
    if (m_customScale > 0)
        m_control.setEscala(active()->key(), m_customScale.toDouble());
}

} // namespace talmira
