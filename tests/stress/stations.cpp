#include "support/stations.h"

#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "fieldwork/programs.h"
#include "losses/programs.h"
#include "security/programs.h"
#include "settings/programs.h"
#include "specifications/programs.h"
#include "stress/stress.h"
#include "stress/tallies.h"
#include "support/random_orders.h"
#include "support/screen_driver.h"
#include "templates/programs.h"

#include <QTimer>

#include <gmock/gmock.h>

namespace talmira {
namespace {

constexpr int stations = 16;

class StressStations : public RandomOrdersTest {
protected:
    StressStations() { useTables({&TALLIES}); }

    static constexpr int sulphurStocked = 5000;
    qint64 sulphur = 0; ///< The lot of sulphur that field parts take from.

    void atEveryStation(int turns, const Hook& turn)
    {
        const unsigned seed = diceOfThisTest().below(1'000'000);
        atStations(stations, [&](int station) {
            dice = Dice(seed + station);
            for (int done = 0; done < turns && !HasFailure(); ++done) {
                const HangAlarm alarm(120);
                turn();
            }
        });
    }

    enum Work {
        Racking,
        TakingTheTemplate,
        LossBatch,
        Template,
        Specification,
        Menu,
        Preferences,
        FieldPart,
        Kinds
    };

    /// What the stations share besides the cellar: one template, one specification with one stage, the
    /// preferences and one menu, each with a number that an editor counts the saves in.
    void givenSharedRecords()
    {
        given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"T1", "0"}});
        given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod},
              {{"T1", 10, "PC", ""}, {"T1", 20, "CO", "SULFIT"}, {"T1", 30, "FP", ""}});
        given(
            {PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParObj, PLAPAR.ParVar},
            {{"T1", 10, 1, "CO", winery, ""},
             {"T1", 10, 1, "VA", 0, "CADA"},
             {"T1", 20, 1, "OD", 0, "CADA"}});
        given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"CRIA", "Crianza", "P"}});
        given({ESPEC.SpecNro, ESPEC.specDes, ESPEC.specTipo, ESPEC.ElabEtap}, {{7, "Tintos", "P", "CRIA"}});
        given({ESPETAP.SpecNro, ESPETAP.EtapCod, ESPETAP.EtapMeses, ESPETAP.EtapDias, ESPETAP.EtapOrden},
              {{7, "CRIA", 0, 0, 1}});
        given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{500, "0"}});
        given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg},
              {{500, 1, "Plantillas", "wplantil"}});
        given({CAUSAS.mermcod, CAUSAS.mermdes}, {{1, "Evaporación"}});
        given({RAZRES.ResNro, RAZRES.ResDes}, {{1, "Orden de trabajo"}});
        given({BODEGAS.bodeNro, BODEGAS.bodeNom}, {{3, "La Loma"}});
        given({SUPERTIP.STipoNro, SUPERTIP.STipoDes}, {{2, "Insumos"}});
        const qint64 container = from(OBJETOS).where(OBJETOS.ObjCod == tank1).value(OBJETOS.PileNro);
        // Each lot loses more than a cent a day, so that most batches book something.
        given({PREFEREN.prefCod, PREFEREN.PrfUnVoDep, PREFEREN.PrfUnVoVas, PREFEREN.PrfUnVoTot,
               PREFEREN.PrfMermCod, PREFEREN.PrfMermDep, PREFEREN.PrfMermVas, PREFEREN.PrfResNro,
               PREFEREN.PrfTolVol, PREFEREN.PrfTolMed, PREFEREN.PrfBodeCom, PREFEREN.PrfDepoCom,
               PREFEREN.PrfSuperTi, PREFEREN.PrfDefaSpe},
              {{0, litres, litres, litres, 1, 2, 5, 1, 0, litres, 3, container, 2, 7}});
        given({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.ElabTipo, PRODUCTO.Cod_medida},
              {{"AZUFRE", "Azufre mojable", "M", kilos}});
        sulphur = enterLot({store, "AZUFRE", 2024, {sulphurStocked, kilos}});
        commit();
    }

    /// Stores a draft part that takes a kilo of sulphur, and completes it as the list does.
    bool completeAFieldPart() const
    {
        talmira::FieldPart part{.description = "AZUFRADO", .date = QDate(2024, 3, 15)};
        part.materials = {{.product = "AZUFRE",
                           .name = "Azufre mojable",
                           .quantity = 1,
                           .unit = kilos,
                           .calculated = 1,
                           .calculatedUnit = kilos,
                           .lots = {{sulphur, "AZUFRE", sulphur, 1, kilos, "ALMACEN"}}}};
        int error = -1;
        pauxvelbruncampo(part, SaveAction::Draft, error);
        EXPECT_EQ(error, 0);
        if (error != 0)
            return false;
        pconfpartetrab({part.number}, error);
        EXPECT_EQ(error, 0);
        return error == 0;
    }

    /// The number that the saves of one kind have reached, as stored.
    static int counted(Work work)
    {
        switch (work) {
        case Template:
            return from(PLANTILL).where(PLANTILL.TempCod == "T1").value(PLANTILL.TempDes).toInt();
        case Specification:
            return from(ESPETAP).where(ESPETAP.SpecNro == 7).value(ESPETAP.EtapDias);
        case Menu:
            return from(DAXMEN).where(DAXMEN.MenuCod == 500).value(DAXMEN.MenuNom).toInt();
        case Preferences:
            return from(PREFEREN).where(PREFEREN.prefCod == 0).value(PREFEREN.PrfTolVol).toInteger();
        case FieldPart:
            return int(
                from(TRABAJOS)
                    .where(TRABAJOS.trabDes == "AZUFRADO" && TRABAJOS.trabStat == OrderStatus::Finished)
                    .count());
        default:
            return from(TRABAJOS).where(TRABAJOS.TempCod == "T1").count();
        }
    }

    static void openEditor(Work work)
    {
        QString code = "T1";
        int number = work == Specification ? 7 : 500;
        switch (work) {
        case Template:
            return tplantilla(code);
        case Specification:
            return tespetap(number);
        case Menu:
            return tmenus3(number);
        default:
            return tprefotras();
        }
    }

    /// Opens an editor, adds one to the number that it shows and saves. False when another station's save
    /// or lock turned the save away, which must be said.
    static bool addOne(Work work)
    {
        ScreenDriver screen([work] { openEditor(work); });
        const auto next = [](const QString& shown) {
            return QString::number(int(QString(shown).replace(u',', u'.').toDouble()) + 1);
        };
        bool refused = false;
        const auto answer = [&] {
            if (screen.message().isEmpty())
                return false;
            EXPECT_THAT(screen.message().toStdString(),
                        testing::AnyOf(testing::EndsWith("fue modificada."),
                                       testing::HasSubstr("reservado por otro")));
            refused = true;
            screen.expectMessage(screen.message());
            return true;
        };
        if (answer() || !screen.isOpen())
            return false;
        if (work == Specification) {
            screen.clickCell(0, " Días ");
            // Leaving the last column writes the row, and closing the editor commits it.
            screen.keys(next(screen.column(" Días ").value(0)) + "\t\t");
        } else {
            const QString field = work == Preferences
                                      ? "Considerar rango a mismo nivel si diferencia menor que"
                                      : "Descripción";
            screen.type(field, next(screen.text(field)));
            screen.press("Alt+C");
        }
        for (int window = 0; screen.isOpen(); ++window) {
            if (window == 10) {
                ADD_FAILURE() << "The editor of " << work << " will not close.";
                break;
            }
            if (!answer())
                screen.press("Esc");
        }
        return !refused;
    }

    /// One piece of work of any kind; a save or a take that went through is counted, and committed at once,
    /// in the station's tally of its kind.
    void anyWork(int station, std::vector<int>& done)
    {
        static const QStringList names = {"racking",     "taking the template", "loss batch",
                                          "template",    "specification",       "menu",
                                          "preferences", "field part"};
        const auto work = Work(dice.below(Kinds));
        std::printf("Station %d: %s\n", station, qPrintable(names[work]));
        std::fflush(stdout);
        const auto count = [&](bool succeeded) {
            EXPECT_TRUE(database().isIdle()) << "After the " << qPrintable(names[work]);
            if (!succeeded)
                return;
            update(TALLIES, {{TALLIES.count, ++done[work]}}, TALLIES.number == work * 100 + station);
            commit();
        };
        switch (work) {
        case Racking:
            step();
            break;
        case TakingTheTemplate: {
            OrderKey created;
            int error = 0;
            ptomarplantilla("T1", {}, created, error);
            EXPECT_EQ(error, 0);
            count(error == 0);
            break;
        }
        case LossBatch:
            // A later day at each run, so that the lots have lost something since the last entry.
            setClock(DateTime(QDate(2024, 3, 15).addDays(1 + dice.below(60)), QTime(9, 0)));
            pmermasautomatic();
            break;
        case FieldPart:
            count(completeAFieldPart());
            break;
        default:
            count(addOne(work));
        }
        EXPECT_TRUE(database().isIdle()) << "After the " << qPrintable(names[work]);
    }
};

TEST_F(StressStations, NoNumberIsIssuedTwiceOrSkipped)
{
    atEveryStation(100, [&] {
        for (; dice.oneIn(4); rollback())
            nextNumber(Numerator::Sample);
        EXPECT_TRUE(insertIfNew(TALLIES, {{TALLIES.number, nextNumber(Numerator::Sample)}}));
        commit();
    });

    EXPECT_EQ(from(TALLIES).count(), stations * 100);
    EXPECT_EQ(from(TALLIES).value(maximumOf(TALLIES.number)), stations * 100);
}

TEST_F(StressStations, NoSaveOverwritesAnothers)
{
    given({TALLIES.number}, {{1}, {2}, {3}});
    const auto addOne = [&] {
        ScreenDriver screen([&] { editTally(1 + dice.below(3)); });
        screen.type("Cuenta", QString::number(screen.text("Cuenta").toInt() + 1));
        screen.press("Alt+C");
        if (!screen.isOpen())
            return true;
        EXPECT_THAT(screen.message(),
                    testing::AnyOf("PRUEBA_TALLIES fue modificada.", "PRUEBA_TALLIES reservado por otro"));
        screen.expectMessage(screen.message());
        return false;
    };
    atEveryStation(10, [&] {
        // The stations inherited one means of waking their event loops, and take one another's calls.
        QTimer waker;
        waker.start(10);
        while (!addOne() && !HasFailure()) {
        }
    });

    EXPECT_EQ(from(TALLIES).value(sumOf(TALLIES.count)), stations * 10);
}

TEST_F(StressStations, RackingsKeepEveryProductsTotal)
{
    atEveryStation(40, [&] {
        step();
        EXPECT_TRUE(database().isIdle());
    });

    EXPECT_EQ(totals(), "1000 500");
    expectSoundBooks();
}

TEST_F(StressStations, EditorsTakesLossesFieldPartsAndRackingsLoseNoSaveAndKeepTheTotalsBarWhatWasUsed)
{
    givenSharedRecords();
    const unsigned seed = diceOfThisTest().below(1'000'000);
    atStations(stations, [&](int station) {
        dice = Dice(seed + station);
        std::vector<int> done(Kinds);
        for (int work = 0; work < Kinds; ++work)
            insert(TALLIES, {{TALLIES.number, work * 100 + station}});
        commit();
        // The stations inherited one means of waking their event loops, and take one another's calls.
        QTimer waker;
        waker.start(10);
        for (int turn = 0; turn < 100 && !HasFailure(); ++turn) {
            const HangAlarm alarm(120);
            anyWork(station, done);
        }
    });

    for (const Work work : {TakingTheTemplate, Template, Specification, Menu, Preferences, FieldPart}) {
        SCOPED_TRACE(work);
        const int tallied = from(TALLIES)
                                .where(TALLIES.number >= work * 100 && TALLIES.number < work * 100 + 100)
                                .value(sumOf(TALLIES.count));
        EXPECT_GT(tallied, 0);
        EXPECT_EQ(counted(work), tallied);
        std::printf("%d of kind %d went through.\n", tallied, int(work));
    }
    // No order number twice, nor skipped, whoever made the order.
    EXPECT_EQ(from(TRABAJOS).value(maximumOf(TRABAJOS.trabNro)), from(TRABAJOS).count());
    // Each lot lost at most once a day, and what it lost is all that the products lack.
    const auto losses =
        from(MERMAS).where(MERMAS.mermtipo == "M").orderBy({MERMAS.LoteNro, MERMAS.mermfech}).all();
    EXPECT_GT(losses.size(), 0u);
    Decimal lost;
    for (size_t loss = 0; loss < losses.size(); ++loss) {
        lost += losses[loss][MERMAS.mermcant];
        if (loss > 0) {
            EXPECT_NE(losses[loss].valuesOf({MERMAS.LoteNro, MERMAS.mermfech}),
                      losses[loss - 1].valuesOf({MERMAS.LoteNro, MERMAS.mermfech}));
        }
    }
    const auto total = [](const char* product) {
        return from(LOTES).where(LOTES.ElabNro == product).value(sumOf(LOTES.LoteCant));
    };
    EXPECT_EQ(total("MALBEC") + total("SYRAH") + lost, Decimal(1500));
    // Each completed part took its kilo, and only once.
    EXPECT_EQ(total("AZUFRE") + counted(FieldPart), Decimal(sulphurStocked));
    expectSoundBooks();
    // Nothing is held once every station has gone.
    for (const auto& [table, key] : std::vector<std::pair<const Table*, Key>>{
             {&PLANTILL, {"T1"}}, {&ESPEC, {7}}, {&DAXMEN, {500}}, {&PREFEREN, {0}}})
        EXPECT_NE(tryLock(*table, key).outcome, Outcome::Locked) << qPrintable(table->name());
    rollback();
}

} // namespace
} // namespace talmira
