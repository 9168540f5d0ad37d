/*
 * Drives a tree screen by emitted signals, mouse events, keys and menu choices, and checks what it
 * then shows and which handlers ran. The tests that call show share one tree of menus and hand it
 * a function that sets the tree up before it runs; two others build trees of their own. The view
 * knows a node by its number and the handlers know it by its data, so the tests look numbers up by
 * text. Handlers write into lists declared ahead of the screen, which therefore outlive it.
 */
#include "forms/tree.h"
#include "forms/widgets/tree_view.h"
#include "support/screen_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace talmira {

namespace {

/// Menus that hold menus, one of them itself.
const std::map<QString, QStringList> menus = {
    {"", {"ARCHIVO", "VER"}}, {"ARCHIVO", {"ABRIR", "VER"}}, {"VER", {"ZOOM", "VER"}}, {"ZOOM", {}}};

// A menu's name in capitals is the node's data and key, and in small letters its text. An
// expectation thus tells where a string came from: "VER" is data or key, "ver" is what the view
// shows.
class Trees : public ScreenTest {
protected:
    // The tree is a local of the function that the screen runs, so a handler set in adapt may hold
    // it by reference for as long as run has not returned.
    ScreenDriver show(const std::function<void(Tree<QString>&)>& adapt = [](auto&) {})
    {
        // The function adapt is captured by copy: the default argument is a temporary that ends
        // with the statement calling show, while the screen may still need it.
        return open([=, this] {
            Tree<QString> tree({.name = "WMenus", .title = "Menús"}, [this](const QString* menu) {
                // The tree asks for its roots with a null pointer, so the pointer is tested before
                // it is read.
                const QString parent = menu ? *menu : QString();
                asked << parent;
                std::vector<Tree<QString>::Node> children;
                // ABRIR is a child of ARCHIVO but has no entry of its own, and at would throw for
                // it; contains turns that into no children.
                for (const QString& child : menus.contains(parent) ? menus.at(parent) : QStringList())
                    children.push_back({child, {.text = child.toLower(), .icon = "menu", .key = child}});
                return children;
            });
            adapt(tree);
            tree.run();
        });
    }

    // The window must hold a tree view, as the pointer is not tested. Where there are several,
    // this gives just one of them.
    static TreeView& treeOf(const ScreenDriver& screen) { return *screen.window().findChild<TreeView*>(); }
    // The first node with this text whose number is greater than from, or 0 when there is none.
    // Several nodes read "ver", so passing the number of one of them finds a later one.
    static int nodeOf(const ScreenDriver& screen, const QString& text, int from = 0)
    {
        for (const int node : treeOf(screen).nodes()) {
            if (node > from && treeOf(screen).getnodetext(node) == text)
                return node;
        }
        return 0;
    }

    // The parents whose children were asked for, in order and with repeats, so that a second
    // reading of the same node would show.
    QStringList asked;
};

} // namespace

TEST_F(Trees, NodesAreReadOneLevelAheadAndDataThatHoldsItselfEnds)
{
    auto screen = show();
    // The roots and their children, so that each root shows whether it opens.
    EXPECT_EQ(asked, QStringList({"", "ARCHIVO", "VER"}));
    // Two roots with two children each: 2 + 2 + 2 = 6.
    EXPECT_EQ(treeOf(screen).listcount(), 6);

    const int view = nodeOf(screen, "ver");
    // The children of "ver" are there already, so opening it asks for theirs, to show which of
    // them open in turn.
    treeOf(screen).expand(view);
    EXPECT_EQ(asked.mid(3), QStringList({"ZOOM"})); // the "ver" inside "ver" is not asked for
    treeOf(screen).collapse(view);
    // Opening it a second time asks for nothing: the count stays at the three first questions and
    // ZOOM.
    treeOf(screen).expand(view);
    EXPECT_EQ(asked.size(), 4);
    const int inner = nodeOf(screen, "ver", view);
    EXPECT_EQ(treeOf(screen).children(inner), 0);
}

TEST_F(Trees, MarksTheSelectionAndItsDescriptionGoToTheScreen)
{
    QStringList done;
    auto screen = show([&](Tree<QString>& tree) {
        tree.allowMarks();
        tree.describeWith([](const QString& menu) { return "Menú " + menu; });
        tree.onRightClick([&](const QString& menu) { done << "menú de " + menu; });
        tree.onSelect([&](const QString& menu) { done << "elige " + menu; });
        tree.statusWith([](const QString& menu) { return "Opciones de " + menu.toLower(); });
        tree.onDoubleClick([&](const QString& menu) { done << "abrir " + menu; });
        tree.action("marcados", [&] {
            for (const QString& menu : tree.marked())
                done << menu;
            if (const QString* chosen = tree.selection())
                done << "elegido " + *chosen;
        });
    });
    const auto pane = [&] { return screen.window().findChild<QPlainTextEdit*>()->toPlainText(); };
    // The first root is described before anything is chosen, and without a call to onSelect: the
    // list expected at the end has no "elige ARCHIVO".
    EXPECT_EQ(pane(), "Menú ARCHIVO");

    TreeView& tree = treeOf(screen);
    tree.check(nodeOf(screen, "ver"), true);
    tree.check(nodeOf(screen, "abrir"), true);
    // The node is made current first, because the click emitted next takes its number from
    // selected.
    tree.setCurrentItem(tree.node(nodeOf(screen, "abrir")));
    emit tree.nodeclick(tree.selected());
    EXPECT_EQ(pane(), "Menú ABRIR");
    EXPECT_EQ(screen.status(), "Opciones de abrir");
    // These two signals name their own nodes and leave the selection alone: the action run after
    // them still finds ABRIR chosen.
    screen.run([&] { emit tree.noderightclick(nodeOf(screen, "ver")); });
    screen.run([&] { emit tree.nodedblclick(nodeOf(screen, "archivo")); });
    screen.menu({"Acciones", "marcados"});
    // The marks and the selection are apart: VER is marked without being chosen, while ABRIR is
    // both and so comes twice.
    EXPECT_EQ(done,
              QStringList({"elige ABRIR", "menú de VER", "abrir ARCHIVO", "VER", "ABRIR", "elegido ABRIR"}));
}

// What the status bar says of a node, and the menu that a node offers, may be refused: the refusal is told
// and ends there, and the tree goes on.
TEST_F(Trees, ARefusalOfTheStatusOrOfTheMenuAtThePointerIsToldAndTheTreeGoesOn)
{
    QStringList done;
    auto screen = show([&](Tree<QString>& tree) {
        tree.statusWith([](const QString& menu) -> QString {
            refuseIf(menu == "ABRIR", "No se puede leer el menú ABRIR.");
            return "Opciones de " + menu.toLower();
        });
        tree.onSelect([&](const QString& menu) { done << "elige " + menu; });
        // The action has to exist under this name, since the menu at the pointer lists actions by
        // name.
        tree.action("editar", [] {}).entry("Editar");
        tree.offerOnRightClick([](const QString& menu) -> QStringList {
            refuseIf(menu == "VER", "No se puede leer el menú VER.");
            return {"editar"};
        });
    });
    TreeView& tree = treeOf(screen);
    // Only the status is refused here. The selection still reaches onSelect, which is why "elige
    // ABRIR" is expected below.
    screen.run([&] { emit tree.nodeclick(nodeOf(screen, "abrir")); });
    screen.expectMessage("No se puede leer el menú ABRIR.");
    screen.run([&] { emit tree.noderightclick(nodeOf(screen, "ver")); });
    screen.expectMessage("No se puede leer el menú VER.");
    // The list of entries was never returned, so no menu may be left open.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    screen.run([&] { emit tree.nodeclick(nodeOf(screen, "archivo")); });
    EXPECT_EQ(screen.status(), "Opciones de archivo");
    EXPECT_EQ(done, QStringList({"elige ABRIR", "elige ARCHIVO"}));
}

// F5 builds the tree as it opened; a screen that changed what it shows builds it again where the user was.
TEST_F(Trees, ARefreshStartsAfreshAndARebuildInPlaceKeepsWhatWasOpenedAndChosen)
{
    auto screen = show([](Tree<QString>& tree) {
        tree.describeWith([](const QString& menu) { return "Menú " + menu; });
        // This action stands for a screen that has changed its data and builds its tree again by
        // itself.
        tree.action("rehacer", [&tree] { tree.rebuildInPlace(); });
    });
    TreeView& tree = treeOf(screen);
    const auto pane = [&] { return screen.window().findChild<QPlainTextEdit*>()->toPlainText(); };
    // Opens "ver" and chooses "zoom" within it, which gives the rebuild both an opened node and a
    // selection below the roots to keep.
    const auto chooseZoom = [&] {
        tree.expand(nodeOf(screen, "ver"));
        const int zoom = nodeOf(screen, "zoom");
        tree.setCurrentItem(tree.node(zoom));
        emit tree.nodeclick(zoom);
        EXPECT_EQ(pane(), "Menú ZOOM");
    };

    chooseZoom();
    screen.menu({"Acciones", "rehacer"});
    // Nodes are looked up by text again after the rebuild, not by the numbers they had before.
    EXPECT_TRUE(tree.node(nodeOf(screen, "ver"))->isExpanded());
    EXPECT_FALSE(tree.node(nodeOf(screen, "archivo"))->isExpanded());
    EXPECT_EQ(tree.getnodetext(tree.selected()), "zoom");
    EXPECT_EQ(pane(), "Menú ZOOM");

    screen.press("F5");
    EXPECT_FALSE(tree.node(nodeOf(screen, "ver"))->isExpanded());
    // After F5 no node is selected, yet the pane describes the first root, as when the screen
    // opened.
    EXPECT_EQ(tree.selected(), 0);
    EXPECT_EQ(pane(), "Menú ARCHIVO");
}

// Siblings that share a key, or have none, cannot be told apart: the node chosen is not taken for another.
TEST_F(Trees, ARebuildInPlaceChoosesNoNodeThatItCannotTellFromItsSiblings)
{
    // One pass without keys and one where the three roots share a key. Their data and texts differ
    // in both, and that must not be enough to choose a node again.
    for (const QString& shared : {QString(), QString("MENU")}) {
        auto screen = open([&] {
            Tree<QString> tree({.name = "WMenus", .title = "Menús"}, [&](const QString* menu) {
                std::vector<Tree<QString>::Node> children;
                if (!menu) {
                    for (const char* child : {"ARCHIVO", "VER", "AYUDA"})
                        children.push_back(
                            {child, {.text = QString(child).toLower(), .icon = "menu", .key = shared}});
                }
                return children;
            });
            tree.describeWith([](const QString& menu) { return "Menú " + menu; });
            // Gives the pane its text for when no node is chosen, so that the check below can tell
            // this from a description of the first root.
            tree.describeNoneWith([] { return "Ningún menú"; });
            tree.action("rehacer", [&tree] { tree.rebuildInPlace(); });
            tree.run();
        });
        TreeView& tree = treeOf(screen);
        const int view = nodeOf(screen, "ver");
        tree.setCurrentItem(tree.node(view));
        emit tree.nodeclick(view);
        screen.menu({"Acciones", "rehacer"});
        EXPECT_EQ(tree.selected(), 0) << shared.toStdString();
        EXPECT_EQ(screen.window().findChild<QPlainTextEdit*>()->toPlainText(), "Ningún menú");
        // Closes this pass's screen before the next pass opens its own.
        screen.press("Esc");
    }
}

TEST_F(Trees, ADragCarriesTheKeyAndADropNamesItsTarget)
{
    QStringList dropped;
    auto screen = show([&](Tree<QString>& tree) {
        tree.dragKeys();
        tree.onDrop([&](const QString* target, const QString& text) {
            // The target is null when the text falls outside the nodes.
            dropped << (target ? *target : "fuera") + " <- " + text;
        });
    });
    TreeView& tree = treeOf(screen);
    EXPECT_TRUE(tree.dragEnabled() && tree.acceptDrops());
    const QPoint place = tree.visualItemRect(tree.node(nodeOf(screen, "archivo"))).center();
    screen.run([&] { QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, place); });
    // The list of items passed is empty, so the text can only come from the node pressed just
    // before. The caller owns what mimeData returns, hence the unique_ptr.
    const std::unique_ptr<QMimeData> carried(tree.mimeData({}));
    EXPECT_EQ(carried->text(), "ARCHIVO");
    screen.run([&] { QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, place); });

    screen.run([&] { emit tree.drop(nodeOf(screen, "ver"), "ZOOM"); });
    // Node 0 stands for no node, which reaches the handler as a null target and is written
    // "fuera".
    screen.run([&] { emit tree.drop(0, "ZOOM"); });
    EXPECT_EQ(dropped, QStringList({"VER <- ZOOM", "fuera <- ZOOM"}));
}

TEST_F(Trees, ARightClickMayOfferTheScreensActionsAtThePointer)
{
    QStringList done;
    auto screen = show([&](Tree<QString>& tree) {
        // The selection is read without a test for null, so a node must be current before this
        // action runs.
        tree.action("editar", [&] { done << "editar " + *tree.selection(); }).entry("Editar");
        tree.action("borrar", [&] { done << "borrar"; }).entry("Eliminar").disabled();
        tree.offerOnRightClick({"editar", "borrar"});
    });
    TreeView& tree = treeOf(screen);
    tree.setCurrentItem(tree.node(nodeOf(screen, "ver")));
    screen.run([&] { emit tree.noderightclick(nodeOf(screen, "ver")); });
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The next lines read through the popup, so the test has to stop here if none opened.
    ASSERT_TRUE(popup);
    // Entries keep the order in which they were offered, and a disabled action is still listed:
    // the second one is "Eliminar".
    EXPECT_FALSE(popup->actions().at(1)->isEnabled());
    screen.menu({"Editar"});
    EXPECT_EQ(done, QStringList({"editar VER"}));
}

TEST_F(Trees, TheMenuAtThePointerMayFollowTheNode)
{
    QStringList done;
    auto screen = show([&](Tree<QString>& tree) {
        tree.action("editar", [&] { done << "editar " + *tree.selection(); }).entry("Editar");
        // It has no entry text, so the menu shows the action's own name.
        tree.action("Horas", [&] { done << "horas " + *tree.selection(); }).emphasised();
        tree.action("borrar", [&] { done << "borrar " + *tree.selection(); }).entry("Eliminar");
        // An empty list opens no menu at all, and an empty name within a list becomes a separator.
        tree.offerOnRightClick([](const QString& menu) -> QStringList {
            if (menu == "ZOOM")
                return {};
            return menu == "VER" ? QStringList{"Horas", {}, "borrar"} : QStringList{"editar"};
        });
    });
    TreeView& tree = treeOf(screen);
    // Right-clicks the node with this text and writes out the menu that opens: "-" for a
    // separator, "*" before an entry in bold, and an empty list when no menu came. The node is
    // made current first because the actions read the selection.
    const auto menuAt = [&](const QString& text) {
        const int node = nodeOf(screen, text);
        tree.setCurrentItem(tree.node(node));
        screen.run([&] { emit tree.noderightclick(node); });
        QStringList entries;
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* entry : popup->actions())
                entries << (entry->isSeparator()   ? "-"
                            : entry->font().bold() ? "*" + entry->text()
                                                   : entry->text());
        }
        return entries;
    };
    // The first entry stands out, and its first letter chooses it.
    EXPECT_EQ(menuAt("ver"), QStringList({"*&Horas", "-", "Eliminar"}));
    screen.menu({"Horas"});
    EXPECT_EQ(menuAt("archivo"), QStringList({"Editar"}));
    screen.menu({"Editar"});
    EXPECT_EQ(done, QStringList({"horas VER", "editar ARCHIVO"}));
    tree.expandItem(tree.node(nodeOf(screen, "ver")));
    EXPECT_TRUE(menuAt("zoom").isEmpty());
}

TEST_F(Trees, TreesSideBySideHoldTheRootsThatNameThemAndADragGoesFromOneToTheOther)
{
    QStringList dropped;
    auto screen = open([&] {
        Tree<QString> tree({.name = "WMenus", .title = "Menús"}, [](const QString* menu) {
            std::vector<Tree<QString>::Node> children;
            if (!menu) {
                children.push_back({"ARCHIVO", {.text = "archivo", .icon = "menu", .key = "ARCHIVO"}});
                // The root names the second tree, counted from 0; "archivo" names none and goes to
                // the first.
                children.push_back({"VER", {.text = "ver", .icon = "menu", .key = "VER", .tree = 1}});
            } else if (*menu == "VER") {
                // No tree is named here: a child follows its parent, whichever tree that is in.
                children.push_back({"ZOOM", {.text = "zoom", .icon = "menu", .key = "ZOOM"}});
            }
            return children;
        });
        tree.sideBySide(2);
        tree.dragKeys();
        tree.onDrop([&](const QString* target, const QString& text) { dropped << *target + " <- " + text; });
        tree.run();
    });
    QList<TreeView*> trees = screen.window().findChildren<TreeView*>();
    ASSERT_EQ(trees.size(), 2);
    // Node 0 has the roots as its children. Each tree must hold exactly one, as front is called on
    // these lists below.
    for (TreeView* tree : trees)
        ASSERT_EQ(tree->childNodes(0).size(), 1u);
    // The order in which the views are found is not relied on: the one holding "archivo" is put
    // first.
    if (trees[0]->getnodetext(trees[0]->childNodes(0).front()) != "archivo")
        std::swap(trees[0], trees[1]);
    const int archive = trees[0]->childNodes(0).front(), view = trees[1]->childNodes(0).front();
    EXPECT_EQ(trees[1]->getnodetext(view), "ver");
    // The numbers differ even between trees, so a number alone tells which node is meant.
    EXPECT_NE(archive, view);
    EXPECT_EQ(trees[1]->children(view), 1); // its children come in its own tree
    EXPECT_TRUE(trees[1]->acceptDrops());
    // The text dropped is what the first tree keeps with the node, its key, just as a drag would
    // carry it.
    screen.run([&] { emit trees[1]->drop(view, trees[0]->extra(archive)); });
    EXPECT_EQ(dropped, QStringList({"VER <- ARCHIVO"}));
}

TEST_F(Trees, ListsBesideTheTreeAreFilledByTheScreenSortedByTheirHeadingAndDoubleClicked)
{
    QStringList moved;
    auto screen = show([&](Tree<QString>& tree) {
        // The handlers use both lists after this function has returned, so the lists have to live
        // as long as the screen.
        BesideList& holders = tree.listBeside("Permitido/Si");
        BesideList& others = tree.listBeside("Denegado/No");
        tree.onSelect([&](const QString& menu) {
            // Zulema is put in ahead of Ana so that sorting by name has to swap them.
            holders.fill({{"  7", "Zulema", "key"}, {"  9", "Ana", "key"}});
            others.fill({{" 12", menu, "no"}});
        });
        holders.onDoubleClick([&](const ListEntry& entry) { moved << entry.key + "|" + entry.text; });
    });
    // Each list is found by the heading it was given, which is also its object name.
    auto& holders = *screen.window().findChild<QTreeWidget*>("Permitido/Si");
    EXPECT_EQ(holders.topLevelItemCount(), 0);
    TreeView& tree = treeOf(screen);
    tree.setCurrentItem(tree.node(nodeOf(screen, "ver")));
    screen.run([&] { emit tree.nodeclick(tree.selected()); });
    EXPECT_EQ(screen.window().findChild<QTreeWidget*>("Denegado/No")->topLevelItem(0)->text(0), "VER");

    QHeaderView& heading = *holders.header();
    screen.run([&] {
        // Twelve pixels from the left edge falls on the first column, the one with the names.
        QTest::mouseClick(heading.viewport(), Qt::LeftButton, {}, {12, heading.height() / 2});
    });
    EXPECT_EQ(holders.topLevelItem(0)->text(0), "Ana");
    // After the sort the second row is Zulema. The handler must get her key, "  7", which shows
    // that the entry moved along with its row.
    const QPoint place = holders.visualItemRect(holders.topLevelItem(1)).center();
    screen.run([&] {
        QTest::mouseClick(holders.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(holders.viewport(), Qt::LeftButton, {}, place);
    });
    EXPECT_EQ(moved, QStringList({"  7|Zulema"}));

    // The lists stay as they are when the tree is built again.
    screen.press("F5");
    EXPECT_EQ(holders.topLevelItemCount(), 2);
}

} // namespace talmira
