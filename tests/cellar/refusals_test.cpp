/*
 * Runs bookings of wine that must fail and checks both the words of each refusal and that the
 * tables end as they began. The first test goes through a table of bookings called directly, each
 * handed to the fixture's helper, which snapshots the tables, runs the booking, turns what it
 * throws into text, rolls back and compares. The second drives the dialogs by field instead, and
 * compares the tables once at its end.
 */
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "support/sample_cellar.h"
#include "support/screen_driver.h"

namespace talmira {
namespace {

class BookingRefusals : public CellarTest {
protected:
    /// What the booking refused with, after which nothing of it stays written; empty when it booked.
    static QString refusalOf(const std::function<void()>& booking)
    {
        // Taken anew for each booking, so a difference is reported under the row that caused it.
        const auto before = everyTable();
        QString refusal;
        try {
            booking();
        } catch (const CellarRefusal& refused) {
            refusal = QString::fromUtf8(refused.what());
        } catch (const std::exception& failure) {
            // Refusals are compared from their first letter, so this prefix keeps another
            // exception from passing for an expected one, and the remaining rows still run.
            refusal = "no refusal, but the failure: " + QString::fromUtf8(failure.what());
        }
        // Rolled back before comparing, because some bookings enter lots as preparation before the
        // step that is refused. What the comparison can still find is a write that was committed.
        rollback();
        EXPECT_EQ(everyTable(), before);
        return refusal;
    }
};

} // namespace

// Each booking of wine refuses what it cannot do in its own words, and leaves every table as it was.
TEST_F(BookingRefusals, EachBookingRefusesWhatItCannotDoInItsOwnWordsAndWritesNothing)
{
    constexpr int unknownUnit = 99;
    // The expected sentences below spell this number out, so both change together.
    const qint64 nowhere = 999999;
    const struct {
        const char* what;
        std::function<void()> booking;
        // Only the beginning of the sentence: the one about a vessel's location stops before the
        // name of the place.
        QString refusal;
    } rows[] = {
        {"an unknown product",
         [&] {
             enterLot({tank3, "NOEXISTE", 2024, {100, litres}});
         },
         "No existe el producto \"NOEXISTE\"."},
        {"an unknown unit",
         [&] {
             enterLot({tank3, "SYRAH", 2024, {100, unknownUnit}});
         },
         "Debe indicar la unidad de medida."},
        {"nothing to enter",
         [&] {
             enterLot({tank3, "SYRAH", 2024, {0, litres}});
         },
         "La cantidad debe ser mayor que cero."},
        {"more than the tank takes",
         [&] {
             // 2500 l are 25 hl, over the 20 hl that the sentence says are left.
             enterLot({tank3, "SYRAH", 2024, {2500, litres}});
         },
         "En CEN TK3 no caben 2.500 l: queda lugar para 20 hl."},
        {"another lot in a tank of one",
         [&] {
             enterLot({tank1, "SYRAH", 2024, {10, litres}});
         },
         "CEN TK1 contiene el lote " + QString::number(malbec) + " (MALBEC 2023) y no admite varios lotes."},
        {"more than a lot holds",
         [&] {
             // The same product and year as the lot in tank1, so the 100 l racked next would come
             // on top of these 999999999.99 l.
             enterLot({store, "MALBEC", 2023, {999999999.99_d, litres}});
             rack({tank1, 0, store, {100, litres}}, {});
         },
         "La cantidad es demasiado grande para un lote."},
        {"a racking onto itself",
         [&] {
             rack({tank1, 0, tank1, {100, litres}}, {});
         },
         "El origen y el destino son el mismo recipiente."},
        {"a lot that is elsewhere",
         [&] {
             rack({tank1, syrah, tank3, {100, litres}}, {});
         },
         "El lote " + QString::number(syrah) + " no está en CEN TK1."},
        {"a part of several lots",
         [&] {
             enterLot({store, "MALBEC", 2023, {100, litres}});
             enterLot({store, "SYRAH", 2023, {100, litres}});
             // Lot 0 names none, and 50 l is neither lot nor the whole of 100 + 100 = 200 l. That
             // total also relies on the previous row's entry into the store having been rolled
             // back.
             rack({store, 0, tank3, {50, litres}}, {});
         },
         "CEN ALM contiene varios lotes: indique uno, o mueva el total de 200 l."},
        {"a racking that the destination's unit cannot hold exactly",
         [&] {
             // A lot kept in hectolitres, as one stored before its unit was that of the litres.
             insert(LOTES, {{LOTES.LoteNro, 77},
                            {LOTES.EmprNro, 1},
                            {LOTES.ElabFch, 2023},
                            {LOTES.ElabNro, "MALBEC"},
                            {LOTES.LoteMed, hectolitres},
                            {LOTES.LoteCant, 1}});
             insert(LOTDEP, {{LOTDEP.LoteNro, 77}, {LOTDEP.ObjCod, tank3}, {LOTDEP.loteElabNr, "MALBEC"}});
             // 1.55 l are 0.0155 hl, finer than the destination lot's amount can keep.
             rack({tank1, 0, tank3, {1.55_d, litres}}, {});
         },
         "No se puede expresar 1,55 l con exactitud en la unidad del lote de destino."},
        {"a tank moved as a vessel", [&] { transferVessel(tank1, location(2, 1), {}); },
         "CEN TK1 no es una vasija."},
        {"a vessel moved onto another", [&] { transferVessel(barrel1, location(1, 2), {}); },
         "No hay una ubicación libre en "},
        {"a sale of a lot in no container",
         [&] {
             lowerLot({nowhere, Outflow::Sale, {10, litres}, today()});
         },
         "El lote 999999 no está en ningún recipiente."},
        {"a sale in a unit that does not convert",
         [&] {
             lowerLot({malbec, Outflow::Sale, {10, kilos}, today()});
         },
         "No se puede expresar 10 kg en l."},
        {"a consumption of a lot in no container",
         [&] {
             consume(nowhere, {10, litres}, {});
         },
         "El lote 999999 no tiene existencias."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString refusal = refusalOf(row.booking);
        // A booking that goes through gives an empty text, which starts with none of these
        // sentences, so it fails here too.
        EXPECT_TRUE(refusal.startsWith(row.refusal)) << "expected \"" << row.refusal.toStdString()
                                                     << "\", and it said \"" << refusal.toStdString() << '"';
    }
}

// The dialogs that book wine in and out refuse what they cannot take before anything is booked.
TEST_F(BookingRefusals, TheDialogsOfWineInAndOutRefuseAFutureDayAnInactiveProductAndNothingToAdjust)
{
    update(PRODUCTO, {{PRODUCTO.ElabBaja, "S"}}, PRODUCTO.ElabNro == "SYRAH");
    commit();
    // Read after the product is made inactive and committed, so that this preparation does not
    // count as a change.
    const auto before = everyTable();
    {
        ScreenDriver screen([this] { wentrar(tank3); });
        screen.enter("Producto", "SYRAH");
        // The refusal comes on entering the field; the dialog is never confirmed in this test.
        screen.expectMessage("El producto está inactivo.");
        screen.enter("Producto", "MALBEC");
        screen.enter("Cantidad", "100");
        // Tomorrow, the nearest day that is refused, entered once an active product has replaced
        // the refused one.
        screen.enter("Fecha", today().addDays(1).toString("dd/MM/yyyy"));
        screen.expectMessage("La fecha no puede ser futura.");
    }
    {
        ScreenDriver screen([this] { wajustemultiple({tank3}, u'D'); });
        // Nothing is typed first: the dialog says this on being opened for a tank without lots.
        screen.expectMessage("No hay ningún lote que ajustar.");
    }
    EXPECT_EQ(everyTable(), before);
}

} // namespace talmira
