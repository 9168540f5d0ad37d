#include "database/tables/cellar.h"
#include "database/tables/security.h"
#include "forms/widgets/tree_view.h"
#include "runtime/session/session.h"
#include "security/programs.h"
#include "support/screen_fixture.h"

#include <QMimeData>
#include <QTest>

namespace talmira {

namespace {

/// The users' lists beside a tree, read as their entries' texts.
QStringList namesIn(const ScreenDriver& screen, const QString& list)
{
    QStringList names;
    const auto& view = *screen.window().findChild<QTreeWidget*>(list);
    for (int index = 0; index < view.topLevelItemCount(); ++index)
        names << view.topLevelItem(index)->text(0);
    return names;
}

TreeView& treeOf(const ScreenDriver& screen)
{
    return *screen.window().findChild<TreeView*>();
}

int nodeOf(const ScreenDriver& screen, const QString& text)
{
    for (const int node : treeOf(screen).nodes()) {
        if (treeOf(screen).getnodetext(node) == text)
            return node;
    }
    ADD_FAILURE() << "no node " << text.toStdString();
    return 0;
}

void choose(ScreenDriver& screen, const QString& text)
{
    TreeView& tree = treeOf(screen);
    tree.setCurrentItem(tree.node(nodeOf(screen, text)));
    screen.run([&] { emit tree.nodeclick(tree.selected()); });
}

void doubleClick(ScreenDriver& screen, const QString& list, const QString& name)
{
    auto& view = *screen.window().findChild<QTreeWidget*>(list);
    const auto found = view.findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QPoint place = view.visualItemRect(found.front()).center();
    screen.run([&] {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, place);
    });
}

/// What a drag from the node carries: the mouse goes down on it, and the drag takes the tree's data.
QString dragged(ScreenDriver& screen, const QString& text)
{
    TreeView& tree = treeOf(screen);
    const QPoint place = tree.visualItemRect(tree.node(nodeOf(screen, text))).center();
    screen.run([&] { QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, place); });
    const std::unique_ptr<QMimeData> data(tree.mimeData({}));
    return data->text();
}

class RightsTree : public ScreenTest {
protected:
    RightsTree()
    {
        given({USUARI.UsuaCod, USUARI.UsuaNom}, {{1, "ADMIN"}, {2, "BODEGUERO"}, {7, "ENOLOGA"}, {8, ""}});
        given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg, OPCION.MenuOptHlp},
              {{1, 1, "Bodega", "M 20", "Todo lo de la bodega"},
               {1, 2, "-----", "", ""},
               {20, 1, "Depósitos", "wdeposito", "Los depósitos"},
               {20, 2, "-", "", ""},
               {20, 3, "Herramientas", "z30", ""},
               {20, 4, "Nada", "", ""},
               {30, 1, "Copias", "wcopias", ""},
               {30, 2, "Bodega otra vez", "M20", ""}});
        given({RIGHTS.MenuCod, RIGHTS.MenuOpt, RIGHTS.UsuaCod},
              {{1, 1, 2}, {20, 1, 2}, {20, 3, 2}, {30, 1, 2}, {30, 2, 2}, {20, 1, 9}});
    }

    ScreenDriver show(int user = 0)
    {
        return open([user] {
            int shown = user;
            wpermisos(shown);
        });
    }

    Rows rightsOf(int user) { return committed({RIGHTS.MenuCod, RIGHTS.MenuOpt}, RIGHTS.UsuaCod == user); }
};

} // namespace

TEST_F(RightsTree, TheMenusShowOneLevelAheadWithTheirKindsAndAnOptionsHoldersBesideTheOthers)
{
    auto screen = show();
    TreeView& tree = treeOf(screen);
    EXPECT_EQ(tree.getnodetext(1), "Menú Principal");
    // Its "Ver" is there, though a tree moves by its own keys.
    EXPECT_EQ(screen.menuEntries({"Ver"}), QStringList({"Primero", "Anterior", "Siguiente", "Ultimo"}));
    // The main menu shows names alone; below it a separator is a blank node and every name has its program.
    EXPECT_EQ(tree.getnodetext(nodeOf(screen, "-----")).size(), 5);
    const int warehouse = nodeOf(screen, "Bodega");
    EXPECT_EQ(tree.getnodeimage(warehouse), "folder");
    QStringList under;
    for (const int child : tree.childNodes(warehouse))
        under << tree.getnodetext(child) + "|" + tree.getnodeimage(child);
    EXPECT_EQ(under, QStringList({"Depósitos (wdeposito)|work", "|separador", "Herramientas (z30)|task",
                                  "Nada ()|work"}));
    // The tools' options are read only when the menu above them opens.
    EXPECT_EQ(tree.children(nodeOf(screen, "Herramientas (z30)")), 0);
    tree.expand(warehouse);
    EXPECT_EQ(tree.children(nodeOf(screen, "Herramientas (z30)")), 2);
    // Menu 20 inside menu 30 inside menu 20 is not opened again, and says why.
    tree.expand(nodeOf(screen, "Herramientas (z30)"));
    const int again = nodeOf(screen, "Bodega otra vez (M20)");
    tree.expand(again);
    EXPECT_EQ(tree.children(again), 0);
    choose(screen, "Bodega otra vez (M20)");
    EXPECT_EQ(screen.status(), "Menú 20: ya se muestra más arriba, y sus opciones no se repiten aquí.");

    choose(screen, "Depósitos (wdeposito)");
    EXPECT_EQ(screen.status(), "Los depósitos");
    // A holder who is no longer a user, and a user without a name, are in neither list.
    EXPECT_EQ(namesIn(screen, "Permitido/Si"), QStringList({"BODEGUERO"}));
    EXPECT_EQ(namesIn(screen, "Denegado/No"), QStringList({"ADMIN", "ENOLOGA"}));
    screen.press("Esc");

    auto one = show(7);
    choose(one, "Bodega");
    EXPECT_TRUE(namesIn(one, "Permitido/Si").isEmpty());
    EXPECT_EQ(namesIn(one, "Denegado/No"), QStringList({"ENOLOGA"}));
}

TEST_F(RightsTree, TheAdministratorGrantsAndRevokesWithTheSubmenusOptionsOneLevelDownIfAsked)
{
    auto screen = show();
    choose(screen, "Bodega");
    doubleClick(screen, "Denegado/No", "ENOLOGA");
    EXPECT_EQ(rightsOf(7), (Rows{{1, 1}}));
    EXPECT_EQ(namesIn(screen, "Permitido/Si"), QStringList({"BODEGUERO", "ENOLOGA"}));

    const QString cascade = "Se ha quitado un Menú de Opciones\nQuitar todas las opciones subordinadas?";
    doubleClick(screen, "Permitido/Si", "ENOLOGA");
    screen.answer(cascade, Answer::No);
    EXPECT_TRUE(rightsOf(7).empty());

    doubleClick(screen, "Permitido/Si", "BODEGUERO");
    screen.answer(cascade, Answer::Yes);
    // Menu 20's own options go, and those of menu 30 below it stay.
    EXPECT_EQ(rightsOf(2), (Rows{{30, 1}, {30, 2}}));
    EXPECT_EQ(namesIn(screen, "Denegado/No"), QStringList({"ADMIN", "BODEGUERO", "ENOLOGA"}));

    // The lists stay as they were when the tree is built again, and still answer.
    screen.press("F5");
    doubleClick(screen, "Denegado/No", "ADMIN");
    EXPECT_EQ(rightsOf(1), (Rows{{1, 1}}));
}

// Refrescar closes every node but the root and chooses none, so the menu editor does not open on what the
// user chose before.
TEST_F(RightsTree, AfterRefrescarNoNodeIsChosenAndTheMenuEditorWaitsForOne)
{
    auto screen = show();
    TreeView& tree = treeOf(screen);
    tree.expand(nodeOf(screen, "Bodega"));
    choose(screen, "Bodega");
    screen.press("F5");
    EXPECT_EQ(tree.selected(), 0);
    EXPECT_FALSE(tree.node(nodeOf(screen, "Bodega"))->isExpanded());
    EXPECT_TRUE(tree.node(nodeOf(screen, "Menú Principal"))->isExpanded());
    EXPECT_EQ(namesIn(screen, "Permitido/Si"), QStringList({"BODEGUERO"}));
    screen.press("F8");
    EXPECT_EQ(screen.title(), "Permisos y preferencias de usuarios");
}

TEST_F(RightsTree, OnlyTheAdministratorChangesRightsOrMenus)
{
    setLocals("usuario", 2);
    auto screen = show();
    choose(screen, "Bodega");
    doubleClick(screen, "Denegado/No", "ENOLOGA");
    screen.expectMessage("Solo el administrador puede otorgar/quitar permisos");
    screen.press("F8");
    screen.expectMessage("Solo el supervisor puede modificar los menúes desde aquí");
    screen.run([&] { emit treeOf(screen).drop(nodeOf(screen, "Bodega"), "Z30"); });
    screen.expectMessage("Solo el supervisor puede modificar los menúes desde aquí");
    EXPECT_TRUE(rightsOf(7).empty());
}

TEST_F(RightsTree, AMenuDroppedOnAnotherReplacesItsOptionsAfterTheQuestion)
{
    auto screen = show();
    const auto options = [this](int menu) { return committed({OPCION.MenuOptNom}, OPCION.MenuCod == menu); };
    const Rows tools = options(30);
    const int warehouse = nodeOf(screen, "Bodega");
    // A program's node, a text of two lines and a menu onto itself copy nothing, and ask nothing.
    for (const QString& text : {QString(), QString("Z30\nM20"), QString("M20"), QString("W1")})
        screen.run([&] { emit treeOf(screen).drop(warehouse, text); });
    screen.run([&] { emit treeOf(screen).drop(nodeOf(screen, "Depósitos (wdeposito)"), "Z30"); });
    EXPECT_EQ(options(20).size(), 4u);

    const QString overwrite = "¿Está seguro que desea sobreescribir el menú seleccionado?";
    screen.run([&] { emit treeOf(screen).drop(warehouse, "Z30"); });
    screen.answer(overwrite, Answer::No);
    EXPECT_EQ(options(20).size(), 4u);
    // What the mouse drags from a menu's node is what the drop reads.
    treeOf(screen).expand(warehouse);
    const QString itself = dragged(screen, "Bodega");
    screen.run([&] { emit treeOf(screen).drop(warehouse, itself); });
    EXPECT_EQ(options(20).size(), 4u);
    const QString tools30 = dragged(screen, "Herramientas (z30)");
    screen.run([&] { emit treeOf(screen).drop(warehouse, tools30); });
    screen.answer(overwrite, Answer::Yes);
    EXPECT_EQ(options(20), tools);
}

TEST_F(RightsTree, UsersAreRegisteredForAWinerysEventsFromTheirTree)
{
    given({BODEGAS.bodeNro, BODEGAS.bodeNom}, {{3, "Bodega del Cerro"}});
    given({LISTENER.bodeNro, LISTENER.EvtCod, LISTENER.UsuaCod}, {{3, 3, 7}});
    auto screen = open([] {
        int everyone = 0;
        wlisteners(everyone);
    });
    EXPECT_EQ(screen.menuEntries({"Ver"}), QStringList({"Primero", "Anterior", "Siguiente", "Ultimo"}));
    choose(screen, "Evento 3");
    EXPECT_EQ(namesIn(screen, "Registrados"), QStringList({"ENOLOGA"}));
    doubleClick(screen, "No registrados", "BODEGUERO");
    doubleClick(screen, "Registrados", "ENOLOGA");
    EXPECT_EQ(committed({LISTENER.bodeNro, LISTENER.EvtCod, LISTENER.UsuaCod}), (Rows{{3, 3, 2}}));
    choose(screen, "Bodega del Cerro");
    EXPECT_TRUE(namesIn(screen, "Registrados").isEmpty() && namesIn(screen, "No registrados").isEmpty());
}

} // namespace talmira
