/*
 * Works the cellar map and its order panel as a user would, by mouse, keys, menus and commands,
 * and checks the map, the messages and the stored rows. Two tests build a winery from nothing; the
 * others open the console on the sample winery, with the user's rights set before it opens. An
 * action ends in a refusal, a line of the current order or a direct change of the map, and wine
 * dragged between tanks moves in the tables once the order is fulfilled. Several tests of refusals
 * take a snapshot of the tables first and compare it afterwards.
 */
#include "database/tables/cellar.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "database/tables/samples.h"
#include "database/tables/security.h"
#include "mapconsole/console.h"
#include "mapconsole/programs.h"
#include "platform/map_control/map_texts.h"
#include "platform/map_control/map_view.h"
#include "runtime/map_objects/map_objects.h"
#include "runtime/session/session.h"
#include "shell/programs.h"
#include "support/map_user.h"
#include "support/sample_cellar.h"
#include "support/sample_places.h"
#include "support/screen_fixture.h"
#include "ui/map_host.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <set>

namespace talmira {
namespace {

const QString saveQuestion = "¿Desea guardar la orden de trabajo actual?";
const QString noOrderRight =
    "No tiene permiso para agregar/editar órdenes de trabajo desde la interfaz gráfica.";

void enlarge(ScreenDriver& screen)
{
    // The window leaves any maximized state before it is resized, so that the given size takes
    // hold and the layout is the same for the tests that point at the map or measure the panel.
    screen.run([&window = screen.window()] {
        window.showNormal();
        window.resize(1700, 950);
    });
}

using NewCellar = SeededTest;

TEST_F(NewCellar, WineBoughtIntoATankIsRackedWithTheMouse)
{
    insert(PRODUCTO, {{PRODUCTO.ElabNro, "TANNAT"}, {PRODUCTO.ElabTipo, "P"}, {PRODUCTO.Cod_medida, 1}});
    commit();
    {
        // This first console is closed at the end of the block, so that the second one, opened
        // below, has to read back what was stored.
        auto screen = open(dare3);
        EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
        enlarge(screen);
        MapUser map(screen);
        map.open("CENTRAL");
        map.choose({}, {"Agregar bodega..."});
        screen.type("Nombre", "Bodega Sur");
        screen.press("Alt+C");
        map.choose("Bodega Sur", {"Abrir"});
        // Each dialog is accepted with the values it proposes, which gives the two tanks, the
        // vessel and the leg the names used below: TK01, TK02, B001 and PNA 1.
        for (const char* object : {"Depósito...", "Depósito...", "Vasija...", "Pierna..."}) {
            map.choose({}, {"Agregar", object});
            screen.press("Alt+C");
        }
        map.choose("PNA 1", {"Ocupar con vasijas como un modelo"});
        map.click("B001");
        // The model stands outside the count: 27 new vessels after B001 end at B028.
        screen.answer("Se crearán 27 vasijas vacías como SUR B001. ¿Continuar?", Answer::Yes);
        map.named("B028");

        map.choose("TK01", {"Comprar..."});
        screen.type("Producto", "TANNAT");
        screen.type("Cantidad", "1000");
        screen.press("Alt+C");
        map.drag("TK01", "TK02");
        screen.keys("400");
        EXPECT_EQ(screen.row(0), QStringList({"SUR TK01 a TK02", "400,0000", "l"}));
        screen.menu({"Trabajo", "Cumplir la orden"});

        EXPECT_EQ(map.contents("TK01"), "600 l");
        EXPECT_EQ(map.contents("TK02"), "400 l");
        EXPECT_FALSE(database().hasPendingWrites());
    }
    auto screen = open(dare3);
    MapUser map(screen);
    map.open("CENTRAL");
    map.open("Bodega Sur");
    EXPECT_EQ(map.contents("TK01"), "600 l");
    EXPECT_EQ(map.contents("TK02"), "400 l");
    EXPECT_EQ(from(TRABAJOS).where(TRABAJOS.trabBode == 1).values(TRABAJOS.trabStat), std::vector{2});

    screen.menu({"Trabajo", "Consola de órdenes..."});
    screen.choose("Estado", "Terminadas");
    screen.press("F5");
    EXPECT_EQ(screen.column("Descripción"), QStringList{"NUEVA ORDEN DESDE IG"});
}

TEST_F(NewCellar, AWineryAndItsTanksAreMadeByKeys)
{
    auto screen = open(dare3);
    enlarge(screen);
    MapUser map(screen);
    const auto current = [&] {
        const MapControl& control = map.control();
        // The view is looked up again at each call, because Return and Backspace change the frame
        // and with it the viewport. Without a current item the name is empty.
        const MapItem* item =
            qobject_cast<MapView*>(control.viewportOf(control.getFrame()->key())->parentWidget())->current();
        return item ? mapNameOf(*item->object()).toStdString() : "";
    };
    EXPECT_EQ(current(), "CENTRAL");
    screen.press("Return");
    screen.press("Ctrl+Menu");
    screen.menu({"Agregar bodega..."});
    screen.type("Nombre", "Bodega Sur");
    screen.press("Alt+C");
    EXPECT_EQ(current(), "Bodega Sur");
    screen.press("Return");
    EXPECT_EQ(map.control().getFrame()->description, "Bodega Sur");
    for (int tank = 1; tank <= 2; ++tank) {
        screen.press("Ctrl+Menu");
        screen.menu({"Agregar", "Depósito..."});
        screen.press("Alt+C");
    }
    screen.press("Home");
    EXPECT_EQ(current(), "TK01");
    screen.press("Right");
    EXPECT_EQ(current(), "TK02");
    screen.press("Backspace");
    EXPECT_EQ(map.control().getFrame()->kind, MapKind::Company);
}

/// The console on the main winery of the sample.
class Console : public SampleWineryTest {
protected:
    enum class User {
        Administrator,
        WithoutMapRights, ///< The administrator, without the map's rights.
        CellarHand,       ///< BODEGUERO, who holds the map's rights and no other option.
    };

    // start runs before the window exists: it stores the user's rights and returns the opened
    // screen. The fixture's members keep this order, since map is built on screen.
    explicit Console(User user = User::Administrator) : screen(start(user)) { enlarge(screen); }

    static ScreenDriver start(User user)
    {
        update(USUARI, {{USUARI.UsuaBode, 1}}, {});
        if (user == User::WithoutMapRights)
            removeWhere(RIGHTS, RIGHTS.MenuCod == mapRightsMenu().code);
        if (user == User::CellarHand) {
            constexpr int cellarHand = 3;
            // Just the options of the map's rights menu are granted, so the user can edit the map
            // but may not open other programs from it. The rows are committed before pambusuario
            // is called for that user.
            for (const DefaultMenu::Option& option : mapRightsMenu().options)
                insert(RIGHTS, {{RIGHTS.MenuCod, mapRightsMenu().code},
                                {RIGHTS.MenuOpt, option.number},
                                {RIGHTS.UsuaCod, cellarHand}});
            commit();
            pambusuario(cellarHand, 1);
        }
        commit();
        return open(dare3);
    }

    void command(const QString& name, const QString& extra = {})
    {
        // The command goes straight to the screen, without a menu or button that might be
        // disabled. A true result means that the name was handled; commands that refuse their
        // target with a message also give it.
        screen.run([=] { EXPECT_TRUE(Screen::named("dare3")->dispatch(name, extra)); });
    }

    static LineKey lastLine(int line) { return {{from(TRABAJOS).value(maximumOf(TRABAJOS.trabNro))}, line}; }
    /// Gives the lot of TK04 the number that is TK01's code on the map.
    MapKey ambiguousLot()
    {
        // Any lot that already has this number is moved to 9999 first; otherwise two lots would
        // end up sharing it. Both LOTES and LOTDEP change, since the lot and its place are joined
        // by the number, and F5 makes the map read the new numbers.
        const qint64 number = sample::container("TK01");
        const auto renumber = [](qint64 from, qint64 to) {
            update(LOTES, {{LOTES.LoteNro, to}}, LOTES.LoteNro == from);
            update(LOTDEP, {{LOTDEP.LoteNro, to}}, LOTDEP.LoteNro == from);
        };
        renumber(number, 9999);
        renumber(sample::lotIn("TK04"), number);
        commit();
        screen.press("F5");
        return {MapKind::Lot, number};
    }

    ScreenDriver screen;
    MapUser map{screen};
};

TEST_F(Console, EveryCommandIsThereOnceAndEveryDefaultOptionNamesOne)
{
    // The 145 names and the eight short ones have to be distinct, 153 in all; a command added or
    // taken away changes the figure here.
    constexpr size_t shortNames = 8;
    std::set<QString> names;
    for (const NamedCommand& named : allCommands())
        EXPECT_TRUE(names.insert(named.name).second) << named.name;
    EXPECT_EQ(names.size(), 145 + shortNames);

    for (const DefaultMenu& menu : mapConsoleMenus()) {
        std::set<int> numbers;
        for (const auto& [number, caption, program] : menu.options) {
            EXPECT_TRUE(numbers.insert(number).second) << menu.name << number;
            EXPECT_LE(program.size(), OPCION.MenuOptPrg.mask().width) << program;
            const bool isCommand =
                findCommand(program) || findCommand(program + "_FR") || program == Actions::help;
            // Three kinds of option need no command: one without a program, one whose program
            // begins with M, and those of the rights menu, which stand for permissions.
            EXPECT_TRUE(isCommand || program.isEmpty() || program[0] == u'M'
                        || menu.code == mapRightsMenu().code)
                << program;
        }
    }
}

TEST_F(Console, CommandsRefuseAMissingTargetAndOneOfAnotherKind)
{
    const auto expectRefusals = [&](std::vector<std::pair<const char*, const char*>> cases) {
        for (const auto& [name, refusal] : cases) {
            SCOPED_TRACE(name);
            command(name);
            screen.expectMessage(refusal);
        }
    };
    expectRefusals({{"u_verlotes", "No hay ningún objeto activo"},
                    {"U_PLA", "No hay ningún objeto activo"},
                    {"U_COM", "No hay ningún objeto activo."},
                    {"ID_VER_UB", "El mapa seleccionado debe ser una pierna"},
                    {"ID_AGREGAR_BO_FR", "El objeto seleccionado debe ser un núcleo"},
                    {"ID_CUMP_OT", "No hay ninguna orden de trabajo abierta."},
                    {"ID_PEGAR_FR", "La selección del portapapeles está vacía"}});
    map.click("TK05");
    expectRefusals({{"U_ENV", "El depósito indicado se encuentra vacío."},
                    {"I_VHA", "El depósito seleccionado se encuentra vacío."},
                    {"U_SAC", "Solo puede indicar una pierna."},
                    {"U_AGP", "El objeto indicado debe ser una bota de una pierna"}});
    map.click("ALM1");
    expectRefusals({{"U_CLO", "El depósito seleccionado no puede ser multilote."}});
    command("ID_CERRAR_MAPA");
    expectRefusals(
        {{"ID_200", "No hay ningún mapa activo"}, {"ID_CERRAR_MAPA", "No hay ningún mapa seleccionado"}});
}

// An action that waits for the user to point at its target refuses a target of another kind, and asks
// for nothing more.
TEST_F(Console, AnActionThatWaitsForItsTargetRefusesOneOfAnotherKind)
{
    const auto before = everyTable();
    struct Case {
        const char* name;
        const char* first;
        const char* command;
        const char* then;
        const char* refusal;
    };
    for (const auto& [name, first, order, then, refusal] : {
             Case{"model of containers", nullptr, "ID_AGREGAR_ND_FR", "PNA 1",
                  "Debe seleccionar un Recipiente"},
             Case{"bottling into a leg", "TK01", "U_ENV", "PNA 1", "Debe seleccionar un recipiente"},
         }) {
        SCOPED_TRACE(name);
        if (first)
            map.click(first);
        command(order);
        // The click is meant for the waiting command and not for the selection. The refusal ends
        // the wait, so the next case can start with a plain click.
        map.click(then);
        screen.expectMessage(refusal);
    }

    map.click("TK01");
    command("U_DESCUBE");
    // Destinations of a descube are pointed at with clicks and confirmed with Seleccionar, which
    // is where the leg is refused.
    map.click("PNA 1");
    map.choose("PNA 1", {"Seleccionar"});
    screen.expectMessage("Solo puede indicar depósitos para destinos de descube.");

    // A set is made of the barrels of one leg, pointed at in the leg's own map.
    map.open("PNA 1");
    map.click("B102");
    command("U_CRP");
    // The command keeps waiting while the user goes up from the leg to the winery, so the tank
    // clicked there is judged as its target.
    screen.press("Backspace");
    map.click("TK01");
    screen.expectMessage("Debe seleccionar una bota de una pierna");
    EXPECT_EQ(everyTable(), before);
}

// What a leg cannot give or take, and a correction, a property or a lot that cannot be, are each refused in
// their words, and nothing is written.
TEST_F(Console, MovesSamplesAndPropertiesThatCannotBeAreRefused)
{
    // B102 is made a container for several lots so that sampling it can be refused. The snapshot
    // comes after this change, so that the change does not count as a write.
    update(DEPOSITO, {{DEPOSITO.PileMulti, "S"}}, DEPOSITO.PileCod == "B102");
    commit();
    screen.press("F5");
    const auto before = everyTable();
    const qint64 leg = sample::leg(1);
    const auto at = [&](int level, int position) {
        return MapKey{MapKind::Location, mapcode::ofLocation(leg, level, position)};
    };
    // Position 0 stands for the level as a whole, while positions from 1 on are places in it.
    const MapKey emptyLevel{MapKind::Level, mapcode::ofLocation(leg, 3, 0)}; // the first two are full

    map.click("TK01");
    command("I_ANP");
    screen.expectMessage("Se esperaba una vasija, una escala o un grupo.");
    command("U_COR");
    screen.enter("Corrección", "DESBOR");
    screen.expectMessage("Esa operación no es una corrección.");
    screen.press("Esc");
    map.choose("TK01", {"Propiedades"});
    screen.enter("Izquierda", "-5");
    screen.expectMessage("Indique un número de 0 a 9999, o nada para dejarlo como está.");
    screen.press("Esc");

    map.open("PNA 1");
    // Level 3 is empty, so it serves both as a place without a set and as a source with nothing to
    // move; level 2 is full and cannot take another barrel.
    map.click(at(3, 1));
    command("U_DEP");
    screen.expectMessage("La ubicación no se encuentra en ningún conjunto permanente");
    map.drag(emptyLevel, at(3, 5));
    screen.menu({"Mover vasijas aquí"});
    screen.expectMessage("No hay vasijas para mover en el origen indicado.");
    map.click("B101");
    map.click("B102", Qt::ControlModifier);
    map.choose("B102", {"Ordenar análisis..."});
    screen.expectMessage("No puede seleccionar un depósito multilote para ordenar muestras.");
    map.drag(emptyLevel, map.named("B111"));
    screen.expectMessage("No hay productos para mover en el origen indicado.");
    map.drag(map.named("B101"), MapKey{MapKind::Level, mapcode::ofLocation(leg, 2, 0)});
    screen.menu({"Mover vasijas aquí"});
    screen.expectMessage("En CEN PNA 1 E2 no hay ubicaciones libres para la vasija. Indique una pierna, una "
                         "escala o una ubicación con lugar.");
    // The comparison stands here because the other station writes from now on.
    EXPECT_EQ(everyTable(), before);

    screen.press("Backspace");
    // A lot that another station moved out after the map showed it.
    const MapKey lot{MapKind::Lot, lotsIn(sample::container("ALM1")).at(0).number};
    // The map is not refreshed after this, so the lot can still be dragged and the refusal has to
    // come from the tables.
    atOtherStation([&] {
        removeWhere(LOTDEP, LOTDEP.LoteNro == lot.code);
        commit();
    });
    map.drag(lot, map.named("TK05"));
    screen.expectMessage(QString("El lote %1 ya no está en ningún recipiente.").arg(lot.code));
    // And an empty tank that another station removed.
    atOtherStation([&] {
        removeWhere(OBJETOS, OBJETOS.ObjAlt == "TK10");
        commit();
    });
    // TK10 is still drawn, so its dialog opens as usual; the missing object is noticed when the
    // sample is to be stored. No sample row may remain, nor an order line from the lot dragged
    // above.
    map.choose("TK10", {"Ordenar análisis..."});
    screen.clickCell(1, "Pedir");
    screen.press("Alt+C");
    screen.expectMessage("El objeto del que se pide la muestra ya no existe.");
    screen.press("Esc");
    EXPECT_EQ(from(MUESTRAS).where(MUESTRAS.ObjCod == map.named("TK10").code).count(), 0);
    EXPECT_TRUE(screen.column("Mover/dosis").isEmpty());
}

// The map is read again after a sale or a purchase whatever its program said, and after the records of a lot
// even when the console refused them.
TEST_F(Console, ACommandThatChangesWineReloadsTheMapWhateverCameOfIt)
{
    // Changes the lot in B101 behind the console's back. The map shows the new figure only if the
    // command read it again: 225 becomes 200, 190 and 180, and stays at 180 after 170 is stored,
    // because I_VHA does not reload.
    const auto holdsElsewhere = [&](int litres) {
        atOtherStation([&] {
            update(LOTES, {{LOTES.LoteCant, litres}}, LOTES.LoteNro == sample::lotIn("B101"));
            commit();
        });
    };
    EXPECT_EQ(map.contents("B101"), "225 l");
    holdsElsewhere(200);
    command("U_LEGAJO");
    screen.expectMessage("No hay ningún objeto activo.");
    EXPECT_EQ(map.contents("B101"), "200 l");

    holdsElsewhere(190);
    map.click("TK05"); // empty
    command("U_VEN");
    screen.expectMessage("No hay ningún lote al que dar salida.");
    EXPECT_EQ(map.contents("B101"), "190 l");

    holdsElsewhere(180);
    command("U_FIXAOF");
    screen.expectMessage("El depósito seleccionado se encuentra vacío.");
    EXPECT_EQ(map.contents("B101"), "180 l");

    // A lot's history reads nothing again.
    holdsElsewhere(170);
    command("I_VHA");
    screen.expectMessage("El depósito seleccionado se encuentra vacío.");
    EXPECT_EQ(map.contents("B101"), "180 l");
}

TEST_F(Console, AMapLoadsWithTheSameStatementsWhateverItHolds)
{
    // Counts the statements that one load sends. An equal count for the winery, full of objects,
    // and for the root means that contents are not read object by object.
    const auto statementsFor = [](qint64 code) {
        const qint64 before = database().statementsSent();
        MapObjectPtr loaded;
        pgetmapa(code, 0, loaded);
        return database().statementsSent() - before;
    };
    EXPECT_EQ(statementsFor(sample::winery), statementsFor(mapcode::root));
    EXPECT_EQ(map.contents("B101"), "225 l");

    map.open("ALM1");
    EXPECT_EQ(map.control().getFrame()->children.size(), 2u);
    const qint64 store = map.control().getFrame()->code;
    screen.run([] { Screen::named("dare3")->dispatch("ID_ABRIR_BODEGA"); });
    screen.doubleClickCell(0, "Nombre");
    EXPECT_EQ(map.control().maps().size(), 2u);
    EXPECT_EQ(map.control().getFrame()->code, sample::winery);
    EXPECT_EQ(getLocals("mapaActual"), Value(store));
}

TEST_F(Console, AWineryShowsWhatStandsInItsLegsAsTheLegsOwnMapDoes)
{
    const qint64 leg = sample::leg(1);
    // The corners are level times 1000 plus position. The set runs on from the end of one level to
    // the next, so it covers E1 3 to 10 and E2 1 and 2, which are the places starred in the lines
    // expected below.
    createMapObject(u'C', leg, {}, QRect(1003, 2002, 1, 1)); // from E1 3 to E2 2
    // Two vessels in one place: the one made later stands there.
    update(OBJETOS, {{OBJETOS.objPadre, mapcode::ofLocation(leg, 1, 2)}},
           OBJETOS.ObjCod == sample::container("B101"));
    commit();
    // Writes a level as one line: position, a star if it lies in a set, then the container with
    // its quantity or a dash. Trimming removes the blank after a barrel without wine, such as
    // B110.
    const auto places = [](const MapObject& shown) {
        QStringList lines;
        for (const MapObjectPtr& level : shown.children) {
            QString& line = lines.emplace_back(mapNameOf(*level) + ':');
            for (const MapObjectPtr& location : level->children) {
                const auto container = toUbicacion(location)->container();
                line +=
                    QString(" %1%2 %3")
                        .arg(QString::number(location->x), location->permanentSet ? "*" : "",
                             container ? (mapNameOf(*container) + ' ' + mapQuantityOf(*container)).trimmed()
                                       : "-");
            }
        }
        return lines;
    };
    MapObjectPtr winery, own;
    pgetmapa(sample::winery, MapViews::Normal, winery);
    pgetmapa(leg, MapViews::Normal, own);
    const auto inWinery = std::ranges::find(winery->children, MapKey{MapKind::Leg, leg}, &MapObject::key);
    ASSERT_NE(inWinery, winery->children.end());

    const QStringList shown = places(**inWinery);
    EXPECT_EQ(shown, places(*own));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], "Escala 1: 1 - 2 B102 225 l 3* B103 225 l 4* B104 225 l 5* B105 225 l 6* B106 225 l "
                        "7* B107 225 l 8* B108 225 l 9* B109 225 l 10* B110");
    EXPECT_TRUE(shown[1].startsWith("Escala 2: 1* B111 225 l 2* B112 225 l 3 B113 225 l"));
    EXPECT_EQ(shown[2], "Escala 3: 1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 -");
}

TEST_F(Console, AContainersLotsAreShownInTheOrderOfTheirNumbers)
{
    const qint64 store = sample::container("ALM1");
    const qint64 first = lotsIn(store).at(0).number;
    // The first lot gets the highest number, so an order by number has to put it last; an order
    // kept from before would leave it first.
    update(LOTES, {{LOTES.LoteNro, 99'999}}, LOTES.LoteNro == first);
    update(LOTDEP, {{LOTDEP.LoteNro, 99'999}}, LOTDEP.LoteNro == first);
    commit();
    for (const qint64 map : {sample::winery, store}) {
        MapObjectPtr loaded;
        pgetmapa(map, MapViews::Normal, loaded);
        // On the store's own map the container is the frame itself; on the winery's it is one of
        // the children.
        const auto* shown = loaded->kind == MapKind::Container ? loaded.get() : nullptr;
        for (const MapObjectPtr& child : loaded->children)
            shown = child->code == store && child->kind == MapKind::Container ? child.get() : shown;
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->children.size(), 2u);
        EXPECT_EQ(shown->children.back()->code, 99'999);
    }
}

TEST_F(Console, AFailedFulfilmentKeepsTheOrderAndTheConsoleStaysOpenUntilItIsSettled)
{
    const auto before = everyTable();
    map.drag("TK01", "TK05");
    screen.keys("100");
    map.drag("TK06", "TK02"); // another wine
    screen.press("F3");
    screen.type("Descripción", "DESBORRE");
    screen.press("Alt+C");
    command("ID_CUMP_OT");
    screen.press("Esc"); // the error window
    EXPECT_EQ(screen.column("Mover/dosis"), QStringList({"100,0000", "16.000,0000"}));
    // The order has one line within a tank's reach and one that mixes wines, yet nothing of either
    // may be stored: the fulfilment is one unit, and the order stays in the panel with both lines.
    EXPECT_EQ(everyTable(), before);

    // The second line is the current one, so it is the one removed; the line of 100 is what
    // remains to be saved.
    screen.click("Eliminar línea");
    screen.press("Esc");
    screen.answer(saveQuestion, Answer::Cancel);
    screen.press("Esc");
    screen.answer(saveQuestion, Answer::Yes);
    EXPECT_FALSE(screen.isOpen());
    const Row order = *find(TRABAJOS, {lastLine(1).order.number, 0});
    EXPECT_EQ(order[TRABAJOS.trabDes], "DESBORRE");
    EXPECT_EQ(order[TRABAJOS.trabStat], OrderStatus::Draft);
    EXPECT_EQ(order[TRABAJOS.trabUltLin], 1);
    EXPECT_EQ(lineWork(lastLine(1)).quantity.amount, 100);
}

TEST_F(Console, TheOrderPanelStandsAtTheRightEdgeAndItsGridShowsWholeRows)
{
    map.drag("TK01", "TK05");
    screen.keys("100");
    QWidget& window = screen.window();
    const auto* grid = window.findChild<QTableView*>("sideRows");
    ASSERT_TRUE(grid);
    const QWidget* panel = grid->parentWidget();
    const QWidget* mapArea = window.findChild<daxMapaX*>();
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    for (const int height : {950, 707, 700}) {
        SCOPED_TRACE(height);
        screen.run([&] { window.resize(1700, height); });
        EXPECT_EQ(panel->mapTo(&window, QPoint(panel->width(), 0)).x(), window.width());
        // For a QRect, right() is left + width - 1, hence the further 1 to get a margin of 10
        // pixels.
        EXPECT_EQ(panel->width() - grid->geometry().right() - 1, 10);
        EXPECT_EQ(grid->y(), 50);
        EXPECT_EQ(mapArea->width(), grid->mapTo(mapArea->parentWidget(), QPoint()).x() - 12);
        EXPECT_EQ(mapArea->height(), panel->height());
        EXPECT_GT(grid->viewport()->height(), 0);
        // The height of the grid has to come out as a multiple of the row height at these window
        // heights, so that no row is shown in part.
        EXPECT_EQ(grid->viewport()->height() % rowHeight, 0) << grid->viewport()->height();
    }
}

TEST_F(Console, TheQuantityProposedForADraggedTankHasItsThousandsPoint)
{
    map.drag("TK01", "TK05");
    const auto* typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text(), "18.500,0000");
    screen.keys("750");
    EXPECT_EQ(screen.row(0).at(1), "750,0000");
}

TEST_F(Console, ALineKeepsItsTypedQuantityThroughAnotherOperationAndItsDialog)
{
    map.drag("TK01", "TK05");
    screen.keys("750");
    auto* grid = screen.window().findChild<QAbstractItemView*>("sideRows");
    // The signal is what a right click near the top of the grid would send; emitting it opens the
    // menu of the first line without moving the mouse.
    screen.run([grid] { emit grid->customContextMenuRequested({10, 10}); });
    screen.menu({"DESBORRE"});
    screen.press("F7");
    screen.type("Observaciones", "Sin airear");
    screen.click("Requiere atención");
    screen.press("Alt+C");
    EXPECT_EQ(screen.row(0), QStringList({"DESBOR de CEN TK01 a TK05 (*)", "750,0000", "l"}));
    EXPECT_EQ(screen.text("sideNotes"), "Sin airear");

    screen.menu({"Trabajo", "Programar la orden"});
    EXPECT_EQ(map.contents("TK05"), "");
    EXPECT_TRUE(lineWork(lastLine(1)).needsAttention);
    EXPECT_EQ((*find(TRABAJOS, {lastLine(1).order.number, 0}))[TRABAJOS.trabStat], OrderStatus::Programmed);
}

TEST_F(Console, ALotAmongContainersIsNeverTakenForTheContainerOfItsNumber)
{
    // The lot lies in TK04 but has the number of the container TK01. Code that compared numbers
    // without the kind would list TK01 here. Dragging one of the two selected objects takes both
    // along, which gives two lines.
    map.click(ambiguousLot());
    map.click("TK03", Qt::ControlModifier);
    map.drag("TK03", "TK05");
    EXPECT_EQ(screen.row(0).first(), "CEN TK04 a TK05");
    EXPECT_EQ(screen.row(1).first(), "CEN TK03 a TK05");

    command("U_MERSEL");
    EXPECT_EQ(screen.column("Lugar"), QStringList({"CEN TK03", "CEN TK04"}));
}

TEST_F(Console, LotsSentToAnotherWineryStayLots)
{
    map.click(ambiguousLot());
    screen.run([this] {
        static_cast<MapConsole*>(Screen::named("dare3"))->pointer.selection = map.control().getSelected();
    });
    command("U_MPBSEL");
    screen.clickCell(1, "Nombre");
    screen.press("Return");
    map.rightClick("LM03");
    EXPECT_EQ(screen.menuEntries().first(), "Seleccionar");
    screen.menu({"Seleccionar"});
    command("ID_CUMP_OT");

    // LM03 gets the wine of the lot and TK04 ends up empty; had the number been read as a
    // container, TK01 would have been emptied instead.
    EXPECT_EQ(map.contents("LM03"), "8.600 l");
    map.control().show({MapKind::Winery, sample::winery});
    EXPECT_EQ(map.contents("TK04"), "");
}

TEST_F(Console, ATanksTemplateEntryMakesADraftFromThatTank)
{
    map.rightClick("TK01");
    screen.menu({"Plantilla: TRASIEGO Y SULFITADO"});

    // The order is found by its template, and its first line must have the tank under the mouse as
    // the object of role O. The template's two steps follow as lines in the order MOVLOT, SULFIT.
    const auto order = from(TRABAJOS).where(TRABAJOS.TempCod == "TRASUL").first();
    ASSERT_TRUE(order);
    screen.expectMessage(
        QString("Se creó la orden de trabajo %1 en borrador.").arg((*order)[TRABAJOS.trabAbrv]));
    EXPECT_EQ((*order)[TRABAJOS.trabStat], OrderStatus::Draft);
    const Condition lineOne =
        TOBJETOS.trabNro == (*order)[TRABAJOS.trabNro] && TOBJETOS.TrabLin == 1 && TOBJETOS.tobjRol == "O";
    EXPECT_EQ(from(TOBJETOS).where(lineOne).value(TOBJETOS.ObjCod), sample::container("TK01"));
    EXPECT_EQ(from(TLINEAS)
                  .where(TLINEAS.trabNro == (*order)[TRABAJOS.trabNro])
                  .orderBy({TLINEAS.TrabLin})
                  .values(TLINEAS.trabOper),
              std::vector<QString>({"MOVLOT", "SULFIT"}));
}

TEST_F(Console, TheMenuKeyOpensATanksMenuBesideItWithItsTemplates)
{
    for (const char* key : {"Home", "Down", "Left", "Left"})
        screen.press(key);
    EXPECT_EQ(map.control().getActive()->key(), map.named("TK01"));
    // A square of about 120 pixels around the middle of the tank, in screen coordinates. It is
    // measured before the menu opens, while the map is still the window in front.
    const QRect tank = [&] {
        const QWidget* viewport = map.control().viewportOf(map.control().getFrame()->key());
        const QPoint middle =
            viewport->mapToGlobal(*map.control().reveal(map.control().getFrame()->key(), map.named("TK01")));
        return QRect(middle - QPoint(60, 60), middle + QPoint(60, 60));
    }();
    screen.press("Menu");
    // The front window is now the menu, so its top left corner tells where it opened: it has to
    // lie to the right of the tank's middle.
    const QPoint corner = screen.window().geometry().topLeft();
    EXPECT_TRUE(tank.contains(corner)) << corner.x() << ' ' << corner.y();
    EXPECT_GT(corner.x(), tank.center().x());
    screen.menu({"Plantilla: TRASIEGO Y SULFITADO"});

    const auto order = from(TRABAJOS).where(TRABAJOS.TempCod == "TRASUL").first();
    ASSERT_TRUE(order);
    screen.expectMessage(
        QString("Se creó la orden de trabajo %1 en borrador.").arg((*order)[TRABAJOS.trabAbrv]));
    EXPECT_EQ((*order)[TRABAJOS.trabStat], OrderStatus::Draft);
    EXPECT_EQ(from(TOBJETOS)
                  .where(TOBJETOS.trabNro == (*order)[TRABAJOS.trabNro] && TOBJETOS.TrabLin == 1
                         && TOBJETOS.tobjRol == "O")
                  .value(TOBJETOS.ObjCod),
              sample::container("TK01"));
}

TEST_F(Console, F6RacksATankOntoAnotherAsADragDoes)
{
    // The first four keys go to TK01. F6 picks it up, Esc lets it go, F6 picks it up again, four
    // steps right reach TK05, and the F6 below drops it there.
    for (const char* key :
         {"Home", "Down", "Left", "Left", "F6", "Esc", "F6", "Right", "Right", "Right", "Right"})
        screen.press(key);
    EXPECT_EQ(screen.title(), "Interfaz Gráfica");
    screen.press("F6");
    screen.keys("750");
    EXPECT_EQ(screen.row(0), QStringList({"CEN TK01 a TK05", "750,0000", "l"}));
    screen.press("F9"); // back from the order's grid
    screen.press("Left");
    EXPECT_EQ(map.control().getActive()->key(), map.named("TK04"));

    // A click on the map leaves it the focus, though the order's grid holds the cursor.
    screen.press("F6");
    screen.press("Right");
    screen.press("F6");
    screen.keys("10");
    // The cursor of the grid is on the new line, so the arrow would move there if the click did
    // not give the map the keyboard; the step from TK03 to TK02 shows that it did.
    map.click("TK03");
    screen.press("Left");
    EXPECT_EQ(map.control().getActive()->key(), map.named("TK02"));
}

TEST_F(Console, ABarrelDroppedOnAFreeLocationMovesThere)
{
    map.open("PNA 1");
    const qint64 location = mapcode::ofLocation(map.control().getFrame()->code, 3, 2);
    const MapKey barrel = map.named("B101");
    map.drag(barrel, {MapKind::Location, location});
    EXPECT_EQ(screen.menuEntries(),
              QStringList({"Mover productos aquí", "Mover vasijas aquí", "-", "Cancelar"}));
    screen.menu({"Mover vasijas aquí"});
    EXPECT_EQ(screen.row(0).last(), "vasijas");
    command("ID_CUMP_OT");
    EXPECT_EQ(containersIn(location), std::vector{barrel.code});

    map.choose("B102", {"Crear conjunto permanente"});
    map.click("B104");
    screen.menu({"Ver", "Conjuntos permanentes de la pierna"});
    // Reading the map again has to keep the chosen view. B102 and B104 mark the ends of the set,
    // so position 3 lies in it and 5 does not.
    screen.press("F5");
    const auto& leg = dynamic_cast<const MapLeg&>(*map.control().getFrame());
    EXPECT_EQ(leg.view(), MapViews::PermanentSets);
    EXPECT_NE(leg.locationAt({1, 3})->permanentSet, 0);
    EXPECT_EQ(leg.locationAt({1, 5})->permanentSet, 0);
}

// A set is numbered as plain objects are: its name takes its leg from the leg that it lies on.
TEST_F(Console, APermanentSetAndItsSamplesAreNamedByItsLeg)
{
    map.open("PNA 1");
    map.choose("B102", {"Crear conjunto permanente"});
    map.click("B104");
    // B103 was not pointed at when the set was made, but it lies between the ends, and that is
    // enough to reach the set. The titles name the set by leg, level and positions 2 to 4, not by
    // the barrel clicked.
    map.choose("B103", {"Ordenar análisis del conjunto..."});
    EXPECT_EQ(screen.title(), "Agendar análisis: CEN PNA 1 E1   2 -   4");
    screen.clickCell(1, "Pedir");
    screen.press("Alt+C");

    map.choose("B103", {"Muestras del conjunto"});
    EXPECT_EQ(screen.title(), "Muestras de CEN PNA 1 E1   2 -   4");
    const QStringList places = screen.column(" Ubicación ");
    ASSERT_EQ(places.size(), 1);
    EXPECT_TRUE(places[0].startsWith("CEN PNA 1 E1")) << places[0].toStdString();
}

TEST_F(Console, NeighbouringBarrelsAreSampledAsOneRangeAndOthersEachByItself)
{
    map.open("PNA 1");
    const auto samplesFor = [&](const char* other) {
        // The count is taken as a difference, since the samples of the first call stay for the
        // second. The plain click drops the earlier selection.
        const qint64 before = from(MUESTRAS).count();
        map.click("B101");
        map.click(other, Qt::ControlModifier);
        map.choose(other, {"Ordenar análisis..."});
        screen.clickCell(1, "Pedir");
        screen.press("Alt+C");
        return from(MUESTRAS).count() - before;
    };
    EXPECT_EQ(samplesFor("B102"), 1);
    EXPECT_EQ(samplesFor("B103"), 2);
}

TEST_F(Console, ARightClickGivesUpAnActionThatWaitsForAClick)
{
    command("ID_AGREGAR_NP_FR");
    map.click("TK01");
    screen.expectMessage("Debe seleccionar una pierna");
    map.click("PNA 1");

    command("ID_AGREGAR_ND_FR");
    // The right click ends the wait for a model. Esc closes its menu, and the click on TK02 then
    // selects it, as the status shows, instead of opening a dialog.
    map.rightClick("TK01");
    screen.press("Esc");
    map.click("TK02");
    EXPECT_EQ(screen.title(), "Interfaz Gráfica");
    EXPECT_TRUE(screen.status().startsWith("CEN TK02: "));
}

TEST_F(Console, WhatIsMovedArrangedResizedOrDeletedIsStored)
{
    // Reads the row afresh at each call, so the checks are of what is stored and not of what is
    // drawn.
    const auto stored = [&](const char* name) { return *find(OBJETOS, {map.named(name).code}); };
    map.dragToBackground("TK02");
    EXPECT_GT(stored("TK02")[OBJETOS.objX], 500);

    map.click("TK01");
    map.click("TK07", Qt::ControlModifier);
    map.choose("TK07", {"Propiedades"});
    // The field is blank where the selected tanks differ, and a field left blank changes nothing:
    // TK07 gets the height of 70 and keeps its own left edge of 72.
    EXPECT_EQ(screen.text("Izquierda"), "");
    screen.type("Alto", "70");
    screen.press("Alt+C");
    EXPECT_EQ(stored("TK07")[OBJETOS.objAlto], 70);
    EXPECT_EQ(stored("TK07")[OBJETOS.objX], 72);
    screen.menu({"Formato", "Alinear arriba"});
    EXPECT_EQ(stored("TK07")[OBJETOS.objY], stored("TK01")[OBJETOS.objY]);

    // The code is kept now because the label can no longer be found by name once it is deleted.
    // The right click on it comes before TK03 is chosen, so U_DEL has to act on the current
    // selection and not on the object of the last menu.
    const qint64 label = map.named("Sala de crianza").code;
    map.rightClick("Sala de crianza");
    screen.press("Esc");
    map.click("TK03");
    command("U_DEL");
    // A container keeps its row and is marked D, while the label's row is removed.
    EXPECT_EQ(stored("TK03")[OBJETOS.objTipo], "D");
    map.choose("Sala de crianza", {"Eliminar"});
    EXPECT_FALSE(find(OBJETOS, {label}));
    EXPECT_FALSE(database().hasPendingWrites());
}

TEST_F(Console, OnlyContainersThatExistArePasted)
{
    const size_t before = containersIn(sample::winery).size();
    // The list holds a real tank and then the winery itself. One wrong code refuses the whole
    // paste: TK01 is not pasted either, as the count of two copies below shows.
    QApplication::clipboard()->setText(
        QString("[objetos-orvenda]\nD\n%1\n%2\n").arg(map.named("TK01").code).arg(sample::winery));
    map.choose({}, {"Pegar"});
    screen.expectMessage("El portapapeles nombra el objeto 1010000000, que no es un recipiente.");

    map.click(ambiguousLot());
    // The lot copied has the number of tank TK01, so pasting by number alone would make a copy of
    // that tank.
    command("ID_COPIAR");
    map.click("TK01");
    map.click("TK02", Qt::ControlModifier);
    map.choose("TK02", {"Pegar"});
    screen.expectMessage("No está definida la operación para ese tipo de objeto");

    map.choose("TK02", {"Copiar"});
    map.choose({}, {"Pegado especial"});
    EXPECT_EQ(containersIn(sample::winery).size(), before + 2);
    map.named("TK12");
}

TEST_F(Console, AStoredMenuKeepsEveryItemHoweverMany)
{
    // Options 11 to 99 make 89 items. Each is granted to the administrator as well, and
    // pambusuario is called once the rows are committed.
    for (int option = 11; option <= 99; ++option) {
        insert(OPCION, {{OPCION.MenuCod, 9005},
                        {OPCION.MenuOpt, option},
                        {OPCION.MenuOptNom, "Ver"},
                        {OPCION.MenuOptPrg, "I_VER"}});
        insert(RIGHTS, {{RIGHTS.MenuCod, 9005}, {RIGHTS.MenuOpt, option}, {RIGHTS.UsuaCod, administrator}});
    }
    commit();
    pambusuario(administrator, 1);
    map.rightClick("Prensa 1");
    EXPECT_EQ(screen.menuEntries().count("Ver"), 89);
    EXPECT_EQ(screen.menuEntries().last(), "Propiedades");
}

class ConsoleWithoutRights : public Console {
protected:
    ConsoleWithoutRights() : Console(User::WithoutMapRights) {}
};

TEST_F(ConsoleWithoutRights, NoRoadChangesTheMapOrStartsAnOrder)
{
    const auto before = everyTable();
    map.drag("TK01", "TK05");
    EXPECT_EQ(screen.status(), noOrderRight);
    map.dragToBackground("TK02");
    EXPECT_EQ(screen.status(), "No tiene permiso para modificar los elementos de la interfaz gráfica");
    map.rightClick("TK01");
    EXPECT_FALSE(screen.menuEntries().contains("Propiedades"));
    screen.press("Esc");
    for (const char* name : {"U_MOD", "RENOMBRAR"}) {
        command(name);
        screen.expectMessage("No tiene permiso para modificar los depósitos");
    }
    // Copying needs no right. It also fills the clipboard, so that the paste below is refused for
    // the missing right and not for an empty selection.
    command("ID_COPIAR");

    for (const char* name :
         {"ID_NUEVA_OT", "ID_PROG_OT", "ID_CUMP_OT", "ID_ASISTCOR", "ID_ASISTMOV",    "ID_ASISTMVAS",
          "U_PLA",       "U_COR",      "U_MPBO",     "U_MVBO",      "ID_TRASIEGO",    "ID_AGREGAR_DE_FR",
          "ID_ETIQUETA", "U_AND_FR",   "U_CRP",      "ID_PEGAR_FR", "ID_PROPIEDADES", "ID_IGUALAR",
          "U_MOD_FR",    "U_DEL"}) {
        // The status is cleared first, or the refusal of the command before would pass for that of
        // this one.
        Screen::named("dare3")->setStatus({});
        command(name, "X");
        EXPECT_TRUE(screen.status().startsWith("No tiene permiso")) << name;
    }
    EXPECT_FALSE(screen.window().findChild<QAction*>("ID_NUEVA_OT")->isEnabled());
    EXPECT_EQ(everyTable(), before);
}

class CellarHandsConsole : public Console {
protected:
    CellarHandsConsole() : Console(User::CellarHand) {}
};

TEST_F(CellarHandsConsole, AnOptionThatTheUserLacksIsRefusedAndNotRun)
{
    const auto before = everyTable();
    map.rightClick("TK01");
    EXPECT_TRUE(screen.menuEntries().contains("Propiedades")); // the map's own rights are held
    screen.press("Esc");
    for (const char* name : {"ID_CONSOLA", "ID_ENTPROD"}) {
        command(name);
        screen.expectMessage("No tiene permiso para usar esta opción.");
        // The refusal alone does not prove that the program stayed closed, so the screen in front
        // is checked too.
        EXPECT_EQ(Screen::active()->info().name, "DARe3") << name;
    }
    EXPECT_EQ(everyTable(), before);
}

} // namespace
} // namespace talmira
