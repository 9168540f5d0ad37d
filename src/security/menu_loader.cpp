/*
 * Builds the menus of a user from the options that the user has rights to, and tells whether the
 * user holds an option for a key. optionsHeldBy reads the rows, pcargamenus groups them by menu,
 * and itemsOf turns a group into nested items. pgetmenus reads once for a whole range of menus,
 * and pgetmenu is that range cut to one.
 */
#include "security/programs.h"

#include "database/query.h"
#include "database/tables/security.h"
#include "forms/messages.h"
#include "runtime/session/session.h"

#include <QRegularExpression>

#include <set>

namespace talmira {

namespace {

// The join leaves out options without a right for this user. The order matters to pcargamenus,
// which appends the rows as they come.
Query optionsHeldBy(int user)
{
    return from(OPCION)
        .join(RIGHTS, RIGHTS.MenuCod == OPCION.MenuCod && RIGHTS.MenuOpt == OPCION.MenuOpt)
        .where(RIGHTS.UsuaCod == user)
        .orderBy({OPCION.MenuCod, OPCION.MenuOpt});
}

std::optional<int> submenuOf(const QString& program)
{
    // Takes M or Z in either case, spaces if any, then one to four digits up to the end: "m 12"
    // gives 12. "M12345" gives nothing, so itemsOf treats it as a program to run.
    static const QRegularExpression reference("^[MZ] *([0-9]{1,4})$",
                                              QRegularExpression::CaseInsensitiveOption);
    const auto match = reference.match(program);
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

QString shortcutOf(const Row& option)
{
    static const QStringList modifiers = {"", "Ctrl+", "Alt+", "Shift+"};
    const QString key = option[OPCION.MenuOptKey].trimmed();
    // A modifier outside the list yields an empty prefix: key F5 with modifier 2 gives "Alt+F5",
    // with modifier 7 plain "F5". Without a key the modifier is ignored.
    return key.isEmpty() ? key : modifiers.value(option[OPCION.MenuOptMod]) + key;
}

/// `path` holds the menus above, so that one that contains itself ends there.
MenuItems itemsOf(int menu, const UserMenus& menus, std::set<int> path = {})
{
    MenuItems items;
    const auto options = menus.find(menu);
    // Each call has its own copy of path, so menu 5 may stand under two sibling options, while
    // menu 5 somewhere inside itself comes back empty.
    if (options == menus.end() || !path.insert(menu).second)
        return items;
    for (const Row& option : options->second) {
        const QString caption = option[OPCION.MenuOptNom];
        const QString program = option[OPCION.MenuOptPrg].trimmed();
        if (const auto submenu = submenuOf(program)) {
            MenuItems children = itemsOf(*submenu, menus, path);
            // all_of is also true for an empty list, so a submenu with no items, or with
            // separators alone, is dropped along with its caption.
            if (!std::ranges::all_of(children, &MenuItem::isSeparator))
                items.push_back({.caption = caption, .children = std::move(children)});
        } else if (!program.isEmpty()) {
            // The option's detail is what its event is handed, such as the template of a map's "Plantilla".
            items.push_back({.caption = caption,
                             .action = program,
                             .extra = option[OPCION.MenuOptHlp].trimmed(),
                             .shortcut = shortcutOf(option)});
        } else if (caption.isEmpty() || caption.startsWith(u'-')) {
            items.emplace_back();
        }
    }
    return items;
}

/// The menu programs and map events that each key stands for.
QStringList programsOfKey(const QString& key)
{
    // This key is met by either of two programs; any other takes the prefix, so "abc" looks for
    // "ID_abc".
    if (key == u"ordenes")
        return {"wordenes", "ID_CONSOLA"};
    return {"ID_" + key};
}

} // namespace

void pcargamenus(int user, UserMenus& menus)
{
    menus.clear();
    for (const Row& option : optionsHeldBy(user).all())
        menus[option[OPCION.MenuCod]].push_back(option);
}

void pgetmenus(int user, int first, int last, std::vector<MenuItems>& menus)
{
    UserMenus held;
    pcargamenus(user, held);
    menus.clear();
    // The list at index i belongs to menu first + i. Submenus outside the range still resolve,
    // because held has all of the user's menus.
    for (int menu = first; menu <= last; ++menu)
        menus.push_back(itemsOf(menu, held));
}

void pgetmenu(int menu, MenuItems& items)
{
    std::vector<MenuItems> menus;
    pgetmenus(currentUser(), menu, menu, menus);
    // A range of one code gives exactly one list, even when empty, so front() is valid.
    items = menus.front();
}

void ptieneopcion(int user, const QString& key, OnRefusal mode, bool& held)
{
    const QStringList wanted = programsOfKey(key);
    held = std::ranges::any_of(
        optionsHeldBy(user != 0 ? user : currentUser()).values(OPCION.MenuOptPrg),
        [&](const QString& program) { return wanted.contains(program.trimmed(), Qt::CaseInsensitive); });
    if (!held && mode == OnRefusal::Tell)
        warn("No tiene permiso para usar esta opción.");
}

} // namespace talmira
