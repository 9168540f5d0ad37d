/*
 * Places a side panel with a grid of in-memory parcels beside a screen's body and checks typing,
 * links, notes, hiding and the limit on rows. The parcels live in the test and outlast the screen,
 * so the test can read them directly after each key. The grid shows a changed vector once it is
 * reloaded, which is why each link that adds or removes parcels ends with a reload that also sets
 * the current row.
 */
#include "forms/screen.h"
#include "forms/side_panel.h"
#include "support/screen_fixture.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QScrollBar>

namespace talmira {

namespace {

// isFragile comes last with a default, so a parcel can be written as just a name and a weight.
struct Parcel {
    QString name;
    Decimal weight;
    bool isFragile = false;
};

using SidePanels = ScreenTest;

} // namespace

TEST_F(SidePanels, AGridOverTheScreensItemsTakesWhatIsTypedAtOnce)
{
    std::vector<Parcel> parcels;
    QStringList said;
    auto screen = open([&] {
        Screen window({.name = "WEnvios", .title = "Envíos"});
        ItemGrid<Parcel> rows(parcels);
        rows.column("Envío", chars(20), [](const Parcel& parcel) { return parcel.name; });
        // Typing goes straight into the parcel through the second function. The skip condition
        // tests current() first because there may be no current row, as after the list is emptied.
        const Field& weight =
            rows.column(
                    "Peso", digits(5, 1), [](const Parcel& parcel) { return parcel.weight; },
                    [](Parcel& parcel, const Value& typed) { parcel.weight = typed.toDecimal(); })
                .readOnly(false)
                .skippedWhen([&rows] { return rows.current() && rows.current()->isFragile; });
        rows.keepCursorIn(weight.term());

        SidePanel side(rows);
        side.heading("Envíos del día", "Agregar un envío", [&] {
            // The number is taken before the parcel is added: with SOBRE already there, the new
            // one is CAJA 2.
            parcels.push_back({"CAJA " + QString::number(parcels.size() + 1), 0});
            // Makes the new row current, so the 12,5 typed next goes into its weight without a
            // click.
            rows.reload(parcels.size() - 1, int(parcels.size()) - 1);
        });
        side.link("Vaciar", "Quitar todos", [&] {
            parcels.clear();
            rows.reload(0, 0);
        });
        // Without a current row the notes are empty.
        side.notes("Notas:", [&rows] { return rows.current() ? rows.current()->name.toLower() : QString(); });
        side.onRightClick(0, [&] { said << "menú"; });
        side.shownWhen([&parcels] { return !parcels.empty(); });
        side.beforeHiding([&] { said << "oculto"; });
        window.setBody(new QLabel("mapa"));
        window.placeBeside(side);
        window.action(Actions::confirm).does([&side] { side.grid().move(Move::Next); });
        // Added after the panel is built, so the grid first shows it at the reload on opening.
        // Being fragile, its weight is skipped.
        parcels.push_back({"SOBRE", 0, true});
        window.onOpen([&rows] { rows.reload(0, 0); });
        window.run();
    });
    screen.click("Envíos del día");
    screen.keys("12,5");
    EXPECT_EQ(parcels.at(1).weight, 12.5_d);
    EXPECT_EQ(screen.row(1), QStringList({"CAJA 2", "12,5"}));
    EXPECT_EQ(screen.text("sideNotes"), "caja 2");

    // The cursor keeps to its column, and passes over a row whose value cannot be typed.
    screen.clickCell(0, "Envío");
    screen.keys("7");
    // The click fell on the name of SOBRE, whose weight is skipped, so the 7 is stored nowhere.
    EXPECT_EQ(parcels.at(0).weight, 0);
    EXPECT_EQ(screen.text("sideNotes"), "sobre");

    // Emits the grid's own menu signal at the centre of its first cell, in place of a real right
    // click.
    screen.run([&screen] {
        auto* grid = screen.window().findChild<QAbstractItemView*>("sideRows");
        emit grid->customContextMenuRequested(grid->visualRect(grid->model()->index(0, 0)).center());
    });
    screen.click("Vaciar");
    // Emptying the list makes shownWhen false, and the hook before hiding adds the second word.
    EXPECT_EQ(said, QStringList({"menú", "oculto"}));
    EXPECT_FALSE(screen.window().findChild<QWidget*>("sidePanel")->isVisible());
}

// More items than a grid keeps are told of once, on reaching the last row kept: not as the panel opens, nor
// at each showing again after an edit, and again only once the items have fitted in between.
TEST_F(SidePanels, ItemsBeyondTheLimitAreToldOfOnceOnReachingTheLastRowKept)
{
    // One parcel more than the grid keeps, so the last row kept is at index limit - 1 and one
    // parcel has no row.
    std::vector<Parcel> parcels(Listing::limit + 1, Parcel{"CAJA", 0});
    auto screen = open([&] {
        Screen window({.name = "WEnvios", .title = "Envíos"});
        ItemGrid<Parcel> rows(parcels);
        rows.column(
                "Peso", digits(5, 1), [](const Parcel& parcel) { return parcel.weight; },
                [&](Parcel& parcel, const Value& typed) {
                    parcel.weight = typed.toDecimal();
                    // Reloading inside the setter shows the rows again at each edit, with the
                    // cursor left on its row; this must not repeat the message.
                    rows.reload(0, rows.currentRow());
                })
            .readOnly(false);
        SidePanel side(rows);
        side.link("Quitar", "Quitar el último", [&] {
            parcels.pop_back();
            rows.reload(0, rows.rowCount() - 1);
        });
        side.link("Agregar", "Agregar uno", [&] {
            parcels.push_back({"CAJA", 0});
            rows.reload(0, 0);
        });
        window.setBody(new QLabel("mapa"));
        window.placeBeside(side);
        window.action("ultimo", [&] { rows.move(Move::Last); }).key("Ctrl+End");
        window.onOpen([&rows] { rows.reload(0, 0); });
        window.run();
    });
    const QString told = "Numero de lineas excedio el limite de 10000";
    EXPECT_EQ(screen.message(), "");
    screen.press("Ctrl+End");
    screen.expectMessage(told);
    screen.keys("3"); // shown again on the last row
    EXPECT_EQ(parcels.at(Listing::limit - 1).weight, 3);
    screen.press("Ctrl+End");
    EXPECT_EQ(screen.message(), "");

    // Removing one brings the count down to the limit, so the items fit and the message may come
    // again. Adding one exceeds it once more, but the reload puts the cursor on row 0, so nothing
    // is said until the end is reached.
    screen.click("Quitar");
    screen.click("Agregar");
    EXPECT_EQ(screen.message(), "");
    screen.press("Ctrl+End");
    screen.expectMessage(told);

    // Scrolling to the end reaches the last row kept too, the cursor staying where it is.
    screen.click("Quitar");
    screen.click("Agregar");
    QScrollBar* bar = screen.window().findChild<QAbstractItemView*>("sideRows")->verticalScrollBar();
    // Moves the scroll bar alone, so the message has to come from the view reaching the end and
    // not from the cursor.
    screen.run([=] { bar->setValue(bar->maximum()); });
    screen.expectMessage(told);
    EXPECT_EQ(screen.currentRow(), 0);
}

} // namespace talmira
