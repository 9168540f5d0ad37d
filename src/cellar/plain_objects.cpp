#include "cellar/objects.h"
#include "forms/dialog.h"
#include "forms/rules/level.h"
#include "runtime/sql/rows_as_seen.h"

// Presses, groups, labels and permanent sets: objects that are nothing but their row of OBJETOS.

namespace talmira {

namespace {

/// `kinds` are those that an existing object may have; `what` names it in a sentence ("el grupo").
void editText(ScreenInfo info, const QString& label, qint64 object, QStringView kinds, qint64 parent,
              QChar newKind, const QString& what = {})
{
    QString stored = object != 0 ? objectOfKind(object, kinds, "de este tipo")[OBJETOS.objDesV] : QString();
    info.picture = "modifica";
    Dialog dialog(std::move(info));
    dialog.field(label, OBJETOS.objDesV).byDefault(stored).required("No puede quedar en blanco.");
    dialog.onConfirm([&] {
        bool removed = false;
        book([&] {
            if (object == 0) {
                createMapObject(newKind, parent, dialog[OBJETOS.objDesV]);
                return;
            }
            // Written only over the text that the dialog showed. After another station's change the stored
            // text takes the typed one's place, with the message, and the next confirm writes what is shown.
            if (const auto conflict =
                    changedSinceShown(OBJETOS, {object}, Row().setValue(OBJETOS.objDesV, stored))) {
                const auto now = find(OBJETOS, {object});
                removed = !now;
                if (removed)
                    return;
                dialog.set(OBJETOS.objDesV, stored = (*now)[OBJETOS.objDesV]);
                refuse(*conflict);
            }
            update(OBJETOS, {{OBJETOS.objDesV, dialog[OBJETOS.objDesV]}}, OBJETOS.ObjCod == object);
        });
        // Nothing is left to write the text on: the dialog says so once and closes.
        if (removed) {
            warn(QString("No se guardó el cambio: otro usuario eliminó %1.").arg(what));
            dialog.close();
        }
    });
    dialog.run();
}

/// What a removal of an object depends on: read before its booking, which may wait for another station.
RowsAsSeen objectAsSeen(qint64 object)
{
    return RowsAsSeen({{OBJETOS, OBJETOS.ObjCod == object}});
}

/// Removes the object as the user saw it: one that another station changed meanwhile stays, with the message.
void removeObject(const RowsAsSeen& asSeen, qint64 object, QStringView kinds, const QString& what)
{
    if (const auto changed = asSeen.lockUnchanged([&] { findForUpdate(OBJETOS, {object}); }))
        throw CellarRefusal(ErrorCode::ChangedElsewhere, *changed);
    objectOfKind(object, kinds, what);
    removeWhere(OBJETOS, OBJETOS.ObjCod == object);
}

/// A set keeps its first and last location, as level × 1000 + position, in objX and objY.
Query setsOverlapping(qint64 first, qint64 last)
{
    const qint64 leg = mapcode::legOf(first);
    return from(OBJETOS).where(OBJETOS.objPadre == leg && OBJETOS.objTipo == "C" && OBJETOS.objX <= last - leg
                               && OBJETOS.objY >= first - leg);
}

} // namespace

void wprensas(qint64 winery)
{
    editText({.name = "WPrensas", .title = "Nueva prensa"}, "Nombre", 0, u"R", winery, u'R');
}

void wgrupos(qint64 group, qint64 parent)
{
    editText({.name = "WGrupos", .title = "Grupo"}, "Nombre", group, u"G", parent, u'G', "el grupo");
}

void wetiquetas(qint64 label, qint64 parent, QChar kind)
{
    editText({.name = "WEtiquetas", .title = "Etiqueta"}, "Texto", label, u"TH", parent,
             kind == u'H' ? u'H' : u'T', "la etiqueta");
}

void pborraetiqueta(qint64 label)
{
    const RowsAsSeen asSeen = objectAsSeen(label);
    book([&] { removeObject(asSeen, label, u"TH", "una etiqueta"); });
}

void pborragrupo(qint64 group, int& error)
{
    const RowsAsSeen asSeen = objectAsSeen(group);
    error =
        bookOrRecord("PBorraGrupo", "Borra un grupo", [&] { removeObject(asSeen, group, u"G", "un grupo"); });
}

void pgetpermanente(qint64 location, qint64& set)
{
    set = setsOverlapping(location, location).value(OBJETOS.ObjCod);
}

void pcrearpermanente(qint64 firstLocation, qint64 lastLocation, qint64& set)
{
    const qint64 first = std::min(firstLocation, lastLocation);
    const qint64 last = std::max(firstLocation, lastLocation);
    const qint64 leg = mapcode::legOf(first);
    const int error = bookOrRecord("PCrearPermanente", "Crea un conjunto permanente", [&] {
        objectOfKind(first, u"U", "una ubicación");
        objectOfKind(last, u"U", "una ubicación");
        if (mapcode::legOf(last) != leg)
            throw CellarRefusal(ErrorCode::WrongPlace, "Las dos ubicaciones deben ser de la misma pierna.");
        if (setsOverlapping(first, last).exists())
            throw CellarRefusal(ErrorCode::WrongPlace,
                                "Alguna de las ubicaciones ya está en un conjunto permanente.");
        set = createMapObject(u'C', leg, {}, QRect(int(first - leg), int(last - leg), 1, 1));
    });
    if (error != 0)
        set = 0;
}

void pborrapermanente(qint64 set, int& error)
{
    const RowsAsSeen asSeen = objectAsSeen(set);
    error = bookOrRecord("PBorraPermanente", "Borra un conjunto permanente",
                         [&] { removeObject(asSeen, set, u"C", "un conjunto permanente"); });
}

} // namespace talmira
