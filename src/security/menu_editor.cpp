#include "database/tables/security.h"
#include "forms/list.h"
#include "forms/transaction.h"
#include "runtime/session/session.h"
#include "security/programs.h"

namespace talmira {

namespace {

/// What tells the new-menu editor from the editor of one given menu; the rest is one engine.
struct MenuEditorKind {
    ScreenInfo info;
    bool keyIsTyped;    ///< The user types, chooses and walks menu codes; otherwise the caller's code stays.
    bool withShortcuts; ///< The options' grid shows and edits each option's shortcut key and its modifier.
};

const std::vector<Choice> modifiers = {{0, "   "}, {1, "CTRL"}, {2, "ALT"}, {3, "SHIFT"}};

/// A submenu of type M, and an option that runs nothing, take no shortcut.
bool takesNoShortcut(const Grid& options)
{
    const QString program = options[OPCION.MenuOptPrg];
    return program.isEmpty() || program.startsWith('M', Qt::CaseInsensitive);
}

void declareHeader(Transaction& form, bool keyIsTyped)
{
    form.key("Código", DAXMEN.MenuCod);
    form.field("Descripción", DAXMEN.MenuNom);
    form.refuseDeleteIfUsedBy(OPCION.MenuCod, "Opciones");
    // "Nuevo menú" shows the menu as stored at once. "Modificar menú" keeps the typed description after
    // another station's lock, for the next confirm, and shows the menu as stored at once after its change
    // or removal, or after another station stored the menu of its code first: that code is the only one it
    // can ever store.
    form.onConflict(keyIsTyped ? AfterConflict::always(AfterConflict::ShowStored)
                               : AfterConflict::keepTypedShowStored());
    if (keyIsTyped) {
        form.opensOn(Opening::AtOrAfter);
        form.chooseWith(wselmenu);
        form.showMoveButtons();
        // Cleared for the next new menu, the header says what its code 0 is by then: menu 0 once stored.
        form.afterwards({.insert = Then::Clear, .update = Then::Stay, .erase = Then::ShowNext});
        form.clearReadsItsKey();
    } else {
        // Bound to the caller's menu: a code with no record yet is made by the first save.
        form.fixKey();
        form.movesReadItAgain(); // the editor of one menu walks no other
        form.afterwards({.insert = Then::Stay, .update = Then::Stay, .erase = Then::Stay});
    }
}

void declareOptions(Grid& options, bool withShortcuts)
{
    options.key(" Opción ", OPCION.MenuOpt);
    options.column(" Programa ", OPCION.MenuOptPrg);
    options.column(" Nombre ", OPCION.MenuOptNom);
    if (withShortcuts) {
        options.column(" Modificador ", OPCION.MenuOptMod).choices(modifiers).skippedWhen([&options] {
            return takesNoShortcut(options);
        });
        options.column(" Tecla ", OPCION.MenuOptKey).skippedWhen([&options] {
            return takesNoShortcut(options);
        });
    }
    options.column(" Detalle ", OPCION.MenuOptHlp);
    // A code whose options are stored without a menu row lists them at once: the first save makes the row.
    options.listRowsOfAnOwnerNotStored();
    // The option's picture is another editor's, and so are its key and modifier where they are not shown: a
    // change to them alone does not stop a save here, which keeps them as stored.
    if (withShortcuts)
        options.leaveAlone({OPCION.MenuBitmap});
    else
        options.leaveAlone({OPCION.MenuBitmap, OPCION.MenuOptKey, OPCION.MenuOptMod});
    // A refused save keeps the row's changes, for the user to correct or to drop by leaving the grid; after
    // another station's change, removal or option stored first the next save of the row shows them as stored.
    options.onConflict(AfterConflict::keepTypedReadAgain());
    options.refuseDeleteIfUsedBy({RIGHTS.MenuCod, RIGHTS.MenuOpt}, "Permisos");
    // What an option runs, it runs for everyone who holds it: only the supervisor sets it, from whichever
    // road the editor was opened. Anyone who may open the editor renames menus and options.
    options.beforeWrite([&options] {
        const QString program = options[OPCION.MenuOptPrg];
        refuseIf(currentUser() != administrator && program != options.asRead(OPCION.MenuOptPrg),
                 "Solo el supervisor puede cambiar el programa que ejecuta una opción.");
    });
    // The administrator holds every new option at once, granted with its insert; a new option is committed as
    // it is written, with all that the screen has pending, and written again with its grant should the link
    // take that commit with it.
    options.afterWrite([&options] {
        if (options.mode() == Mode::Insert)
            grantRight(options[OPCION.MenuCod], options[OPCION.MenuOpt], 1);
    });
    options.commitEachNewRow();
}

void editMenus(const MenuEditorKind& kind, int menu)
{
    Transaction form(kind.info, DAXMEN);
    declareHeader(form, kind.keyIsTyped);
    declareOptions(form.grid(OPCION), kind.withShortcuts);
    form.run(menu);
}

} // namespace

void tmenus2(int& menu)
{
    editMenus({.info = {.name = "TMenus2", .title = "Nuevo menú", .helpTopic = 29},
               .keyIsTyped = true,
               .withShortcuts = false},
              0);
    (void)menu;
}

void tmenus3(int& menu)
{
    editMenus({.info = {.name = "TMenus3", .title = "Modificar menú", .helpTopic = 30},
               .keyIsTyped = false,
               .withShortcuts = true},
              menu);
}

void wselmenu(int& menu)
{
    Picker picker({.name = "WSelMenu", .title = "Seleccionar Menú"}, DAXMEN);
    picker.filter("Código >=", atLeast(DAXMEN.MenuCod));
    picker.filter("Descripción ::", startsWith(DAXMEN.MenuNom));
    picker.column(" Código ", DAXMEN.MenuCod);
    picker.column(" Descripción ", DAXMEN.MenuNom);
    picker.disabledAddAction("Ingresar Datos", Reload::FromTop);
    picker.choose(DAXMEN.MenuCod, menu);
}

} // namespace talmira
