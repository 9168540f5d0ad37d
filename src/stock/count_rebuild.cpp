#include "database/connection.h"
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/stock.h"
#include "forms/messages.h"
#include "stock/programs.h"

#include <QHash>
#include <map>

namespace talmira {

namespace {

/// Presses, groups and levels of legs keep their counts through a rebuild, and so do the rows of objects
/// that no longer exist; every other row is cleared. The rows are read whole before the first delete, so
/// that no cursor is open while the table changes. False when the user cancelled.
bool clearCounts()
{
    const auto cleared = from(PRODOBJE)
                             .join(OBJETOS, OBJETOS.ObjCod == PRODOBJE.ElabObj)
                             .select({PRODOBJE.ElabNro, PRODOBJE.ElabObj})
                             .where(!isOneOf(OBJETOS.objTipo, {Value("R"), Value("G"), Value("E")}))
                             .orderBy({PRODOBJE.ElabNro, PRODOBJE.ElabObj})
                             .forUpdate()
                             .all();
    bool cancelled = false;
    for (const Row& row : cleared) {
        removeWhere(PRODOBJE,
                    PRODOBJE.ElabNro == row[PRODOBJE.ElabNro] && PRODOBJE.ElabObj == row[PRODOBJE.ElabObj]);
        if ((cancelled = cancelRequested()))
            break;
    }
    commit();
    return !cancelled;
}

/// Where a container's entries count: on the leg that holds its location, or on the container itself.
class CountingPlaces {
public:
    qint64 of(qint64 container, qint64 parent)
    {
        if (!m_legs.contains(parent)) {
            QString isLocation;
            pesubicacion(parent, isLocation);
            qint64 leg = 0;
            if (isLocation == u"S")
                pgetpierna(parent, leg);
            m_legs.insert(parent, isLocation == u"S" ? leg : 0);
        }
        const qint64 leg = m_legs.value(parent);
        return leg != 0 ? leg : container;
    }

private:
    QHash<qint64, qint64> m_legs; ///< By parent: its leg, or 0 when the parent is no location.
};

} // namespace

void pmprodobj()
{
    if (!clearCounts())
        return;

    const auto entries = from(LOTDEP)
                             .join(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
                             .select({LOTDEP.ObjCod, LOTDEP.loteElabNr, LOTDEP.loteObjPad})
                             .orderBy({LOTDEP.ObjCod, LOTDEP.LoteNro})
                             .all();
    CountingPlaces places;
    std::map<std::pair<QString, qint64>, int> counts;
    for (const Row& entry : entries)
        ++counts[{entry[LOTDEP.loteElabNr], places.of(entry[LOTDEP.ObjCod], entry[LOTDEP.loteObjPad])}];

    // A count is written whole, never added to what a kept row held, so that a rebuild run twice gives the
    // same counts. Each one is committed as it is written: a cancel keeps those written so far.
    for (const auto& [pair, count] : counts) {
        const auto& [product, object] = pair;
        if (!insertIfNew(
                PRODOBJE,
                {{PRODOBJE.ElabNro, product}, {PRODOBJE.ElabObj, object}, {PRODOBJE.UbiCant, count}}))
            update(PRODOBJE, {{PRODOBJE.UbiCant, count}},
                   PRODOBJE.ElabNro == product && PRODOBJE.ElabObj == object);
        commit();
        if (cancelRequested())
            return;
    }
}

} // namespace talmira
