/*
 * Edits a leg's shape, held as the number of locations on each level with the floor first, and
 * copies one leg's shape to several new ones. The shape is read from the stored location objects
 * rather than from the leg's row. A confirm creates a new leg, or locks the stored one, compares
 * its shape with the one shown, and rebuilds it.
 */
#include "cellar/objects.h"
#include "database/tables/orders.h"
#include "forms/dialog.h"
#include "runtime/sql/rows_as_seen.h"

namespace talmira {

namespace {

/// The locations on each level, from the floor up.
std::vector<int> levelsOf(qint64 leg)
{
    objectOfKind(leg, u"P", "una pierna");
    std::vector<int> levels;
    for (const qint64 location :
         from(OBJETOS).where(liesIn(OBJETOS.ObjCod, leg) && OBJETOS.objTipo == "U").values(OBJETOS.ObjCod)) {
        // Locations can arrive in any order, so the list grows to the highest level met and never
        // shrinks. Locations on levels 2, 1 and 1 give {2, 1}.
        levels.resize(std::max<size_t>(levels.size(), mapcode::levelNumber(location)));
        ++levels.at(mapcode::levelNumber(location) - 1);
    }
    return levels;
}

/// Builds the leg anew under the same codes, so that its vessels stay where they are.
void reshape(qint64 leg, const std::vector<int>& levels)
{
    // The row is read before the removal because createLeg writes a default position, size and
    // text. Updating with it afterwards gives the leg its stored values back.
    const Row stored = objectOfKind(leg, u"P", "una pierna");
    removeWhere(OBJETOS, liesIn(OBJETOS.ObjCod, leg));
    createLeg({.winery = stored[OBJETOS.objPadre], .number = mapcode::legNumber(leg), .levels = levels});
    update(OBJETOS, stored);

    const Alias<MapObjects> place("lugar");
    // Meant to run after the rebuild: a code is gone when it lies in the leg but no longer has an
    // object. If a level shrinks from 10 to 9 locations, the tenth one's code is gone, and a
    // vessel or work order still pointing at it causes a refusal.
    const auto isGone = [&](const Expression<qint64>& code) {
        return liesIn(code, leg) && !exists(from(place).where(place.ObjCod == code));
    };
    refuseIf(from(OBJETOS).where(isGone(OBJETOS.objPadre)).exists(),
             "Las ubicaciones que se quitarían tienen vasijas.");
    refuseIf(from(TOBJETOS).where(isGone(TOBJETOS.ObjCod)).exists(),
             "Las ubicaciones que se quitarían figuran en órdenes de trabajo.");
}

} // namespace

void wpiernas(qint64 leg, qint64 winery)
{
    // A new leg starts with 3 levels, 10 floor locations and the stepped box ticked, since 9 is
    // less than 10.
    std::vector<int> stored = leg != 0 ? levelsOf(leg) : std::vector{10, 9, 8};
    const Variable<int> number(digits(3).blankWhenZero()), height(digits(1)), length(digits(3));
    const Variable<QString> stepped(chars(1));

    Dialog dialog({.name = "WPiernas", .title = leg != 0 ? "Pierna" : "Nueva pierna", .picture = "modifica"});
    dialog.field("Número", number)
        .byDefault(mapcode::legNumber(leg))
        .readOnly(leg != 0)
        .suffix(leg != 0 ? "" : "en blanco: el primero libre");
    dialog.field("Niveles", height)
        .byDefault(stored.size())
        .within(1, 9, "Una pierna tiene de 1 a 9 niveles.");
    dialog.field("Ubicaciones en el suelo", length)
        .byDefault(stored.empty() ? 0 : stored.front())
        .required("Indique cuántas ubicaciones tiene.");
    dialog.field("Cada nivel tiene una ubicación menos", stepped)
        .checkBox()
        .byDefault(stored.size() > 1 && stored[1] < stored[0] ? "S" : "N");
    const auto show = [&](const std::vector<int>& levels) {
        dialog.set(height, int(levels.size()));
        dialog.set(length, levels.empty() ? 0 : levels.front());
        dialog.set(stepped, QString(levels.size() > 1 && levels[1] < levels[0] ? "S" : "N"));
    };
    dialog.onConfirm([&] {
        std::vector<int> levels;
        // Length 10 and height 3 give 10, 9, 8 when stepped and 10, 10, 10 otherwise. Length 2
        // with height 3 would reach 0 on the top level, which checkShape in createLeg refuses.
        for (int level = 0; level < dialog[height]; ++level)
            levels.push_back(dialog[length] - (dialog[stepped] == u"S" ? level : 0));
        bool removed = false;
        book([&] {
            if (leg == 0) {
                createLeg({.winery = winery, .number = dialog[number], .levels = levels});
                return;
            }
            // Built again only over the shape that the dialog showed. After another station's change the
            // stored shape takes the typed one's place, with the message, and the next confirm builds what is
            // shown.
            if (!findForUpdate(OBJETOS, {leg})) {
                // Only noted here; the warning and the closing wait until the booking has ended.
                removed = true;
                return;
            }
            if (const std::vector<int> now = levelsOf(leg); now != stored) {
                show(stored = now);
                refuse(changedElsewhere(OBJETOS));
            }
            reshape(leg, levels);
        });
        if (removed) {
            warn("No se guardó el cambio: otro usuario eliminó la pierna.");
            dialog.close();
        }
    });
    dialog.run();
}

void wcrearnpiernas(qint64 winery, qint64 modelLeg)
{
    // The model is read once, so all copies share one shape. No number is passed on, which leaves
    // createLeg to find a free one for each.
    const std::vector<int> levels = levelsOf(modelLeg);
    askHowManyCopies({.name = "WCrearNPiernas", .title = "Crear varias piernas"}, modelLeg, [&](int count) {
        for (int made = 0; made < count; ++made)
            createLeg({.winery = winery, .levels = levels});
    });
}

} // namespace talmira
