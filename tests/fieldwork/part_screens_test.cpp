#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/fieldwork.h"
#include "database/tables/orders.h"
#include "database/tables/vineyard.h"
#include "fieldwork/part_dialogs.h"
#include "fieldwork/programs.h"
#include "forms/action.h"
#include "forms/widgets/tree_view.h"
#include "platform/station.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"
#include "support/stations.h"

#include <QApplication>
#include <QLabel>

#include <unistd.h>

namespace talmira {

namespace {

/// The sample's two field parts: La Loma sulphured and done, El Bajo thinned out and still a draft.
class FieldPartScreens : public SampleWineryTest {
protected:
    static int part(int status)
    {
        return from(TRABAJOS)
            .where(TRABAJOS.trabClas == "C" && TRABAJOS.trabStat == status)
            .value(TRABAJOS.trabNro);
    }
    int status(int number)
    {
        return committed({TRABAJOS.trabStat}, TRABAJOS.trabNro == number).at(0).at(0).toInteger();
    }
    static Decimal sulphur() { return from(LOTES).where(LOTES.ElabNro == "AZUFRE").value(LOTES.LoteCant); }

    /// The catalogue's tree and the part's beside it.
    static QList<TreeView*> trees(const ScreenDriver& screen)
    {
        return screen.window().findChildren<TreeView*>();
    }
    static TreeView& treeOf(const ScreenDriver& screen, int node = 0)
    {
        for (TreeView* tree : trees(screen)) {
            if (std::ranges::count(tree->nodes(), node) > 0)
                return *tree;
        }
        return *trees(screen).front();
    }
    /// The first node with the text, under the root whose text begins with `under` if one is named: the
    /// part's "Parcelas" and not the catalogue's.
    static int node(const ScreenDriver& screen, const QString& text, const QString& under = {})
    {
        for (TreeView* tree : trees(screen)) {
            std::function<int(int)> search = [&](int parent) {
                for (const int child : tree->childNodes(parent)) {
                    if (tree->getnodetext(child) == text)
                        return child;
                    if (const int found = search(child))
                        return found;
                }
                return 0;
            };
            for (const int root : tree->childNodes(0)) {
                if (under.isEmpty() || tree->getnodetext(root).startsWith(under)) {
                    if (const int found = tree->getnodetext(root) == text ? root : search(root))
                        return found;
                }
            }
        }
        throw std::runtime_error(("No node " + text).toStdString());
    }
    static void doubleClick(ScreenDriver& screen, const QString& text, const QString& after = {})
    {
        const int found = node(screen, text, after);
        screen.run([&] { emit treeOf(screen, found).nodedblclick(found); });
    }
    /// A drag from the catalogue carries the key of the node pressed.
    static void drag(ScreenDriver& screen, const QString& text, const QString& onto, const QString& after)
    {
        const int from = node(screen, text);
        const int to = node(screen, onto, after);
        const QString key = treeOf(screen, from).extra(from);
        screen.run([&] { emit treeOf(screen, to).drop(to, key); });
    }
    static QStringList childrenText(const ScreenDriver& screen, const QString& folder, const QString& after)
    {
        const int parent = node(screen, folder, after);
        TreeView& tree = treeOf(screen, parent);
        QStringList texts;
        for (const int child : tree.childNodes(parent))
            texts << tree.getnodetext(child);
        return texts;
    }
    /// What the error window in front says, line by line.
    static QStringList errorShown(const ScreenDriver& screen)
    {
        QStringList lines;
        for (const QLabel* label : screen.window().findChildren<QLabel*>())
            if (!label->text().isEmpty())
                lines << label->text();
        return lines;
    }
    static int shownNumber(int part)
    {
        return from(TRABAJOS).where(TRABAJOS.trabNro == part).value(TRABAJOS.trabAbrv);
    }
};

} // namespace

TEST_F(FieldPartScreens, APartIsMadeByMouseStoredAsADraftAndReopenedUnchanged)
{
    auto screen = open([] { wvelbruncampo(0, "P", 0); });
    drag(screen, "La Loma (CERRO DEL ÑANDÚ)", "Parcelas", " - 15/03/2024");
    drag(screen, "El Bajo (CERRO DEL ÑANDÚ)", "Parcelas", " - 15/03/2024");
    drag(screen, "Cuadrilla de la Loma", "Operarios", " - 15/03/2024"); // not a crew's place
    doubleClick(screen, "AZUFRADO");
    screen.type("Cantidad", "-1");
    screen.press("Tab");
    screen.expectMessage("La cantidad no puede ser negativa.");
    screen.type("Cantidad", "6");
    screen.press("Alt+C");
    // 6 kg/ha over La Loma's 3,4 ha and El Bajo's 1,525 ha.
    EXPECT_EQ(childrenText(screen, "Materias auxiliares", " - 15/03/2024"),
              QStringList({"Azufre mojable 29,55 kg"}));

    doubleClick(screen, "Cuadrilla de la Loma");
    screen.keys("3\t3,5\t4");
    screen.press("Alt+C");
    doubleClick(screen, "TRACTOR JOHN DEERE 5075E");
    screen.type("Horas", "25");
    screen.press("Tab");
    screen.expectMessage("Un día no tiene más de 24 horas.");
    screen.type("Horas", "2,5");
    screen.press("Alt+C");
    doubleClick(screen, "Azufre mojable");
    const int material = node(screen, "Azufre mojable");
    TreeView& catalogue = treeOf(screen, material);
    screen.run([&] { catalogue.expand(material); }); // its lots are read as it opens
    const QString lot = catalogue.getnodetext(catalogue.childNodes(material).at(0));
    doubleClick(screen, lot);
    EXPECT_EQ(screen.text("Cantidad"), "29,5500");
    screen.press("Alt+C");

    screen.menu({"Acciones", "Guardar borrador"});
    screen.answer("Ha dejado vacía la descripción del parte de trabajo.¿Desea indicarla ahora?", Answer::Yes);
    screen.type("Descripción", "AZUFRADO DE PRUEBA");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());

    const int stored = from(TRABAJOS).where(TRABAJOS.trabDes == "AZUFRADO DE PRUEBA").value(TRABAJOS.trabNro);
    ASSERT_GT(stored, 0);
    EXPECT_EQ(status(stored), -1);
    EXPECT_TRUE(committed({BLOQPART.trabNro}).empty()) << "a new part holds no lock";
    const FieldPart saved = *pcargavelbruncamp({stored});
    EXPECT_EQ(saved.plots.size(), 2u);
    EXPECT_EQ(saved.lines.at(0).quantity, 6);
    EXPECT_EQ(saved.hours,
              (std::vector<HoursWorked>{{1, "AZUFRA", 3}, {2, "AZUFRA", 3.5_d}, {3, "AZUFRA", 4}}));
    EXPECT_EQ(saved.machines.at(0).hours, 2.5_d);
    EXPECT_EQ(saved.materials.at(0).lots.at(0).quantity, 29.55_d);

    // Reopened, the material shows what it was stored with, not that and its calculation again.
    screen.run([&] { wvelbruncampo(0, "P", stored); });
    EXPECT_EQ(committed({BLOQPART.BlqPuesto}, BLOQPART.trabNro == stored), (Rows{{"BODEGA1"}}));
    EXPECT_EQ(childrenText(screen, "Materias auxiliares", "AZUFRADO DE PRUEBA"),
              QStringList({"Azufre mojable 29,55 kg"}));
    // A dose given in another unit shows, and is kept, in the unit given.
    doubleClick(screen, "AZUFRADO 6 kg", "AZUFRADO DE PRUEBA");
    screen.type("Cantidad", "5");
    screen.choose("Unidad", "Gramos por hectolitro");
    screen.press("Alt+C");
    EXPECT_EQ(childrenText(screen, "Tratamientos", "AZUFRADO DE PRUEBA").value(0), "AZUFRADO 5 g/hl");
    screen.press("Esc");
    screen.answer(
        "¿Desea actualizar el parte de trabajo seleccionado? Recuerde que el mismo será guardado como "
        "cumplido.",
        Answer::No);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_TRUE(committed({BLOQPART.trabNro}).empty());
    EXPECT_EQ(*pcargavelbruncamp({stored}), saved);
}

TEST_F(FieldPartScreens, EnterTakesTheNodeSelectedAsADoubleClickDoesAndADoseStartsInItsOperationsUnit)
{
    auto screen = open([] { wvelbruncampo(0, "P", 0); });
    screen.press("Down"); // "Parcelas"
    screen.press("Down"); // La Loma
    screen.press("Return");
    EXPECT_EQ(childrenText(screen, "Parcelas", " - 15/03/2024"), QStringList({"La Loma"}));

    // Sulphur is dosed in kilograms to the hectare, which is not one of the doses by volume.
    doubleClick(screen, "AZUFRADO");
    EXPECT_EQ(screen.text("Unidad"), "Kilogramos");
    screen.type("Cantidad", "6");
    screen.press("Alt+C");
    EXPECT_EQ(childrenText(screen, "Tratamientos", " - 15/03/2024"), QStringList({"AZUFRADO 6 kg"}));
}

TEST_F(FieldPartScreens, ANewPartIsOfferedOnlyOnceTheLastOneIsSettled)
{
    auto screen = open([] { wvelbruncampo(0, "P", 0); });
    screen.menu({"Acciones", "Cambiar materia auxiliar"});
    doubleClick(screen, "La Loma (CERRO DEL ÑANDÚ)");
    screen.menu({"Acciones", "Cambiar materia auxiliar"});
    screen.expectMessage("Debe seleccionar una Materia Auxiliar para Cambiar");

    doubleClick(screen, "AZUFRADO");
    screen.type("Cantidad", "6");
    screen.press("Alt+C");
    const QString save =
        "¿Desea guardar el parte de trabajo actual? Recuerde que el mismo será guardado como cumplido.";
    screen.menu({"Acciones", "Nuevo parte"});
    screen.answer(save, Answer::Cancel);
    EXPECT_EQ(childrenText(screen, "Parcelas", " - 15/03/2024"), QStringList({"La Loma"}));

    screen.menu({"Acciones", "Nuevo parte"});
    screen.answer(save, Answer::Yes);
    screen.answer(
        "No ha agregado Materiales para consumir. El parte se guardará en borrador. ¿Desea continuar?",
        Answer::Yes);
    screen.answer("Ha dejado vacía la descripción del parte de trabajo.¿Desea indicarla ahora?", Answer::No);
    EXPECT_TRUE(childrenText(screen, "Parcelas", " - 15/03/2024").isEmpty()) << "a new, empty part";
    EXPECT_EQ(
        committed({TRABAJOS.trabStat, TRABAJOS.trabDes}, TRABAJOS.trabClas == "C" && TRABAJOS.trabDes == ""),
        (Rows{{-1, ""}}));
}

TEST_F(FieldPartScreens, AStoreThatFailsKeepsTheEditorOpenWithThePartAndCompletingWithoutALineSaysSo)
{
    const int draft = part(-1);
    auto screen = open([&] { wvelbruncampo(0, "P", draft); });
    // Another station holds the part's header as the store begins, which may succeed when tried again.
    atOtherStation([&] { ASSERT_TRUE(findForUpdate(TRABAJOS, {draft, 0})); });
    screen.menu({"Acciones", "Guardar borrador"});
    screen.press("Esc"); // the error window
    atOtherStation(rollback);
    ASSERT_TRUE(screen.isOpen());
    EXPECT_EQ(childrenText(screen, "Parcelas", "DESBROTE EL BAJO"), QStringList({"El Bajo"}));

    const int line = node(screen, "DESBROTE", "DESBROTE EL BAJO");
    treeOf(screen, line).setCurrentItem(treeOf(screen, line).node(line));
    screen.run([&] { emit treeOf(screen, line).noderightclick(line); });
    screen.menu({"Eliminar"}); // at the pointer
    screen.menu({"Acciones", "Guardar cumplido"});
    screen.expectMessage("No se guardó el parte: no tiene ningún tratamiento ni faena.");
    EXPECT_TRUE(screen.isOpen());
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen()) << "a part with plots and no line asks nothing on closing";
    EXPECT_TRUE(committed({BLOQPART.trabNro}).empty()) << "closing frees the lock";
}

// The catalogue's operators, and a material's lots, are read as their node is first opened: what another
// station stored after the editor opened is offered then, without F5.
TEST_F(FieldPartScreens, TheOperatorsAndAMaterialsLotsAreReadAsTheirNodeOpens)
{
    auto screen = open([] { wvelbruncampo(0, "P", 0); });
    const auto opening = [&](const QString& text) {
        const int found = node(screen, text, "Velbrun");
        screen.run([&] { treeOf(screen, found).expand(found); });
        return childrenText(screen, text, "Velbrun");
    };
    atOtherStation([] {
        insert(PERSONAS,
               {{PERSONAS.PersCod, 99}, {PERSONAS.PersApelli, "ZAPATA"}, {PERSONAS.PersNombre, "ROSA"}});
        commit();
    });
    EXPECT_TRUE(opening("Operarios").contains("ZAPATA, ROSA"));

    drag(screen, "La Loma (CERRO DEL ÑANDÚ)", "Parcelas", " - 15/03/2024");
    doubleClick(screen, "AZUFRADO");
    screen.type("Cantidad", "6");
    screen.press("Alt+C");
    // The status line tells how long the work took.
    EXPECT_TRUE(screen.status().startsWith("Tiempo") && screen.status().endsWith(" segundos."))
        << screen.status().toStdString();
    ASSERT_EQ(opening("Materias auxiliares"), QStringList({"Azufre mojable"}));
    atOtherStation([] {
        update(LOTES, {{LOTES.LoteCant, 100}}, LOTES.ElabNro == "AZUFRE");
        commit();
    });
    const QStringList lots = opening("Azufre mojable");
    ASSERT_EQ(lots.size(), 1);
    EXPECT_TRUE(lots.front().endsWith(" 100 kg")) << lots.front().toStdString();
}

// The field parts' own refusals, each in its words: the hours and the header that the editor asks for, a part
// that the list shows confirmed, a part gone from under its viewer and its printout, and an operator's crew.
TEST_F(FieldPartScreens, EachOfTheFieldPartsRefusalsSaysWhy)
{
    {
        Quantity hours{8};
        auto screen = open([&] { waskcantidad("Horas del operario", AskedQuantity::Hours, hours); });
        screen.type("Horas", "-1");
        screen.press("Tab");
        screen.expectMessage("Las horas no pueden ser negativas.");
    }
    {
        FieldPart header;
        header.description = "RALEO";
        auto screen = open([&] { waskdatostrab(header); });
        screen.type("Fecha", "");
        screen.press("Tab");
        screen.expectMessage("Debe indicar la fecha del parte.");
    }
    {
        auto screen = open(wpartescampo);
        screen.press("Tab");
        screen.press("Tab");
        ASSERT_EQ(screen.column("Estado").value(0), "Cumplido");
        screen.clickCell(0, "Número");
        screen.click("Modifica el item seleccionado (1)");
        screen.expectMessage("No se puede Modificar un Parte de Campo Confirmado");
    }
    for (const auto& program : std::vector<std::function<void()>>{
             [] { wverpartecampo({99'999}); }, [] { rimppcampo({99'999}, {.output = "SCR"}); }}) {
        auto screen = open(program);
        screen.expectMessage("El parte de trabajo ya no existe.");
    }
    {
        auto screen = open([] { toperarios(0, Mode::Insert); });
        screen.type("Apellido", "ZAPATA");
        screen.type("Cuadrilla", "77");
        screen.press("Tab");
        screen.expectMessage("No existe Cuadrilla.");
    }
}

// A node names its entry by identity: after an edit the same machine is still the one chosen, and a drag
// started before the catalogue was read again brings what it was started on.
TEST_F(FieldPartScreens, WhatANodeNamesStaysTrueAfterTheTreesAreBuiltAgain)
{
    const int draft = part(-1);
    auto screen = open([&] { wvelbruncampo(0, "P", draft); });
    EXPECT_TRUE(treeOf(screen, node(screen, "Velbrun")).dragEnabled());
    EXPECT_FALSE(treeOf(screen, node(screen, "DESBROTE EL BAJO - 15/03/2024")).dragEnabled())
        << "drags start from the catalogue only";
    doubleClick(screen, "TRACTOR JOHN DEERE 5075E");
    screen.type("Horas", "2");
    screen.press("Alt+C");
    const int machine = node(screen, "TRACTOR JOHN DEERE 5075E 2 hora(s)", "DESBROTE EL BAJO");
    TreeView& tree = treeOf(screen, machine);
    tree.setCurrentItem(tree.node(machine));
    screen.run([&] { emit tree.nodeclick(machine); });
    screen.press("Return");
    screen.type("Horas", "3");
    screen.press("Alt+C");
    screen.press("Return");
    EXPECT_EQ(screen.text("Horas"), "3,00") << "the same machine, not the first node of the part";
    screen.press("Esc");

    const int plot = node(screen, "Los Ceibos (IBÁÑEZ, MARÍA ELENA)");
    const QString dragged = treeOf(screen, plot).extra(plot);
    atOtherStation([&] {
        update(CUADROS, {{CUADROS.CuadBaja, "S"}}, CUADROS.CuadDes == "La Loma"); // no longer offered
        commit();
    });
    screen.press("F5");
    const int folder = node(screen, "Parcelas", "DESBROTE EL BAJO");
    screen.run([&] { emit treeOf(screen, folder).drop(folder, dragged); });
    EXPECT_EQ(childrenText(screen, "Parcelas", "DESBROTE EL BAJO"), QStringList({"El Bajo", "Los Ceibos"}));
}

// Each refresh builds the catalogue as it first stood, whatever the user had opened in it.
TEST_F(FieldPartScreens, AfterARefreshTheCatalogueShowsOnlyItsRootPlotsAndTreatmentsOpen)
{
    auto screen = open([] { wvelbruncampo(0, "P", part(-1)); });
    const auto opened = [&] {
        const int root = node(screen, "Velbrun");
        TreeView& tree = treeOf(screen, root);
        QStringList texts;
        for (const int each : tree.nodes()) {
            if (tree.node(each)->isExpanded())
                texts << tree.getnodetext(each);
        }
        return texts;
    };
    const QStringList first = {"Velbrun", "Parcelas", "Tratamientos"};
    EXPECT_EQ(opened(), first);
    for (const char* folder : {"Máquinas", "Operarios", "Materias auxiliares"}) {
        const int found = node(screen, folder, "Velbrun");
        treeOf(screen, found).expand(found);
    }
    screen.press("F5");
    EXPECT_EQ(opened(), first);
}

// The description given when a store asks for it is the part's, whether or not the store then succeeds.
TEST_F(FieldPartScreens, ADescriptionGivenOnStoringShowsOnTheRootAfterTheStoreFailed)
{
    const int draft = part(-1);
    atOtherStation([&] {
        update(TRABAJOS, {{TRABAJOS.trabDes, ""}}, TRABAJOS.trabNro == draft);
        commit();
    });
    auto screen = open([&] { wvelbruncampo(0, "P", draft); });
    atOtherStation([&] { ASSERT_TRUE(findForUpdate(TRABAJOS, {draft, 0})); });
    screen.menu({"Acciones", "Guardar borrador"});
    screen.answer("Ha dejado vacía la descripción del parte de trabajo.¿Desea indicarla ahora?", Answer::Yes);
    screen.type("Descripción", "RALEO");
    screen.press("Alt+C");
    screen.press("Esc"); // the error window
    atOtherStation(rollback);
    ASSERT_TRUE(screen.isOpen());
    EXPECT_EQ(childrenText(screen, "Parcelas", "RALEO - "), QStringList({"El Bajo"}));
}

TEST_F(FieldPartScreens, EachKindOfNodeOffersItsOwnMenuAtThePointer)
{
    const int draft = part(-1);
    auto screen = open([&] { wvelbruncampo(0, "P", draft); });
    const auto menuAt = [&](const QString& text) {
        const int at = node(screen, text, "DESBROTE EL BAJO");
        TreeView& tree = treeOf(screen, at);
        tree.setCurrentItem(tree.node(at));
        screen.run([&] { emit tree.noderightclick(at); });
        QStringList entries;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (const QAction* entry : popup->actions())
                entries << (entry->isSeparator() ? "-" : entry->text());
            screen.run([popup] { popup->close(); });
        }
        return entries;
    };
    for (const auto& [text, entries] : {std::pair(QString("El Bajo"), QStringList{"Eliminar"}),
                                        {"DESBROTE", {"&Editar", "-", "Eliminar"}},
                                        {"Parcelas", {}}}) {
        EXPECT_EQ(menuAt(text), entries) << text.toStdString();
    }
}

TEST_F(FieldPartScreens, ASecondStationIsRefusedAndALockLeftBehindCanBeBroken)
{
    const int draft = part(-1);
    // A station that died with the part open.
    given({BLOQPART.trabNro, BLOQPART.BlqPuesto, BLOQPART.BlqFecha},
          {{draft, "CAMPO2", DateTime(QDate(2024, 3, 14), QTime(18, 5))}});
    auto screen = open([&] { wvelbruncampo(0, "P", draft); });
    const QString question =
        "El parte de trabajo está abierto en el puesto CAMPO2 desde el 14/03/2024 18:05. Si ese "
        "puesto ya no lo usa, puede liberarlo. ¿Desea liberarlo y abrirlo aquí?";
    screen.answer(question, Answer::No);
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({BLOQPART.BlqPuesto}), (Rows{{"CAMPO2"}}));

    screen.run([&] { wvelbruncampo(0, "P", draft); });
    screen.answer(question, Answer::Yes);
    EXPECT_EQ(committed({BLOQPART.BlqPuesto}), (Rows{{"BODEGA1"}}));
    screen.menu({"Acciones", "Salir"});
    screen.answer(
        "¿Desea actualizar el parte de trabajo seleccionado? Recuerde que el mismo será guardado como "
        "cumplido.",
        Answer::No);
    EXPECT_TRUE(committed({BLOQPART.trabNro}).empty());
}

// A station forked just as a screen of this process has quit its loop, before that wake-up was read, is still
// woken for what is posted to it: the editor stores the draft and closes, and the station ends.
TEST_F(FieldPartScreens, AStationStartedRightAfterAScreenClosedStoresADraftFromTheList)
{
    const int draft = part(-1);
    commit();
    open(wpartescampo); // its driver quits the loop as it goes
    Station second([] {
        alarm(60); // one that waits for ever fails
        auto screen = open(wpartescampo);
        screen.press("Tab");
        screen.press("Tab");
        screen.clickCell(1, "Número");
        screen.click("Modifica el item seleccionado (1)");
        screen.menu({"Acciones", "Guardar borrador"});
        EXPECT_EQ(screen.title(), "Partes de trabajo en campo");
    });
    second.finish();
    EXPECT_EQ(status(draft), -1);
    EXPECT_TRUE(committed({BLOQPART.trabNro}).empty());
}

TEST_F(FieldPartScreens, TheListCompletesAndAnnulsByTheShownStatusAndGivesTheMaterialBack)
{
    const int done = part(2);
    const int draft = part(-1);
    auto screen = open(wpartescampo);
    // The menu has its own order, not the buttons'.
    EXPECT_EQ(screen.menuEntries({"Acciones"}).mid(4, 7),
              QStringList({"agregar", "visualizar", "eliminar", "imprimir", "elegir", "modificar",
                           "cumplir parte de trabajo"}));
    screen.press("Tab");
    screen.press("Tab");
    EXPECT_EQ(screen.column("Estado"), QStringList({"Cumplido", "Borrador"}));
    // Dates with two digits of their year, the filter's as the parts'.
    EXPECT_EQ(screen.text("Fecha >="), "15/03/24");
    EXPECT_EQ(screen.column("Fecha"), QStringList({"15/03/24", "15/03/24"}));
    EXPECT_EQ(sulphur(), 250 - 20.4_d);

    screen.click("cumplir parte de trabajo");
    screen.expectMessage("El parte de trabajo debe estar en borrador.");

    // Another station annuls the draft after the list read it: the completion finds so under its lock and
    // says it, and the list then shows the part as it stands.
    atOtherStation([&] {
        update(TRABAJOS, {{TRABAJOS.trabStat, -2}}, TRABAJOS.trabNro == draft);
        commit();
    });
    screen.clickCell(1, "Número");
    screen.click("cumplir parte de trabajo");
    EXPECT_EQ(screen.title(), "Error");
    EXPECT_TRUE(errorShown(screen).contains(QString("El parte %1 está anulado.").arg(shownNumber(draft))))
        << errorShown(screen).join(" | ").toStdString();
    screen.press("Esc");
    EXPECT_EQ(screen.column("Estado"), QStringList({"Cumplido", "Anulado"}));
    screen.click("eliminar");
    screen.expectMessage("Este Parte ya se encuentra Anulado");
    // Op 1 opens a part of any status, and the editor then refuses what is no draft.
    screen.clickCell(1, "Op");
    screen.keys("1");
    screen.click(Actions::confirm);
    screen.expectMessage("La Orden fue modificada");
    EXPECT_FALSE(committed({BLOQPART.trabNro}, BLOQPART.trabNro == draft).size());

    screen.clickCell(0, "Número");
    screen.click("eliminar");
    screen.expectMessage("Parte de Trabajo Anulado");
    EXPECT_EQ(status(done), -2);
    EXPECT_EQ(sulphur(), 250);
    EXPECT_EQ(screen.column("Estado"), QStringList({"Anulado", "Anulado"}));
}

// A completed part whose material has since gone to another container cannot give it back: the annulment says
// so, and the part stays completed, its material where it is.
TEST_F(FieldPartScreens, AnAnnulmentThatCannotGiveTheMaterialBackKeepsThePart)
{
    const int done = part(2);
    const qint64 lot = from(LOTES).where(LOTES.ElabNro == "AZUFRE").value(LOTES.LoteNro);
    atOtherStation([&] {
        update(LOTDEP, {{LOTDEP.ObjCod, from(OBJETOS).where(OBJETOS.objTipo == "D").value(OBJETOS.ObjCod)}},
               LOTDEP.LoteNro == lot);
        commit();
    });
    auto screen = open(wpartescampo);
    screen.press("Tab");
    screen.press("Tab");
    ASSERT_EQ(screen.column("Estado").value(0), "Cumplido");
    screen.clickCell(0, "Número");
    screen.click("eliminar");
    screen.expectMessage("No se pudo Anular Parte de Trabajo");
    EXPECT_EQ(status(done), 2);
    EXPECT_EQ(sulphur(), 250 - 20.4_d);
    EXPECT_EQ(screen.column("Estado").value(0), "Cumplido");
}

// The list judges a part by the status it shows; the step that finds what another station made of it says so,
// and the list is read again so that the row agrees.
TEST_F(FieldPartScreens, AfterAnotherStationTheRowShowsWhatTheRefusalSaid)
{
    const int draft = part(-1);
    auto screen = open(wpartescampo);
    screen.press("Tab");
    screen.press("Tab");
    ASSERT_EQ(screen.column("Estado"), QStringList({"Cumplido", "Borrador"}));
    const auto elsewhere = [&](int status) {
        atOtherStation([&] {
            update(TRABAJOS, {{TRABAJOS.trabStat, status}}, TRABAJOS.trabNro == draft);
            commit();
        });
    };

    elsewhere(2);
    screen.clickCell(1, "Número");
    screen.click("Modifica el item seleccionado (1)");
    screen.expectMessage("La Orden fue modificada");
    EXPECT_EQ(screen.column("Estado"), QStringList({"Cumplido", "Cumplido"}));
    EXPECT_TRUE(committed({BLOQPART.trabNro}).empty());

    elsewhere(-2);
    screen.clickCell(1, "Número");
    screen.click("eliminar");
    screen.expectMessage("Este Parte ya se encuentra Anulado");
    EXPECT_EQ(screen.column("Estado"), QStringList({"Cumplido", "Anulado"}));
}

// Saving over another station's annulment writes nothing, says what happened, and closes the editor as a
// save does: the part can no longer be stored from here.
TEST_F(FieldPartScreens, SavingAPartAnotherStationAnnulledSaysSoAndCloses)
{
    for (const char* save : {"Guardar borrador", "Guardar cumplido"}) {
        SCOPED_TRACE(save);
        const int draft = part(-1);
        ASSERT_NE(draft, 0);
        const Rows before = committed({TRABAJOS.trabStat, TRABAJOS.trabDes}, TRABAJOS.trabNro == draft);
        auto screen = open([&] { wvelbruncampo(0, "P", draft); });
        atOtherStation([&] {
            update(TRABAJOS, {{TRABAJOS.trabStat, -2}}, TRABAJOS.trabNro == draft);
            commit();
        });
        screen.menu({"Acciones", save});
        if (QString(save) == "Guardar cumplido")
            screen.answer("¿Desea actualizar el parte de trabajo seleccionado? Recuerde que el mismo será "
                          "guardado como cumplido.",
                          Answer::Yes);
        ASSERT_EQ(screen.title(), "Error");
        const QStringList shown = errorShown(screen);
        EXPECT_TRUE(
            shown.contains("El parte de trabajo ya no está en borrador: otro puesto lo cumplió o lo anuló."))
            << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains(QString("El parte %1 está anulado.").arg(shownNumber(draft))));
        screen.press("Esc");
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(committed({TRABAJOS.trabStat, TRABAJOS.trabDes}, TRABAJOS.trabNro == draft),
                  (Rows{{-2, before.at(0).at(1)}}));
        EXPECT_TRUE(committed({BLOQPART.trabNro}).empty());
        // The next round takes the sample's draft again.
        update(TRABAJOS, {{TRABAJOS.trabStat, -1}}, TRABAJOS.trabNro == draft);
        commit();
    }
}

TEST_F(FieldPartScreens, APartIsPrintedAsItsTreeShowsIt)
{
    CaughtReports reports;
    rimppcampo({part(2)}, {.output = "SCR"});
    const QStringList lines = reports.last().lines();
    for (const char* line : {"Parcelas", "La Loma", "Tratamientos", "AZUFRADO 6 kg", "La Loma 6 kg",
                             "Azufre mojable 20,4 kg", "TRACTOR JOHN DEERE 5075E 4 hora(s)"})
        EXPECT_TRUE(lines.contains(line)) << line;

    // A crew's hours are its members', each under the crew.
    rimppcampo({part(-1)}, {.output = "SCR"});
    const QStringList crew = reports.last().lines();
    const auto at = crew.indexOf("Cuadrilla de la Loma");
    ASSERT_GE(at, 0);
    EXPECT_EQ(crew.mid(at + 1, 3), QStringList({"FERNÁNDEZ, JUAN CARLOS 7,5 hora(s)",
                                                "PEREIRA, LUCÍA 7,5 hora(s)", "SOSA, MARTÍN 7,5 hora(s)"}));
}

} // namespace talmira
