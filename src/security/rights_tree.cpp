#include "database/connection.h"
#include "database/query.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"
#include "security/holder_lists.h"
#include "security/programs.h"

#include <QRegularExpression>

namespace talmira {

namespace {

constexpr int mainMenu = 1;

/// What a node of the rights tree stands for: an option of a menu, or the root, which stands for the main
/// menu as option 0 of menu 0.
struct MenuNode {
    QChar kind; ///< R the root, M and Z a submenu, W a program, S a separator.
    int menu = 0;
    int option = 0;
    int submenu = 0; ///< The menu that an R, M or Z node opens.
    QString help;
    std::vector<int> above; ///< The menus that the nodes above it open.

    /// A menu that holds itself, or one above it, is not opened again below itself.
    bool repeats() const { return opensAMenu() && std::ranges::count(above, submenu) > 0; }
    bool opensAMenu() const { return kind == 'R' || kind == 'M' || kind == 'Z'; }
    /// What a drag from it carries.
    QString key() const { return opensAMenu() ? kind + QString::number(submenu) : QString(); }
};

bool refersToASubmenu(const QString& program)
{
    return program.startsWith('M', Qt::CaseInsensitive) || program.startsWith('Z', Qt::CaseInsensitive);
}

/// The number after the letter, blanks before it skipped; 0 without digits.
int submenuOf(const QString& program)
{
    static const QRegularExpression digits("^ *([0-9]+)");
    return digits.match(program.mid(1)).captured(1).left(4).toInt();
}

/// A menu's key carried by a drag: a menu node's, and nothing else.
std::optional<int> menuCarried(const QString& text)
{
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    static const QRegularExpression key("^[RMZ]([0-9]{1,4})$");
    const auto match = lines.size() == 1 ? key.match(lines.front().trimmed()) : QRegularExpressionMatch();
    return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
}

using RightsTree = Tree<MenuNode>;

RightsTree::Node nodeOf(const Row& option, const MenuNode& parent)
{
    const bool onTheMainMenu = parent.kind == 'R';
    const QString program = option[OPCION.MenuOptPrg];
    const QString name = option[OPCION.MenuOptNom].trimmed();
    MenuNode node{.kind = 'W',
                  .menu = option[OPCION.MenuCod],
                  .option = option[OPCION.MenuOpt],
                  .help = option[OPCION.MenuOptHlp],
                  .above = parent.above};
    node.above.push_back(parent.submenu);
    QString icon = "work";
    if (!onTheMainMenu && program.trimmed().isEmpty() && name.startsWith('-')) {
        node.kind = 'S';
        icon = "separador";
    } else if (refersToASubmenu(program)) {
        node.kind = program.at(0).toUpper();
        node.submenu = submenuOf(program);
        icon = node.kind == 'M' ? "folder" : "task";
    }
    QString text = onTheMainMenu ? name : QString("%1 (%2)").arg(name, program.trimmed());
    if (node.kind == 'S')
        text.clear();
    return {node, {.text = text, .icon = icon, .key = node.key()}};
}

std::vector<RightsTree::Node> childrenOf(const MenuNode* parent)
{
    if (!parent) {
        const MenuNode root{.kind = 'R', .submenu = mainMenu, .help = "Menú Principal"};
        return {{root, {.text = "Menú Principal", .icon = "abrir", .key = root.key(), .opened = true}}};
    }
    std::vector<RightsTree::Node> children;
    if (!parent->opensAMenu() || parent->repeats())
        return children;
    const auto options =
        from(OPCION)
            .select({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg, OPCION.MenuOptHlp})
            .where(OPCION.MenuCod == parent->submenu)
            .orderBy({OPCION.MenuCod, OPCION.MenuOpt})
            .all();
    for (const Row& option : options)
        children.push_back(nodeOf(option, *parent));
    return children;
}

/// Takes the option from the user and, if the user agrees, the options of the menu that it opens too: one
/// level down, whether the user holds them or not.
void revoke(const MenuNode& node, int user)
{
    const auto program = from(OPCION)
                             .where(OPCION.MenuCod == node.menu && OPCION.MenuOpt == node.option)
                             .value(OPCION.MenuOptPrg);
    pdlright(node.menu, node.option, user);
    if (!refersToASubmenu(program)
        || !ask("Se ha quitado un Menú de Opciones\nQuitar todas las opciones subordinadas?", "Dax",
                Answer::Yes))
        return;
    const int child = submenuOf(program);
    for (const int option :
         from(OPCION).where(OPCION.MenuCod == child).orderBy({OPCION.MenuOpt}).values(OPCION.MenuOpt))
        pdlright(child, option, user);
}

void refuseUnlessTheSupervisor()
{
    refuseIf(currentUser() != administrator, "Solo el supervisor puede modificar los menúes desde aquí");
}

} // namespace

void wpermisos(int& user)
{
    RightsTree tree({.name = "WPermisos",
                     .title = "Permisos y preferencias de usuarios",
                     .helpTopic = 262667,
                     .band = Band::Company},
                    childrenOf);
    HolderLists lists(tree, user,
                      {.holders = "Permitido/Si",
                       .others = "Denegado/No",
                       .onlyTheAdministrator = "Solo el administrador puede otorgar/quitar permisos"});
    tree.statusWith([](const MenuNode& node) {
        return node.repeats()
                   ? QString("Menú %1: ya se muestra más arriba, y sus opciones no se repiten aquí.")
                         .arg(node.submenu)
                   : node.help;
    });
    tree.onSelect([&lists](const MenuNode& node) {
        lists.show(
            from(RIGHTS).where(RIGHTS.MenuCod == node.menu && RIGHTS.MenuOpt == node.option), RIGHTS.UsuaCod,
            [node](int user) { pnwright(node.menu, node.option, user); },
            [node](int user) { revoke(node, user); });
    });
    tree.action(Actions::confirm).entry("Confirmar");
    tree.action("modificar menú").entry("modificar menú").key("F8").does([&tree] {
        refuseUnlessTheSupervisor();
        const MenuNode* node = tree.selection();
        if (!node || !node->opensAMenu() || node->submenu == 0)
            return;
        int menu = node->submenu;
        tmenus3(menu);
    });
    tree.dragKeys();
    tree.onDrop([&tree](const MenuNode* target, const QString& text) {
        refuseUnlessTheSupervisor();
        const auto source = menuCarried(text);
        // A menu copied onto itself would be emptied before it is read.
        if (!target || !target->opensAMenu() || !source || *source == target->submenu)
            return;
        if (!ask("¿Está seguro que desea sobreescribir el menú seleccionado?", tree.info().title))
            return;
        if (const auto changed = pcopiarmenu(*source, target->submenu)) {
            rollback();
            tree.rebuildInPlace();
            refuse(*changed);
        }
        commit();
    });
    tree.offerIdleMoves();
    tree.run();
}

} // namespace talmira
