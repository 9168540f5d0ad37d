#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "database/tables/stock.h"
#include "forms/destination.h"
#include "platform/desktop.h"
#include "products/programs.h"
#include "stock/programs.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace talmira {

/// Winery 1 holds tanks T1 and T2 and a vessel V1 in a location of leg 2 (map code 20000). Lot 2 stands in
/// both tanks: its 600 litres are 400 in T1 and 200 in T2 by the books, never 600 in each.
class Existence : public ScreenTest {
protected:
    Existence()
    {
        given({MEDIDA.Cod_medida, MEDIDA.MediSimb, MEDIDA.MediBase, MEDIDA.MediFact, MEDIDA.MediDes,
               MEDIDA.MediCant},
              {{1, "L", 1, 1.0_d, "Litros", "S"},
               {2, "HL", 1, 100.0_d, "Hectolitros", "S"},
               {3, "KG", 3, 1.0_d, "Kilos", "S"}});
        reloadUnits();
        given({BODEGAS.bodeNro, BODEGAS.bodeNom, BODEGAS.ObjCod}, {{1, "CENTRAL", 100}, {2, "NORTE", 200}});
        given({OBJETOS.ObjCod, OBJETOS.objTipo, OBJETOS.objPadre, OBJETOS.PileNro}, {{100, "B", 1, 0},
                                                                                     {101, "D", 100, 1},
                                                                                     {102, "D", 100, 2},
                                                                                     {20000, "P", 100, 0},
                                                                                     {20001, "U", 20000, 0},
                                                                                     {20002, "D", 20001, 3},
                                                                                     {200, "B", 1, 0}});
        given({DEPOSITO.PileNro, DEPOSITO.PileCod, DEPOSITO.PileTipo},
              {{1, "T1", "D"}, {2, "T2", "D"}, {3, "V1", "V"}});
        given({PRODUCTO.ElabNro, PRODUCTO.ElabNom}, {{"TAN", "Tannat"}, {"MER", "Merlot"}});
        given(
            {LOTES.LoteNro, LOTES.ElabNro, LOTES.LoteCant, LOTES.LoteMed},
            {{1, "TAN", 1000.0_d, 1}, {2, "TAN", 600.0_d, 1}, {3, "MER", 50.0_d, 3}, {4, "TAN", 225.0_d, 1}});
        given({LOTDEP.LoteNro, LOTDEP.ObjCod, LOTDEP.loteElabNr, LOTDEP.loteObjPad},
              {{1, 101, "TAN", 100},
               {2, 101, "TAN", 100},
               {2, 102, "TAN", 100},
               {3, 102, "MER", 100},
               {4, 20002, "TAN", 20001}});
        given({STOCK.stkmNro, STOCK.stkmLote, STOCK.stkmDepo, STOCK.stkmCant, STOCK.stkmMed},
              {{1, 2, 101, 500.0_d, 1}, {2, 2, 101, -100.0_d, 1}, {3, 2, 102, 2.0_d, 2}});
    }

    CaughtReports reports;
};

TEST_F(Existence, EachContainerHoldsItsBookedShareInTheUnitAskedWithinItsBase)
{
    auto screen = open([] {});
    int all = 0;
    int hectolitres = 2;
    QString from, to;
    screen.run([&] { rexpdbx(all, all, from, to, hectolitres, {"", "", "SCR"}); });
    EXPECT_EQ(reports.last().lines().mid(reports.last().lines().size() - 5),
              QStringList({"001 CENTRAL | T1 | TAN | Tannat | 14,00 | HL",
                           "001 CENTRAL | T2 | MER | Merlot | 50,00 | KG",
                           "001 CENTRAL | T2 | TAN | Tannat | 2,00 | HL", "Total | 16,00 | HL",
                           "Total | 50,00 | KG"}));

    QTemporaryDir folder;
    const QString file = folder.filePath("EXIST.TXT");
    from = "T2";
    screen.run([&] { rexpdbx(all, all, from, to, hectolitres, {file, "TXT", "FIL"}); });
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << lines.join(QChar(10)).toStdString(); // T2's two products, two totals
    EXPECT_EQ(lines.last().trimmed(), "\"Total\"\t\"\"\t\"\"\t\"\"\t50,00\t\"KG\"");

    int first = 2, last = 2, litres = 1;
    screen.run([&] { rexppbo(all, first, last, litres, {"", "", "PRN"}); });
    EXPECT_EQ(reports.last().lines().last(), "Total | 225,00 | L");

    QString nothing = "SYR";
    screen.run([&] { rexpd(all, nothing, litres, {"", "", "SCR"}); });
    screen.expectMessage("No hay existencias que cumplan la condición.");
}

} // namespace talmira

namespace talmira {

TEST_F(Existence, PanelsHandTheirValuesToTheirQueryAndStayOpen)
{
    QString opened;
    DocumentInterceptor desktop{[&](const QString& path) { return opened = path, true; }};
    auto screen = open(wexp);
    screen.choose("Existencias en", "Vasijas");
    screen.type("Producto", "tan");
    screen.choose("Unidad de medida", "Litros");
    screen.click("Desplegar por Pantalla");
    EXPECT_EQ(reports.last().lines().last(), "Total | 225,00 | L");
    screen.click("Enviar a Excel");
    EXPECT_TRUE(opened.endsWith(".xlsx", Qt::CaseInsensitive)) << opened;
    EXPECT_TRUE(screen.isOpen());
    screen.press("Esc");

    auto legs = open(wexppbo);
    legs.type("Piernas entre", "5");
    legs.type("-", "3");
    legs.click("Emitir por Impresora");
    legs.expectMessage("Revise el rango de piernas");
}

} // namespace talmira

namespace talmira {

TEST_F(Existence, LocationsOfOneWineryWithTheirEmptyVesselsAndPlaces)
{
    constexpr qint64 loma = 1'030'000'000, level1 = loma + 21'000, level2 = loma + 22'000;
    given({BODEGAS.bodeNro, BODEGAS.bodeNom, BODEGAS.ObjCod}, {{3, "LOMA", loma}});
    given({OBJETOS.ObjCod, OBJETOS.objTipo, OBJETOS.objPadre, OBJETOS.PileNro},
          {{loma, "B", 1, 0},
           {loma + 20'000, "P", loma, 0},
           {level1, "E", loma + 20'000, 0},
           {level1 + 1, "U", level1, 0},
           {level1 + 2, "U", level1, 0},
           {level2, "E", loma + 20'000, 0},
           {level2 + 1, "U", level2, 0},
           {500, "D", level1 + 1, 5},
           {501, "D", level2 + 1, 6}});
    given({DEPOSITO.PileNro, DEPOSITO.PileCod, DEPOSITO.PileTipo}, {{5, "B1", "V"}, {6, "B2", "V"}});
    given({LOTES.LoteNro, LOTES.ElabNro, LOTES.LoteCant, LOTES.LoteMed}, {{10, "TAN", 225.0_d, 1}});
    given({LOTDEP.LoteNro, LOTDEP.ObjCod, LOTDEP.loteElabNr, LOTDEP.loteObjPad},
          {{10, 500, "TAN", level1 + 1}});

    auto screen = open(wexubbo);
    screen.click("Desplegar por Pantalla");
    screen.expectMessage("Debe indicar una bodega");
    screen.type("Bodega", "3");
    screen.click("Desplegar por Pantalla");
    EXPECT_EQ(reports.last().lines().mid(reports.last().lines().size() - 4),
              QStringList({"002 | 1 | 001 | B1 | TAN | Tannat | 225,00 | L", "002 | 1 | 002 | 0,00",
                           "002 | 2 | 001 | B2 | 0,00", "Total | 225,00 | L"}));
    screen.type("Escalas entre", "2");
    screen.click("Desplegar por Pantalla");
    EXPECT_EQ(reports.last().lines().last(), "002 | 2 | 001 | B2 | 0,00");
}

} // namespace talmira

namespace talmira {

using SampleExistence = SampleWineryTest;

TEST_F(SampleExistence, TheTotalsOfTheSampleWineryAreThoseOfItsLots)
{
    CaughtReports reports;
    const auto heldIn = [](const QString& type) {
        return from(LOTDEP)
            .join(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
            .join(OBJETOS, OBJETOS.ObjCod == LOTDEP.ObjCod)
            .join(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
            .where(DEPOSITO.PileTipo == type)
            .value(sumOf(LOTES.LoteCant));
    };
    auto screen = open([] {});
    int all = 0, litres = 1;
    QString none, tanks = "TANNAT";
    screen.run([&] { rexpdbx(all, all, none, none, litres, {"", "", "PRN"}); });
    EXPECT_EQ(reports.last().lines().last(), "Total | " + digits(11, 2).format(heldIn("D")) + " | l");
    screen.run([&] { rexpa(all, tanks, litres, {"", "", "SCR"}); });
    EXPECT_EQ(reports.last().lines().last(), "Total | 4.200,00 | l");
    EXPECT_GT(heldIn("V"), Decimal(0));

    // The tanks' panel: its range compares as text, and what it hands on is the query's own.
    screen.run(wexpdbo);
    screen.type("Depósitos entre", "b");
    screen.type("-", "a");
    screen.click("Desplegar por Pantalla");
    screen.expectMessage("Revise el rango de depósitos");
    EXPECT_EQ(screen.text("Depósitos entre"), "B");
    screen.type("Depósitos entre", "");
    screen.type("-", "");
    screen.press("Alt+C");
    EXPECT_EQ(reports.last().lines().last(), "Total | " + digits(11, 2).format(heldIn("D")) + " | l");
    EXPECT_TRUE(screen.isOpen());
}

} // namespace talmira
