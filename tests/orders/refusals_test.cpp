#include "database/tables/cellar.h"
#include "orders/order_records.h"
#include "orders/order_steps.h"
#include "runtime/errors/errors.h"
#include "support/sample_cellar.h"
#include "support/screen_fixture.h"

namespace talmira {
namespace {

class OrderRefusals : public ScreenTest, public SampleCellar {
protected:
    static void list(ScreenDriver& console, const QString& status)
    {
        console.choose("Estado", status);
        console.press("F5");
    }
};

} // namespace

// The screens of an order refuse, in their own words, what the order as it stands does not allow, and write
// nothing.
TEST_F(OrderRefusals, TheScreensOfAnOrderRefuseWhatItNoLongerAllows)
{
    const OrderKey empty = draftOrder({});
    const OrderKey gone = draftOrder({racking(tank1, tank3, 100)});
    // Finished without a move of wine, so that no record of lots tells what it did.
    const OrderKey task = programmedOrder({{"LAVADO"}});
    ASSERT_EQ(fulfilOrder(task, now()), 0);
    commit();
    const auto before = everyTable();
    {
        int error = 0;
        auto dialog = open([&] { wvelbruno3(empty.number, OrderTask::Fulfil, error); });
        dialog.press("Alt+C");
        dialog.expectMessage("La orden no tiene líneas por cumplir.");
    }
    {
        OrderDiagnostics diagnostics;
        auto tree = open([&] { wavanceorden(empty, diagnostics); });
        tree.click("programar");
        tree.expectMessage("Debe marcar las órdenes de trabajo que desea programar.");
    }
    {
        auto console = open(wordenes);
        list(console, "Terminadas");
        ASSERT_EQ(console.column("Orden").size(), 1);
        console.click("eliminar");
        console.expectMessage("No se encontró Legajo de Lotes Afectados por la Orden");
    }
    rollback();
    EXPECT_EQ(everyTable(), before);
    // Last, for another station removes the order meanwhile.
    {
        int error = 0;
        auto dialog = open([&] { wvelbruno3(gone.number, OrderTask::Fulfil, error); });
        atOtherStation([&] {
            int removed = 0;
            pborraorden(gone, removed);
            ASSERT_EQ(removed, 0);
            commit();
        });
        dialog.press("Alt+C");
        dialog.expectMessage("La orden de trabajo ya no existe.");
    }
}

// An order's steps refuse what the cellar or its lines no longer allow, record why, and leave the order as it
// was.
TEST_F(OrderRefusals, AnOrdersStepsRefuseWhatTheCellarOrItsLinesNoLongerAllow)
{
    const OrderKey racked = programmedOrder({racking(tank1, tank3, 100)});
    const OrderKey moved = programmedOrder({transfer(barrel1, location(2, 1))});
    ASSERT_EQ(fulfilOrder(racked, now()) + fulfilOrder(moved, now()), 0);
    // What was done since, by hand.
    rack({tank3, 0, tank4, {50, litres}}, {});
    transferVessel(barrel1, location(2, 2), {});
    const OrderKey pending = programmedOrder({racking(tank2, tank4, 10)});
    commit();

    const struct {
        const char* what;
        OrderKey order;
        int code;
        QString context;
    } rows[] = {
        {"a lot moved again", racked, ErrorCode::LaterMoves,
         QString("El lote %1 tiene movimientos posteriores.").arg(lotsIn(tank3).at(0).number)},
        {"a vessel moved again", moved, ErrorCode::LaterMoves,
         "La vasija de CEN PNA 1 E2   2 tiene traslados posteriores."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto before = everyTable();
        int error = 0;
        panularorden(row.order, error);
        EXPECT_EQ(error, row.code);
        EXPECT_EQ(xgetError()->context, row.context);
        EXPECT_EQ(everyTable(), before);
    }

    int error = 0;
    fulfilOrderAndCommit(pending, now(), PendingLines::Refuse, error);
    EXPECT_EQ(error, ErrorCode::OrderHasPendingLines);
    EXPECT_EQ(xgetError()->text, "La orden tiene líneas pendientes de cumplir.");
}

} // namespace talmira
