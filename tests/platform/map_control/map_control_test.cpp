#include "forms/messages.h"
#include "platform/map_control/drawing/figure.h"
#include "platform/map_control/map_control.h"
#include "platform/map_control/map_legend.h"
#include "platform/map_control/map_view.h"
#include "runtime/map_objects/map_objects.h"
#include "support/sample_maps.h"
#include "ui/map_host.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <gmock/gmock.h>

#include <set>

namespace talmira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

std::string named(const MapObjectList& objects)
{
    QStringList names;
    for (const MapObjectPtr& object : objects)
        names << (object ? letterOf(object->kind) + QString::number(object->code) : "none");
    return names.join(' ').toStdString();
}

MapKey tank(qint64 code)
{
    return {MapKind::Container, code};
}

/// Three tanks; the first holds a lot that has the second's code for its number.
MapObjectPtr smallWinery(qint64 code = 100)
{
    auto map = crearObjeto(code, MapKind::Winery, "Bodega");
    map->add(crearDeposito(1, {10, 10, 50, 80}, 0, 1, false, "T1", code));
    map->add(crearDeposito(2, {80, 20, 40, 70}, 0, 1, false, "T2", code));
    map->add(crearDeposito(3, {230, 30, 60, 90}, 0, 1, false, "T<3>", code));
    auto lot = crearLote(1, {}, 0, 2, "L2", "MALBEC", 2024, {}, {});
    lot->quantity = 1250.5_d;
    map->children[0]->add(lot);
    return map;
}

class MapControlTest : public testing::Test {
protected:
    MapControlTest()
    {
        const auto several = [](bool multiple) { return multiple ? " of several" : ""; };
        host.on(&MapControl::clicked, [=, this](MapObjectPtr object, bool multiple) {
            m_events.push_back("click " + named({object}) + several(multiple));
        });
        host.on(&MapControl::rightClicked, [=, this](MapObjectPtr object, bool multiple) {
            m_events.push_back("menu " + named({object}) + several(multiple));
        });
        host.on(&MapControl::doubleClicked,
                [this](MapObjectPtr object) { m_events.push_back("open " + named({object})); });
        host.on(&MapControl::dropped, [this](MapObjectList objects, MapObjectPtr target) {
            m_events.push_back("drop " + named(objects) + " on " + named({target}));
        });
        host.on(&MapControl::moved,
                [this](MapObjectPtr object) { m_events.push_back("moved " + named({object})); });
        host.resize(1000, 700);
        host.show();
        open(winery);
    }

    void open(const MapObjectPtr& map)
    {
        control.add(map);
        QCoreApplication::processEvents();
    }

    // Points are those of the host's window, which routes the mouse as it does a person's.
    QPoint in(const MapObjectPtr& map, QPoint point)
    {
        return control.viewportOf(map->key())->mapTo(&host, point);
    }
    QPoint at(MapKey object, MapObjectPtr map = {})
    {
        map = map ? map : control.getFrame();
        return in(map, control.reveal(map->key(), object).value());
    }
    QPoint background() { return in(control.getFrame(), {500, 400}); }

    void click(QPoint point, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(host.windowHandle(), button, keys, point);
    }
    void take(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {},
              Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(host.windowHandle(), button, keys, from);
        QTest::mouseMove(host.windowHandle(), (from + to) / 2);
        QTest::mouseMove(host.windowHandle(), to);
    }
    void release(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(host.windowHandle(), point);
        QTest::mouseRelease(host.windowHandle(), button, {}, point);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {})
    {
        take(from, to, keys);
        release(to);
    }
    void selectByHand(std::initializer_list<int> tanks)
    {
        click(background());
        for (const int code : tanks)
            click(at(tank(code)), Qt::ControlModifier);
        events();
    }

    std::vector<std::string> events()
    {
        QCoreApplication::processEvents();
        return std::exchange(m_events, {});
    }
    std::string selected() const { return named(control.getSelected()); }
    /// The view of the active map, with the focus.
    MapView& view()
    {
        auto* view = qobject_cast<MapView*>(control.viewportOf(control.getFrame()->key())->parentWidget());
        view->setFocus();
        return *view;
    }
    std::string current() { return named({view().current() ? view().current()->object() : nullptr}); }
    void press(Qt::Key key, Qt::KeyboardModifiers keys = {}) { QTest::keyClick(&view(), key, keys); }
    QRect rectOf(int tank) const { return mapRectOf(*winery->children[tank - 1]); }

    daxMapaX host;
    MapControl& control = host.control();
    MapObjectPtr winery = smallWinery();

private:
    std::vector<std::string> m_events;
};

TEST(MapLegend, ShowsTwentyFourReferencesAndCountsTheRestInAsManyLinesAsItsWidthNeeds)
{
    std::vector<MapReference> references;
    for (int number = 1; number <= 30; ++number)
        references.push_back({QColor(number * 8, 0, 0), QString("Vino %1").arg(number)});
    MapLegend legend;
    legend.setReferences(references);

    EXPECT_THAT(legend.text().toStdString(), HasSubstr("Vino 24    y 6 más"));
    EXPECT_THAT(legend.text().toStdString(), Not(HasSubstr("Vino 25")));
    const int line = legend.heightForWidth(legend.sizeHint().width());
    EXPECT_EQ(line, legend.fontMetrics().height());
    EXPECT_GT(legend.heightForWidth(legend.minimumSizeHint().width()), 20 * line);
}

TEST_F(MapControlTest, ANewWindowHasOnlyTheScrollBarsItNeedsBeforeItIsFirstDrawn)
{
    // Too wide for the window that it is made in, but not once that window fills the area; and tall.
    auto tall = crearObjeto(200, MapKind::Winery, "Alta");
    for (int row = 0; row < 40; ++row) {
        for (const int x : {10, 320})
            tall->add(
                crearDeposito(300 + row * 2 + x / 320, {x, 10 + row * 100, 50, 80}, 0, 1, false, "T", 200));
    }
    control.add(tall); // and no event yet: what the first drawing sees
    const auto* view = qobject_cast<QAbstractScrollArea*>(control.viewportOf(tall->key())->parentWidget());
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->verticalScrollBar()->isVisibleTo(view));
    EXPECT_FALSE(view->horizontalScrollBar()->isVisibleTo(view));
}

TEST_F(MapControlTest, TheSelectionKeepsTheOrderOfTheClicks)
{
    click(at(tank(3)));
    click(at(tank(1)), Qt::ControlModifier);
    click(at({MapKind::Lot, 2}), Qt::ControlModifier);
    click(at(tank(2)), Qt::ControlModifier);
    EXPECT_EQ(selected(), "D3 D1 L2 D2");
    EXPECT_THAT(events(),
                ElementsAre("click D3", "click D1 of several", "click L2 of several", "click D2 of several"));

    click(at(tank(2)), Qt::ControlModifier);
    EXPECT_EQ(selected(), "D3 D1 L2");
    EXPECT_EQ(named({control.getActive()}), "L2");
    click(at(tank(1)));
    EXPECT_EQ(selected(), "D1");
    events();
    click(background());
    EXPECT_THAT(events(), ElementsAre("click none"));
    EXPECT_FALSE(control.getActive());
}

TEST_F(MapControlTest, TheRightButtonReportsTheSelectionTheObjectOrTheMap)
{
    selectByHand({2, 1});
    click(at(tank(2)), {}, Qt::RightButton);
    EXPECT_EQ(selected(), "D2 D1");
    EXPECT_EQ(named({control.getActive()}), "D2");
    click(at(tank(3)), {}, Qt::RightButton);
    EXPECT_EQ(selected(), "D3");
    click(background(), {}, Qt::RightButton);
    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, at(tank(1)));
    EXPECT_THAT(events(), ElementsAre("menu D2 of several", "menu D3", "menu B100", "click D1", "open D1"));
}

TEST_F(MapControlTest, TheArrowsMoveTheCurrentObjectToTheNearestThatWayAndSelectIt)
{
    EXPECT_EQ(current(), "D1"); // the first, once the map has the focus
    const struct {
        Qt::Key key;
        const char* reached;
    } steps[] = {{Qt::Key_End, "D3"},  {Qt::Key_Right, "D3"}, {Qt::Key_Left, "D2"},  {Qt::Key_Up, "D2"},
                 {Qt::Key_Left, "D1"}, {Qt::Key_Down, "L2"},  {Qt::Key_Right, "D2"}, {Qt::Key_Home, "D1"}};
    for (const auto& [key, reached] : steps) {
        press(key);
        EXPECT_EQ(current(), reached) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(selected(), reached);
    }

    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(current(), "D2");
    EXPECT_EQ(selected(), "D1");
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(selected(), "D1 D2");
    click(at(tank(3)), Qt::ControlModifier);
    EXPECT_EQ(current(), "D3");
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(selected(), "D1 D2");
    press(Qt::Key_Space);
    EXPECT_EQ(selected(), "D3");
    EXPECT_THAT(events(), ElementsAre("click D2 of several", "click D3 of several", "click D3", "click D3"));

    control.setObjeto(smallWinery()); // another load of the same map
    EXPECT_EQ(current(), "D3");
}

TEST_F(MapControlTest, EnterAndTheMenuKeysSendWhatTheDoubleAndTheRightClickSend)
{
    std::vector<std::optional<QPoint>> places;
    host.on(&MapControl::rightClicked, [&] { places.push_back(menuPlace()); });

    QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, at(tank(2)));
    click(at(tank(2)), {}, Qt::RightButton);
    const auto byMouse = events();
    EXPECT_EQ(places.back(), QCursor::pos());
    press(Qt::Key_Home);
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    press(Qt::Key_Menu);
    EXPECT_EQ(events(), byMouse);
    EXPECT_THAT(byMouse, ElementsAre("click D2", "open D2", "menu D2"));

    // Beside the object, whose middle is at the height of its top quarter or lower.
    const QPoint middle =
        control.viewportOf(winery->key())->mapToGlobal(*control.reveal(winery->key(), tank(2)));
    ASSERT_TRUE(places.back());
    EXPECT_GT(places.back()->x(), middle.x() + 30);
    EXPECT_LT(places.back()->x(), middle.x() + 60);
    EXPECT_LT(std::abs(places.back()->y() - middle.y()), 70);
    EXPECT_FALSE(control.keyedMenuPlace());

    press(Qt::Key_Left, Qt::ControlModifier);
    press(Qt::Key_Space, Qt::ControlModifier);
    press(Qt::Key_F10, Qt::ShiftModifier);
    press(Qt::Key_Menu, Qt::ControlModifier);
    EXPECT_THAT(events(), ElementsAre("click D1 of several", "menu D1 of several", "menu B100"));
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(places.back(), control.viewportOf(winery->key())->mapToGlobal(QPoint(24, 24)));
}

TEST_F(MapControlTest, F6TakesTheSelectionAndDropsItOnTheCurrentObject)
{
    press(Qt::Key_F6); // the first object, not yet selected
    press(Qt::Key_Right);
    press(Qt::Key_F6);
    EXPECT_THAT(events(), ElementsAre("drop D1 on D2"));
    EXPECT_EQ(selected(), "D2");

    press(Qt::Key_Right, Qt::ControlModifier);
    press(Qt::Key_Space, Qt::ControlModifier);
    press(Qt::Key_F6);
    press(Qt::Key_Left, Qt::ControlModifier);
    press(Qt::Key_F6); // on what was taken: given up
    press(Qt::Key_Home);
    press(Qt::Key_F6);
    QTest::keyClick(&view(), Qt::Key_Escape);
    press(Qt::Key_Right);
    press(Qt::Key_F6);
    press(Qt::Key_Left);
    press(Qt::Key_Down);
    press(Qt::Key_F6);
    EXPECT_THAT(events(), ElementsAre("click D3 of several", "drop D2 on L2"));
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(rectOf(2).topLeft(), QPoint(80, 20));
}

TEST_F(MapControlTest, BackspaceGoesBackToTheWindowUsedBefore)
{
    open(smallWinery(200));
    press(Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(named(control.maps()), "B100");
    press(Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(named(control.maps()), "B100");
}

TEST_F(MapControlTest, ARubberBandTakesContainersWithoutTheirLotsOrFreeLocations)
{
    selectByHand({3});
    drag(in(winery, {5, 5}), at(tank(2)) + QPoint(0, 150), Qt::ControlModifier);
    EXPECT_EQ(selected(), "D3 D1 D2");
    EXPECT_THAT(events(), IsEmpty());

    const auto leg = crearPierna(10'000, {}, {3}, 100);
    leg->put({1, 1}, winery->children[0]);
    leg->put({1, 3}, winery->children[1]);
    open(leg);
    drag(in(leg, {30, 30}), in(leg, {950, 550}));
    EXPECT_EQ(selected(), "D1 D2");
}

TEST_F(MapControlTest, ReleasedOnItsOwnBackgroundADragMovesTheSelectionAndStaysOnTheMap)
{
    selectByHand({2, 1});
    control.setEscala(winery->key(), 0.5);
    drag(at(tank(1)), at(tank(1)) + QPoint(15, 200));
    EXPECT_THAT(events(), ElementsAre("moved D2", "moved D1"));
    EXPECT_EQ(rectOf(1).topLeft(), QPoint(25, 210));
    EXPECT_EQ(rectOf(2).topLeft(), QPoint(95, 220));

    drag(at(tank(2)), at(tank(2)) - QPoint(100, 0));
    EXPECT_EQ(rectOf(1).topLeft(), QPoint(0, 210));
    EXPECT_EQ(rectOf(2).topLeft(), QPoint(70, 220));
}

TEST_F(MapControlTest, ReleasedOnAnObjectADragIsADropAndNothingMoves)
{
    const QPoint before = at(tank(2));
    selectByHand({3, 2});
    drag(before, at({MapKind::Lot, 2}));
    drag(at({MapKind::Lot, 2}), at(tank(3)));
    EXPECT_THAT(events(), ElementsAre("drop D3 D2 on D1", "drop L2 on D3"));
    EXPECT_EQ(at(tank(2)), before);
    EXPECT_EQ(rectOf(2).topLeft(), QPoint(80, 20));
}

TEST_F(MapControlTest, SomeDragsComeToNothing)
{
    drag(at({MapKind::Lot, 2}), background());
    drag(at({MapKind::Lot, 2}), at(tank(1)));
    drag(at(tank(1)), {-50, -50});

    take(at(tank(1)), at(tank(2)));
    QTest::keyClick(host.windowHandle(), Qt::Key_Escape);
    release(at(tank(2)));

    take(at(tank(1)), at(tank(2)));
    control.setObjeto(smallWinery());
    release(at(tank(2)));

    take(at(tank(1)), at(tank(2)));
    control.removeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    release({300, 300});

    EXPECT_THAT(events(), IsEmpty());
    EXPECT_EQ(rectOf(1).topLeft(), QPoint(10, 10));
}

TEST_F(MapControlTest, TheInsideOfAGroupIsBackground)
{
    winery->add(crearObjeto(9, MapKind::Group, "Nave", {}, {150, 130, 200, 120}));
    control.refresh();
    drag(at(tank(1)), background());
    click(at({MapKind::Group, 9}));
    EXPECT_THAT(events(), ElementsAre("moved D1", "click G9"));
}

TEST_F(MapControlTest, BarrelsKeepTheirPlacesAndAreDroppedOnLocationsAndLevels)
{
    const auto leg = sampleLegMap(1, {6, 4});
    open(leg);
    drag(at(tank(10'001)), in(leg, {30, 30}));
    drag(at(tank(10'001)), at({MapKind::Location, leg->code + 2004}));
    drag(at(tank(10'001)), at({MapKind::Level, leg->code + 2000}));
    control.seleccionar(tank(10'008));
    control.alinearHorizontal();
    EXPECT_THAT(events(), ElementsAre("drop D10001 on U1010012004", "drop D10001 on E1010012000"));
}

TEST_F(MapControlTest, ADragReachesAnotherWindow)
{
    const auto other = smallWinery(200);
    open(other);
    const auto* tabs = host.findChild<QTabBar*>();
    take(at(tank(1)), tabs->mapTo(&host, tabs->tabRect(0).center()));
    EXPECT_EQ(control.getFrame(), winery);
    release(at(tank(3)));
    EXPECT_THAT(events(), ElementsAre("drop D1 on D3"));

    control.cascade();
    QCoreApplication::processEvents();
    EXPECT_EQ(control.getFrame(), winery);
    drag(at(tank(2)), in(other, {10, 300}));
    EXPECT_THAT(events(), ElementsAre("drop D2 on B200"));
    EXPECT_EQ(rectOf(2).topLeft(), QPoint(80, 20));

    click(in(other, {10, 300}), {}, Qt::RightButton);
    EXPECT_EQ(control.getFrame(), other);
}

TEST_F(MapControlTest, ArrangingFollowsTheFirstSelectedAndReportsWhatChanged)
{
    selectByHand({2, 3, 1});
    control.distribuirHorizontal();
    EXPECT_THAT(events(), ElementsAre("moved D2"));
    EXPECT_EQ(rectOf(2).x(), 125);

    control.igualarDimension();
    EXPECT_THAT(events(), ElementsAre("moved D3", "moved D1"));
    control.distribuirVertical();
    EXPECT_THAT(events(), IsEmpty());
    control.alinearHorizontal();
    EXPECT_THAT(events(), ElementsAre("moved D3", "moved D1"));
    EXPECT_EQ(rectOf(3), QRect(230, 20, 40, 70));
    EXPECT_EQ(at(tank(1)).y(), at(tank(3)).y());

    control.alinearVertical();
    EXPECT_EQ(rectOf(1), QRect(125, 20, 40, 70));
    EXPECT_EQ(selected(), "D2 D3 D1");
}

TEST_F(MapControlTest, EventsWaitForTheEndOfALoad)
{
    {
        const auto hold = host.holdEvents();
        click(at(tank(1)));
        drag(at(tank(1)), at(tank(2)));
        control.setObjeto(smallWinery());
        EXPECT_THAT(events(), IsEmpty());
    }
    EXPECT_THAT(events(), ElementsAre("click D1", "drop D1 on D2"));
}

TEST_F(MapControlTest, AReceiverIsNotInterruptedByTheNextEvent)
{
    host.on(&MapControl::rightClicked, [&] {
        click(at(tank(2)));
        EXPECT_THAT(events(), ElementsAre("menu D1"));
    });
    click(at(tank(1)), {}, Qt::RightButton);
    EXPECT_THAT(events(), ElementsAre("click D2"));
}

TEST_F(MapControlTest, AReloadKeepsTheScaleTheScrollPositionAndTheSelection)
{
    selectByHand({3, 1, 2});
    control.setEscala(winery->key(), 4);
    const QPoint before = at(tank(3));
    const auto again = smallWinery();
    std::erase(again->children, again->children[0]);
    control.setObjeto(again);
    EXPECT_EQ(selected(), "D3 D2");
    EXPECT_EQ(control.getActive(), again->children[0]);
    click(before);
    EXPECT_THAT(events(), ElementsAre("click D3"));

    control.removeObject(tank(3));
    EXPECT_FALSE(control.reveal(again->key(), tank(3)));
    control.setObjeto(smallWinery(200));
    EXPECT_EQ(control.escala({MapKind::Winery, 200}), 1);
    EXPECT_EQ(selected(), "");
}

TEST_F(MapControlTest, ClosingAWindowUncoversTheOneUsedBefore)
{
    open(smallWinery(200));
    open(smallWinery(300));
    control.show(winery->key());
    control.show({MapKind::Winery, 300});
    control.remove({MapKind::Winery, 300});
    EXPECT_EQ(named(control.maps()), "B100 B200");
    EXPECT_EQ(control.getFrame(), winery);
    EXPECT_FALSE(control.isMember({MapKind::Leg, 100}));

    auto* tabs = host.findChild<QTabBar*>();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTest::mouseClick(tabs->tabButton(0, QTabBar::RightSide), Qt::LeftButton);
    events();
    EXPECT_EQ(named({control.getFrame()}), "B200");
    EXPECT_GT(control.viewportOf({MapKind::Winery, 200})->width(), 950);
    control.removeAll();
    EXPECT_FALSE(control.getFrame());
}

TEST_F(MapControlTest, TheWheelZoomsAroundThePointerAndTheMiddleButtonPans)
{
    winery->children[0]->x = winery->children[0]->y = 2000;
    control.refresh();
    QWidget* viewport = control.viewportOf(winery->key());
    const QPoint point = *control.reveal(winery->key(), tank(3));
    QWheelEvent wheel(point, viewport->mapToGlobal(point), {}, {0, 480}, {}, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(control.escala(winery->key()), 2);
    EXPECT_LE((*control.reveal(winery->key(), tank(3)) - point).manhattanLength(), 2);

    const QPoint from = at(tank(3));
    take(from, from - QPoint(100, 40), {}, Qt::MiddleButton);
    release(from - QPoint(100, 40), Qt::MiddleButton);
    EXPECT_EQ(at(tank(3)), from - QPoint(100, 40));
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(MapControlTest, TipsAndTheLegendNameTheWine)
{
    const auto tipOf = [&](MapKey object) {
        const QPoint point = *control.reveal(winery->key(), object);
        QHelpEvent help(QEvent::ToolTip, point, point);
        QCoreApplication::sendEvent(control.viewportOf(winery->key()), &help);
        return QToolTip::text().replace("&nbsp;", " ").toStdString();
    };
    EXPECT_THAT(tipOf(tank(1)), HasSubstr("MALBEC 2024 · 1.250,5 l"));
    EXPECT_THAT(tipOf(tank(3)), HasSubstr("Depósito T&lt;3&gt;"));
    QToolTip::hideText();

    const auto* legend = host.findChild<MapLegend*>("legend");
    EXPECT_THAT(legend->text().toStdString(), HasSubstr("MALBEC"));
    control.showReferences(false);
    EXPECT_FALSE(legend->isVisible());
}

TEST_F(MapControlTest, ATankShowsItsLevelInTheColourOfItsWine)
{
    const auto lot = toLote(winery->children[0]->children[0]);
    toDeposito(winery->children[0])->capacity = 1300;
    lot->color = Qt::darkGreen;
    const auto wineAtHalfHeight = [&] {
        control.refresh();
        const QPoint point = at(tank(1)) - QPoint(0, 4);
        const QColor color = host.grab().toImage().pixelColor(point);
        return color.green() > color.red() + 60;
    };
    for (const double scale : {0.3, 1.0, MapControl::largestScale}) {
        control.setEscala(winery->key(), scale);
        lot->quantity = 1250;
        EXPECT_TRUE(wineAtHalfHeight()) << scale;
        lot->quantity = 100;
        EXPECT_FALSE(wineAtHalfHeight()) << scale;
    }
}

TEST_F(MapControlTest, EveryObjectCanBeClickedThoughSomeAreStoredAtOneSpot)
{
    for (const MapObjectPtr& map : {sampleSystemMap(), sampleCompanyMap(), sampleWineryMap()}) {
        open(map);
        for (const MapObjectPtr& object : map->children) {
            click(at(object->key()));
            EXPECT_EQ(control.getActive(), object);
        }
    }
}

TEST(MapFigures, LegsShareADrawingOnlyWhenTheyHoldTheSame)
{
    enum class First { Free, Empty, Malbec, Syrah };
    const auto drawingOf = [](qint64 code, First first) {
        const auto leg = crearPierna(code, QString("PNA %1").arg(code), {3, 2}, 0);
        if (first != First::Free) {
            const auto barrel = crearDeposito(code + 1, {}, 0, 1, false, "B1", 0);
            if (first != First::Empty)
                barrel->add(crearLote(barrel->code, {}, 0, 1, {}, first == First::Malbec ? "MALBEC" : "SYRAH",
                                      2024, {}, {}));
            leg->put({1, 1}, barrel);
        }
        return MapFigure(*leg, MapDrawing::Leg, {328, 84}, {}).look;
    };
    EXPECT_EQ(drawingOf(10'000, First::Free), drawingOf(20'000, First::Free));
    EXPECT_EQ(drawingOf(10'000, First::Malbec), drawingOf(20'000, First::Malbec));
    const std::set<QByteArray> looks{drawingOf(10'000, First::Free), drawingOf(10'000, First::Empty),
                                     drawingOf(10'000, First::Malbec), drawingOf(10'000, First::Syrah)};
    EXPECT_EQ(looks.size(), 4u);
}

TEST(FreeMapSpots, KeepClearOfWhatIsThereAndOfOneAnother)
{
    std::vector<QRect> taken{{0, 0, 900, 100}, {200, 90, 50, 300}};
    FreeMapSpots spots(taken);
    for (int count = 0; count < 60; ++count) {
        const QSize size = count % 7 ? defaultMapSize(MapContainerType::Tank) : defaultLegSize(4, 200);
        const QRect rect(spots.take(size), size);
        EXPECT_TRUE(std::ranges::none_of(taken, [&](const QRect& other) { return other.intersects(rect); }));
        taken.push_back(rect);
    }
}

TEST(FreeMapSpots, AFullerWineryTakesNoLongerForEachSpot)
{
    const QSize tank = defaultMapSize(MapContainerType::Tank);
    // The least of a few tries at placing a hundred tanks beside as many as it holds already.
    const auto placing = [&](int held) {
        FreeMapSpots filler(std::vector<QRect>{});
        std::vector<QRect> winery;
        for (int count = 0; count < held; ++count)
            winery.emplace_back(filler.take(tank), tank);
        qint64 least = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 5; ++attempt) {
            QElapsedTimer clock;
            clock.start();
            FreeMapSpots spots(winery);
            for (int count = 0; count < 100; ++count)
                spots.take(tank);
            least = std::min(least, clock.nsecsElapsed());
        }
        return least;
    };
    // Each step once looked at every tank, so that four times as many tanks took sixteen times as long. Four
    // times as long is what it should take; the bound leaves room for a busy machine.
    EXPECT_LT(placing(8000), 10 * placing(2000));
}

} // namespace
} // namespace talmira
