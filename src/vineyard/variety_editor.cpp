#include "database/tables/vineyard.h"
#include "forms/transaction.h"
#include "ui/icon_list.h"
#include "vineyard/programs.h"

#include <utility>

namespace talmira {

void tvaried(int variety, Mode& mode)
{
    Transaction form(
        {.name = "TVaried", .title = "Variedades", .helpTopic = 40, .band = Band::Company, .picture = "uva"},
        VARIED);
    form.key("Variedad", VARIED.VariNro).helpTopic(327822).rule([&] {
        if (mode == Mode::Insert && form[VARIED.VariIcono].isEmpty())
            form.set(VARIED.VariIcono, "uva");
    });
    form.field("Código", VARIED.VariCod).helpTopic(327787);
    form.field({}, VARIED.VariColor)
        .choices({{"T", "Tinta"}, {"B", "Blanca"}})
        .byDefault("T")
        .beside()
        .rule([&] {
            refuseIf(!QString("TB").contains(form[VARIED.VariColor]), "Campo VariColor fuera del rango");
        });
    form.field("Nombre", VARIED.VariNom).helpTopic(327838);
    form.field("Icono", VARIED.VariIcono).byDefault("uva").prompt(wselicono).rule([&] {
        refuseIf(!existeIcono(form[VARIED.VariIcono]), "No existe el ícono indicado.");
    });
    // In insert mode the icon shows "uva" as the screen opens and again only once a free number has been
    // accepted: a number that is taken, a move and the next record after a save leave it blank.
    bool opened = false;
    form.onNew([&] {
        if (mode == Mode::Insert && std::exchange(opened, true))
            form.set(VARIED.VariIcono, "");
    });
    form.requireOnInsert(VARIED.VariNom, "Dejó el nombre de la variedad vacío");
    form.requireOnInsert(VARIED.VariNro, "No se puede dejar código en cero");
    form.refuseDeleteIfUsedBy(ALCAEXP.AlcAVariNr, "Cabezal ALC / AEXP");
    form.refuseDeleteIfUsedBy(CUAVAR.VariNro, "Bancal");

    form.chooseWith(wselvari);
    form.showMoveButtons();
    form.fixMode(mode);
    if (variety == 0 && mode != Mode::Delete) {
        form.freeKey();
    } else if (mode == Mode::Insert) {
        form.fixKey();
        form.newKey({variety});
        form.afterwards({.insert = Then::Close, .update = Then::Close});
    }
    if (mode == Mode::Display) {
        form.action(Actions::help).disabled();
        form.action(Actions::programName).disabled();
    }
    // After another station's work the typed values stay, in the same mode. After a lock let go with nothing
    // changed the next confirm writes them; after a change or a removal it reads the variety again, as
    // passing the number does, and asks "Descarta modificaciones (S/N)"; a number stored first is refused
    // by the number's own rule.
    form.onConflict({.locked = AfterConflict::TryAgain,
                     .changed = AfterConflict::AskToDiscard,
                     .removed = AfterConflict::AskToDiscard,
                     .keyTaken = AfterConflict::AskToDiscard});
    form.run(variety);
    mode = form.modeAtClosing();
}

} // namespace talmira
