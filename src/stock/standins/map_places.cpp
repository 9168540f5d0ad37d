/*
 * Answers questions about the map of objects in OBJETOS: whether an object is a location, and
 * which leg holds it, found by climbing from parent to parent.
 */
#include "database/query.h"
#include "database/tables/cellar.h"
#include "stock/programs.h"

#include <QSet>

namespace talmira {

void pesubicacion(qint64 object, QString& isLocation)
{
    isLocation = from(OBJETOS).where(OBJETOS.ObjCod == object).value(OBJETOS.objTipo) == u"U" ? "S" : "N";
}

void pgetpierna(qint64 location, qint64& leg)
{
    // A damaged map may hold a cycle of parents; each object is climbed once.
    QSet<qint64> climbed;
    // The climb also ends at a parent of 0 or less, the top of the map.
    for (qint64 object = location; object > 0 && !climbed.contains(object);) {
        climbed.insert(object);
        const auto row =
            from(OBJETOS).select({OBJETOS.objTipo, OBJETOS.objPadre}).where(OBJETOS.ObjCod == object).first();
        if (!row)
            break;
        // Tested before moving to the parent, so an object that is itself a leg gives itself.
        if ((*row)[OBJETOS.objTipo] == u"P") {
            leg = object;
            return;
        }
        object = (*row)[OBJETOS.objPadre];
    }
    // Gives the starting object, not the last one climbed: if 40 has parent 12, 12 has parent 0
    // and neither is a leg, the result is 40.
    leg = location;
}

} // namespace talmira
