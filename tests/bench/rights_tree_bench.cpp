#include "bench/opening.h"
#include "database/tables/security.h"
#include "forms/widgets/tree_view.h"
#include "security/programs.h"
#include "support/screen_fixture.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

namespace talmira {

namespace {

constexpr int menus = 40;
constexpr int options = 30;
constexpr int users = 50;

/// Menus of `options` options each, in place of the seed's. The main menu opens menus 2 to 31, and menu 2
/// opens the other nine; every other option runs a program. Every user holds every option.
void addMenus()
{
    removeWhere(OPCION, {});
    removeWhere(RIGHTS, {});
    removeWhere(DAXMEN, {});
    insertSeries(menus, "INSERT INTO DAXMEN (MenuCod, MenuNom) SELECT n, 'MENU ' || n FROM series");
    insertSeries(menus * options,
                 QString("INSERT INTO OPCION (MenuCod, MenuOpt, MenuOptNom, MenuOptPrg, MenuOptHlp) SELECT "
                         "(n - 1) / %1 + 1, (n - 1) % %1 + 1, 'OPCION ' || n, CASE WHEN n < %2 THEN 'M' || "
                         "(n + 1) ELSE 'wprograma' || n END, 'Lo que hace la opción ' || n FROM series")
                     .arg(options)
                     .arg(menus));
    insertSeries(users - 1, "INSERT INTO USUARI (UsuaCod, UsuaNom) SELECT n + 1, 'USUARIO' || n FROM series");
    insertSeries(users * menus * options,
                 QString("INSERT INTO RIGHTS (MenuCod, MenuOpt, UsuaCod) SELECT (n - 1) / %1 % %2 + 1, "
                         "(n - 1) % %1 + 1, (n - 1) / %3 + 1 FROM series")
                     .arg(options)
                     .arg(menus)
                     .arg(menus * options));
}

/// The main menu and the menus that it opens: all the screen shows of them, or can show at a click.
constexpr int nodesLoaded = 1 + options + options * options;

class RightsTree : public OpeningBench<SeededTest> {
protected:
    RightsTree() { addMenus(); }

    double openTree()
    {
        return timeOpening(
            [] {
                int everyone = 0;
                wpermisos(everyone);
            },
            [](ScreenDriver& screen) {
                EXPECT_EQ(std::ssize(screen.window().findChild<TreeView*>()->nodes()), nodesLoaded);
            });
    }

    /// Every option read at once, for a bare program cannot tell which menus the main menu's options open
    /// before it has read them; the tree then holds the same nodes as the screen's.
    enum class OneStatementPerMenu { No, Yes };

    /// With `Yes`, the options of the main menu and of each menu that it opens are read with a statement of
    /// their own, as the screen must.
    double openBareTree(OneStatementPerMenu perMenu = OneStatementPerMenu::No) const
    {
        Query options = from(OPCION)
                            .select({OPCION.MenuCod, OPCION.MenuOptNom, OPCION.MenuOptPrg})
                            .orderBy({OPCION.MenuCod, OPCION.MenuOpt});
        const Statement statement = Query(options).statement(database().dialect());
        std::optional<QTreeWidget> tree;
        int nodes = 0;
        const double taken = bareMillisecondsOf([&] {
            struct Option {
                QString name, program;
            };
            std::map<int, std::vector<Option>> menuOptions;
            const auto read = [&](const Statement& from) {
                for (QSqlQuery query = bareQuery(from, true); query.next();)
                    menuOptions[query.value(0).toInt()].push_back(
                        {query.value(1).toString().trimmed(), query.value(2).toString().trimmed()});
            };
            if (perMenu == OneStatementPerMenu::No)
                read(statement);
            else {
                read(Query(options).where(OPCION.MenuCod == 1).statement(database().dialect()));
                for (const Option& option : std::vector(menuOptions[1])) {
                    if (option.program.startsWith('M'))
                        read(Query(options)
                                 .where(OPCION.MenuCod == option.program.mid(1).toInt())
                                 .statement(database().dialect()));
                }
            }
            const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
            const QIcon program = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
            const auto iconOf = [&](const Option& option) {
                return option.program.startsWith('M') ? folder : program;
            };

            tree.emplace().setHeaderHidden(true);
            auto* root = new QTreeWidgetItem(&*tree, {"Menú Principal"});
            root->setIcon(0, folder);
            ++nodes;
            for (const Option& option : menuOptions[1]) {
                auto* item = new QTreeWidgetItem(root, {option.name});
                item->setIcon(0, iconOf(option));
                ++nodes;
                if (!option.program.startsWith('M'))
                    continue;
                for (const Option& below : menuOptions[option.program.mid(1).toInt()]) {
                    auto* child = new QTreeWidgetItem(item, {below.name + " (" + below.program + ")"});
                    child->setIcon(0, iconOf(below));
                    ++nodes;
                }
            }
            root->setExpanded(true);
            showBare(*tree, windowSize());
        });
        EXPECT_EQ(nodes, nodesLoaded);
        return taken;
    }
};

TEST_F(RightsTree, Opens)
{
    measure({.name = "tree_open",
             .limit = 1.5,
             .work = [&] { return openTree(); },
             .floor = [&] { return openBareTree(); },
             .outOfReach = "the main menu and each of its submenus are read with a statement of their own",
             .floorUnderRule = [&] { return openBareTree(OneStatementPerMenu::Yes); }});
}

} // namespace

} // namespace talmira
