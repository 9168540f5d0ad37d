/*
 * Exercises the controls that the screens are built from: icons, tree, list box, popup menu, key
 * timer and chart. They are driven with Qt's test events on widgets that are really shown, since
 * positions and focus exist just for those. Signals are collected into lists of numbers, so a test
 * can check both what was reported and in which order. Nodes, list positions and chart points
 * count from 1, and 0 stands for none.
 */
#include "forms/icons.h"
#include "forms/widgets/tree_view.h"
#include "support/printers.h"
#include "ui/chart.h"
#include "ui/icon_list.h"
#include "ui/key_timer.h"
#include "ui/list_view.h"
#include "ui/popup_menu.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTest>

namespace talmira {
namespace {

using testing::ElementsAre;

/// The first arguments of a signal, as it is emitted.
template <typename Sender, typename Signal>
std::shared_ptr<std::vector<int>> record(Sender& sender, Signal signal)
{
    // The list is shared between the caller and the connected lambda, so it stays valid for as
    // long as either needs it.
    auto numbers = std::make_shared<std::vector<int>>();
    QObject::connect(&sender, signal, [numbers](int number) { numbers->push_back(number); });
    return numbers;
}

// The item must be visible: one under a closed parent has no rectangle to click in.
void click(QTreeWidget& view, QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(view.viewport(), button, modifiers, view.visualItemRect(item).center());
}

// Sends the three events of a drag directly and stops at the first one refused, as a real drag
// would never reach the drop then.
void drag(TextDragView& from, TextDragView& to, QPoint where)
{
    const std::unique_ptr<QMimeData> data(from.mimeData({}));
    QDragEnterEvent enter(where, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QDragMoveEvent move(where, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QDropEvent drop(where, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    for (QEvent* event : std::initializer_list<QEvent*>{&enter, &move, &drop}) {
        QApplication::sendEvent(to.viewport(), event);
        if (!event->isAccepted())
            return;
    }
    // Lets work that the drop left in the queue run while the dragged data still exists.
    QApplication::processEvents();
}

TEST(IconList, EveryDrawingIsValidAndHasItsOtherNames)
{
    for (const QString& key : iconKeys())
        EXPECT_TRUE(QSvgRenderer(":/icons/" + key + ".svg").isValid()) << key;
    // Equal cache keys mean that both names lead to one and the same icon, whatever their case or
    // ending.
    EXPECT_EQ(icon("Impresor.BMP").cacheKey(), icon("imprimir").cacheKey());
    EXPECT_TRUE(existeIcono("uva   "));
}

TEST(IconList, AMissingKeyIsCombinedFromItsHalvesOrFallsBack)
{
    serveIconsToScreens();
    TreeView tree;
    EXPECT_EQ(tree.getnodeimage(tree.add(0, "", "reloj.letrah")), "reloj.letrah");
    // The second half is unknown here, so the whole key falls back to "none" instead of showing
    // half a drawing.
    EXPECT_EQ(tree.getnodeimage(tree.add(0, "", "reloj.nada")), "none");
    // The pixels are compared, to prove that the second half was really drawn over the first.
    EXPECT_NE(getIcono("reloj.letrah").pixmap(24).toImage(), getIcono("reloj").pixmap(24).toImage());
    EXPECT_TRUE(getIconos(true).contains("reloj.letrah"));
    EXPECT_FALSE(getIconos().contains("reloj.letrah"));
}

/// 1 (2 (4), 3 (5))
struct Tree : testing::Test {
    Tree()
    {
        // The parents in order of creation: node 1 is the root, 2 and 3 hang from 1, 4 from 2 and
        // 5 from 3. The count plus one is the number that the new node is about to get.
        for (const int parent : {0, 1, 1, 2, 3})
            tree.add(parent, QString("Nodo %1").arg(tree.listcount() + 1), "folder", QString::number(parent));
        tree.show();
    }
    TreeView tree;
};

TEST_F(Tree, ExpansionsWaitUntilTheLoadHasGivenTheNodesTheirChildren)
{
    const auto opened = record(tree, &TreeView::open);
    // Asks for node 4 while it is still without children and gives it one straight after, as a
    // screen that loads on demand does.
    QObject::connect(&tree, &TreeView::open, [&](int node) {
        if (node == 2) {
            tree.expand(4);
            tree.add(4, "Cargado al abrir", "task");
        }
    });

    tree.load([&] {
        for (const int node : {2, 5, 1, 1})
            tree.expand(node);
        EXPECT_TRUE(opened->empty());
    });

    // Node 5 has no children and is left out, and the second request for 1 adds nothing. Node 4
    // was asked for during the opening of 2, so it comes after 1, which was already waiting.
    EXPECT_THAT(*opened, ElementsAre(2, 1, 4));
}

TEST_F(Tree, ReportsTheNodeChosenByMouseKeyboardOrCollapse)
{
    tree.expand(1);
    tree.expand(2);
    const auto clicked = record(tree, &TreeView::nodeclick);
    const auto rightClicked = record(tree, &TreeView::noderightclick);

    click(tree, tree.node(4));
    // Node 2 is the row above 4, so the key chooses it.
    QTest::keyClick(&tree, Qt::Key_Up);
    tree.collapse(2);
    click(tree, tree.node(3), Qt::RightButton);
    // The right button and the context menu event belong to one gesture, so together they must
    // report node 3 once.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, tree.visualItemRect(tree.node(3)).center(), {});
    QApplication::sendEvent(tree.viewport(), &menu);
    // Closing node 1 hides the selected node 3 but neither reports a click nor changes the
    // selection.
    tree.collapse(1);

    EXPECT_THAT(*clicked, ElementsAre(4, 2, 2));
    EXPECT_THAT(*rightClicked, ElementsAre(3));
    EXPECT_EQ(tree.selected(), 3);
}

TEST_F(Tree, MarksSpreadOnlyWhenAsked)
{
    // Keeps the marked nodes out of all the nodes of the tree.
    const auto marked = [&] {
        std::vector<int> nodes = tree.nodes();
        std::erase_if(nodes, [&](int node) { return !tree.ischecked(node); });
        return nodes;
    };
    const auto toggle = [&](int node) {
        tree.setCurrentItem(tree.node(node));
        QTest::keyClick(&tree, Qt::Key_Space);
    };
    const auto checked = record(tree, &TreeView::nodecheck);
    tree.setCheckboxes(true);

    toggle(2);
    // Without the automatic spread, the child 4 stays unmarked.
    EXPECT_THAT(marked(), ElementsAre(2));
    tree.setAutocheck(true);
    toggle(1);
    EXPECT_THAT(marked(), ElementsAre(1, 2, 3, 4, 5));
    toggle(4);
    // Unmarking 4 also clears its ancestors 2 and 1, whose branches are no longer complete. The
    // branch of 3 keeps its marks.
    EXPECT_THAT(marked(), ElementsAre(3, 5));
    // Just the node that the user toggled is reported, not those that followed it.
    EXPECT_THAT(*checked, ElementsAre(2, 1, 4));
}

TEST_F(Tree, CopiesASubtreeEvenIntoItselfAndKeepsNumbersAfterARemoval)
{
    // Copies what hangs from 1, without 1 itself, under 4. Four nodes are added although 4 lies
    // inside the copied part, so the copy does not go on to copy itself.
    EXPECT_EQ(tree.replicate(1, 4, false), 4);
    EXPECT_EQ(tree.listcount(), 9);
    EXPECT_THAT(tree.childNodes(4), ElementsAre(6, 7));
    EXPECT_EQ(tree.getnodetext(tree.firstchild(7)), "Nodo 5");

    tree.remove(2);
    // The removal takes 4 and the four copies below it as well. The rest keep their numbers, and
    // these start again at 1 only after a clear.
    EXPECT_THAT(tree.nodes(), ElementsAre(1, 3, 5));
    EXPECT_EQ(tree.nparent(5), 3);
    tree.clear();
    EXPECT_EQ(tree.add(0, "Otra", "folder"), 1);
}

TEST_F(Tree, ADragCarriesThePressedNodesExtraToATarget)
{
    tree.expand(1);
    QStringList drops;
    QObject::connect(&tree, &TreeView::drop, [&](int node, const QString& text) {
        drops << QString("%1 en %2").arg(text).arg(node);
    });
    tree.setextra(3, "clave");
    // The press decides which node the drag carries, so it must come first.
    click(tree, tree.node(3));
    const QPoint onNode = tree.visualItemRect(tree.node(2)).center();

    // Dragging is not enabled yet, so this attempt must leave no trace in the list of drops.
    drag(tree, tree, onNode);
    tree.setDragDrop(true, true);
    drag(tree, tree, onNode);
    // This point lies below the last row, so the drop is reported for node 0. The control only
    // reports and moves nothing, as the unchanged count shows.
    drag(tree, tree, {100, 150});

    EXPECT_THAT(drops, ElementsAre("clave en 2", "clave en 0"));
    EXPECT_EQ(tree.listcount(), 5);
}

struct ListBox : testing::Test {
    ListBox()
    {
        list.addColumn(1, "Usuario", 155);
        list.addColumn(2, "Código", 60, Qt::AlignRight);
        list.AddData("12", "OLGA");
        list.AddData("A", "ÑATO");
        list.AddData("B", "ana");
        list.show();
    }
    DaxListBox list;
};

TEST_F(ListBox, FindsItemsByKeyAndKindAndIgnoresPositionsOutside)
{
    // The stored key is the text "12", which is not the number 12.
    EXPECT_EQ(list.find(12), 0);
    // A position beyond the end adds the item last, as the fourth.
    EXPECT_EQ(list.AddData(12, "LUIS", {}, 99), 4);
    EXPECT_EQ(list.AddData("C", "EVA", {}, 1), 1);
    list.subItem(list.find(12), 1, "doce");
    // Removes the text key alone. What remains is C, A, B and the number 12, which is why "doce"
    // is now at position 4.
    list.RemoveData("12");
    list.newValue("A", "Z");
    // There is no ninth item, so nothing is selected and the current value is empty.
    list.select(9);

    EXPECT_EQ(list.GetNValue(4, 1), Value("doce"));
    EXPECT_EQ(list.GetNValue(2), Value("Z"));
    EXPECT_EQ(list.GetNValue(0), Value(0));
    EXPECT_EQ(list.GetValue(), Value(""));
}

TEST_F(ListBox, AHeaderClickSortsAscendingAndKeepsItSo)
{
    // The point lies in the first column. The second click must not turn the order round.
    for (int clicks = 0; clicks < 2; ++clicks)
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, {40, 8});

    // NORA goes straight to its sorted place, after "ana" and before "ÑATO", so case is ignored
    // and Ñ follows N.
    EXPECT_EQ(list.AddData("N", "NORA"), 2);
    EXPECT_THAT((QStringList{list.GetText(1), list.GetText(3), list.GetText(4)}),
                ElementsAre("ana", "ÑATO", "OLGA"));
}

TEST_F(ListBox, OnlyTheUsersChoiceOfAnotherKeyIsAChange)
{
    list.select(2);
    click(list, list.topLevelItem(0));
    EXPECT_FALSE(list.isChanged());

    click(list, list.topLevelItem(2));
    click(list, list.topLevelItem(1), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(list.isChanged());
    // B was clicked before A, yet the keys come in list order, one to a line.
    EXPECT_EQ(std::unique_ptr<QMimeData>(list.mimeData({}))->text(), "A\nB\n");
}

TEST(PopupMenu, GivesTheActionAndExtraOfTheItemChosen)
{
    PopupMenu menu;
    menu.MenuItem(95, "Reemplazado", "ID_VIEJO");
    menu.MenuItem(1, "", "ID_SEPARADOR");
    menu.MenuItem(2, "\\<Pegar", "ID_PEGAR", {}, {.disabled = true});
    menu.MenuItem(3, "\\<Cancelar");
    menu.SubMenu(4, "\\<Trasiegos").MenuItem(1, "\\<Uno", "ID_GRID", "\"A\", B");
    // Repeats the number 95, so it replaces the first item and keeps its place at the top.
    menu.MenuItem(95, "P\\<ropiedades & más", "ID_PROP");
    const auto choose = [&](const QString& keys) {
        // Showing the menu blocks until it closes, so the keys are queued beforehand. The close at
        // the end releases it when no key chose anything.
        QTimer::singleShot(0, [&] {
            // The popup is looked up for each key, because "t" opens a submenu and the "u" must go
            // there.
            for (const QChar key : keys)
                QTest::keyClick(QApplication::activePopupWidget(), key.toLatin1());
            menu.close();
        });
        return menu.ShowMenu();
    };

    EXPECT_EQ(menu.actions().size(), 5);
    // The mark before a letter becomes Qt's &, and a real & is doubled so that it shows as itself.
    EXPECT_EQ(menu.actions().first()->text(), "P&ropiedades && más");
    EXPECT_EQ(choose("r"), (MenuChoice{"ID_PROP", ""}));
    EXPECT_EQ(choose("tu"), (MenuChoice{"ID_GRID", "\"A\", B"}));
    // "Pegar" is disabled and "Cancelar" has no action, so neither gives a choice.
    EXPECT_FALSE(choose("p"));
    EXPECT_FALSE(choose("c"));
}

TEST(KeyTimer, TypesTheLatestKeysOnceAndReachesShortcuts)
{
    QLineEdit field;
    int refreshed = 0;
    new QShortcut(Qt::Key_F5, &field, [&] { ++refreshed; });
    field.show();
    field.activateWindow();
    // Shortcuts need an active window, so F5 would be lost without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    DaxTimer timer;
    DaxTimer stopped;

    // Even a delay of 0 needs the event loop, so the stop comes in time and "no" is never typed.
    stopped.start("no", 0);
    stopped.stop();
    timer.start("tampoco", 0);
    // Starting again replaces the keys that were waiting.
    timer.start("añ{LEFTARROW}B{F5}", 5);

    EXPECT_TRUE(QTest::qWaitFor([&] { return refreshed == 1; }));
    // The arrow steps back over the ñ, so B lands between the two letters.
    EXPECT_EQ(field.text(), "aBñ");
    EXPECT_FALSE(timer.estado());
}

TEST(Chart, ReportsThePointClickedAndHasNoneForAMissingValue)
{
    DaxGraph graph;
    // The second series has no value at point 2, and two points share a label, so points are told
    // apart by position.
    graph.setChartData({{{"1/3"}, {10, 300}}, {{"1/3"}, {11.5_d, {}}}, {{"9/3"}, {13, 100}}});
    graph.setSeriesAttributes(2, {.legend = "Acidez", .secondary = true});
    graph.resize(600, 400);
    graph.show();
    QApplication::processEvents();
    const auto selected = record(graph, &DaxGraph::pointSelectedEvent);

    QTest::mouseClick(graph.viewport(), Qt::LeftButton, {}, graph.positionOf(2, 3)->toPoint());
    // A click in the empty corner reports nothing and leaves the chosen point as it was.
    QTest::mouseClick(graph.viewport(), Qt::LeftButton, {}, {2, 2});

    EXPECT_THAT(*selected, ElementsAre(2));
    EXPECT_EQ(graph.point(), 3);
    EXPECT_FALSE(graph.positionOf(2, 2));
}

} // namespace
} // namespace talmira
