#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "database/tables/stock.h"
#include "forms/destination.h"
#include "platform/desktop.h"
#include "products/programs.h"
#include "stock/programs.h"
#include "support/caught_reports.h"
#include "support/other_readers.h"
#include "support/screen_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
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

TEST_F(Existence, AllFourSummariesComeInTheirOrderAndTotalTheExistenceOnce)
{
    auto screen = open([] {});
    int all = 0, byTypes = 1, everySummary = 0, litres = 1;
    QString alternatives = "N";
    screen.run([&] { pexpxfo(all, all, alternatives, byTypes, litres, {"", "", "SCR"}); });
    const QStringList oneSummary = reports.last().lines();
    screen.run([&] { pexpxfo(all, all, alternatives, everySummary, litres, {"", "", "SCR"}); });
    const QStringList lines = reports.last().lines();

    QStringList summaries;
    const auto heading =
        std::ranges::find_if(lines, [](const QString& l) { return l.startsWith("Resumen |"); });
    for (auto line = heading + 1; line < lines.end(); ++line) {
        if (const QString first = line->section(" | ", 0, 0); !summaries.contains(first))
            summaries << first;
    }
    EXPECT_EQ(summaries, QStringList({"Por tipos", "Vinos por bodega", "Por tipo y subtipo",
                                      "Por bodega, tipo y subtipo", "Total"}));
    EXPECT_EQ(lines.mid(lines.size() - 2), oneSummary.mid(oneSummary.size() - 2));
    EXPECT_EQ(lines.last(), "Total | 50,00 | KG");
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

    // A range that ends before it starts is refused in its own words, and the panel stays as typed.
    for (const auto& [last, refusal] : {std::pair{"Hesc", "Revise el rango de escalas"},
                                        std::pair{"Hubic", "Revise el rango de ubicaciones"}}) {
        screen.type("Escalas entre", "2");
        screen.type("Ubicaciones entre", "2");
        screen.type(last, "1");
        screen.click("Desplegar por Pantalla");
        screen.expectMessage(refusal);
        screen.type(last, QString(last) == u"Hesc" ? "9" : "999");
    }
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

namespace talmira {

namespace {

/// What stands in a container, read straight from the tables: a lot in one container is there whole, and a
/// lot in several has in each what the books put there.
struct Stand {
    int winery = 0;
    QString type;
    QString product;
    bool inLeg = false;
    bool inLocation = false;
    Decimal amount;
    int unit = 0;
};

std::vector<Stand> standsByOurOwnReading()
{
    const auto read = [](const QString& sql, std::vector<Mask> columns) {
        return database().execute({sql, {}, Statement::Effect::Reads, std::move(columns)}).rows;
    };
    struct Object {
        QString kind;
        qint64 parent = 0;
    };
    QHash<qint64, Object> objects;
    for (const auto& row :
         read("SELECT ObjCod, objTipo, objPadre FROM OBJETOS", {digits(10), chars(1), digits(10)}))
        objects.insert(row[0].toInteger(), {row[1].toText(), row[2].toInteger()});
    QHash<qint64, int> wineries;
    for (const auto& row : read("SELECT ObjCod, bodeNro FROM BODEGAS", {digits(10), digits(3)}))
        wineries.insert(row[0].toInteger(), int(row[1].toInteger()));
    const auto above = [&](qint64 object, const QString& kind) {
        QSet<qint64> seen;
        for (qint64 at = objects.value(object).parent; at > 0 && !seen.contains(at);
             at = objects.value(at).parent) {
            seen.insert(at);
            if (objects.value(at).kind == kind)
                return at;
        }
        return qint64(0);
    };

    const QString placed = " FROM LOTDEP d JOIN LOTES l ON l.LoteNro = d.LoteNro"
                           " JOIN OBJETOS o ON o.ObjCod = d.ObjCod JOIN DEPOSITO p ON p.PileNro = o.PileNro";
    const QString places = "(SELECT COUNT(*) FROM LOTDEP x WHERE x.LoteNro = d.LoteNro)";
    std::vector<Stand> stands;
    for (const auto& row :
         read("SELECT d.ObjCod, p.PileTipo, d.loteElabNr, l.LoteCant, l.LoteMed" + placed + " WHERE " + places
                  + " = 1 UNION ALL SELECT d.ObjCod, p.PileTipo, d.loteElabNr, s.stkmCant, s.stkmMed" + placed
                  + " JOIN STOCK s ON s.stkmLote = d.LoteNro AND s.stkmDepo = d.ObjCod WHERE " + places
                  + " > 1",
              {digits(10), chars(1), chars(20), digits(14, 4).withSign(), digits(3)})) {
        const qint64 container = row[0].toInteger();
        stands.push_back({.winery = wineries.value(above(container, "B")),
                          .type = row[1].toText(),
                          .product = row[2].toText(),
                          .inLeg = above(container, "P") != 0,
                          .inLocation = above(container, "U") != 0,
                          .amount = row[3].toDecimal(),
                          .unit = int(row[4].toInteger())});
    }
    return stands;
}

/// The totals, one per unit, in `unit` wherever a quantity's unit has its base, as "16,00 HL".
QStringList totalsOf(const std::vector<Stand>& stands, const std::function<bool(const Stand&)>& counts,
                     int unit)
{
    struct Unit {
        QString symbol;
        int base = 0;
        Decimal factor;
    };
    std::map<int, Unit> units;
    for (const auto& row : database()
                               .execute({"SELECT Cod_medida, MediSimb, MediBase, MediFact FROM MEDIDA",
                                         {},
                                         Statement::Effect::Reads,
                                         {digits(3), chars(6), digits(3), digits(10, 4)}})
                               .rows)
        units[int(row[0].toInteger())] = {row[1].toText(), int(row[2].toInteger()), row[3].toDecimal()};
    std::map<int, Decimal> sums;
    for (const Stand& stand : stands) {
        if (!counts(stand))
            continue;
        if (units[stand.unit].base == units[unit].base)
            sums[unit] += stand.amount * units[stand.unit].factor / units[unit].factor;
        else
            sums[stand.unit] += stand.amount;
    }
    QStringList totals;
    for (const auto& [code, amount] : sums)
        totals << digits(11, 2).format(amount) + " " + units[code].symbol;
    return totals;
}

QStringList totalLinesOf(const CaughtReports::Caught& report)
{
    QStringList totals;
    for (const QString& line : report.lines(report.pageCount()))
        if (line.startsWith("Total | "))
            totals << line.mid(8).replace(" | ", " ");
    return totals;
}

/// The "Total" rows of a file or a workbook, as another program reads them.
QStringList totalRowsOf(const QString& path)
{
    const QString reader =
        path.endsWith(".xlsx", Qt::CaseInsensitive)
            ? "import openpyxl\nrows = openpyxl.load_workbook(path).active.iter_rows(values_only=True)\n"
            : "import xlrd\nsheet = xlrd.open_workbook(path).sheet_by_index(0)\n"
              "rows = [sheet.row_values(r) for r in range(sheet.nrows)]\n";
    QStringList totals;
    for (QString line : python(reader + R"(for row in rows:
    cells = [c for c in row if c not in (None, '')]
    if cells and cells[0] == 'Total':
        print('%.2f %s' % (float(cells[-2]), cells[-1])))",
                               path)) {
        // As the report writes it: "1.234,50".
        const auto [amount, symbol] = std::pair(line.section(' ', 0, 0), line.section(' ', 1));
        totals << digits(11, 2).format(Decimal::fromDouble(amount.toDouble())) + " " + symbol;
    }
    return totals;
}

struct PanelTotals {
    QString name;
    void (*panel)();
    std::function<bool(const Stand&)> counts;
    QStringList outputs;
    std::function<void(ScreenDriver&)> fill = [](ScreenDriver&) {};
};

const QStringList allOutputs = {"Desplegar por Pantalla", "Emitir por Impresora", "Exportar a Archivo",
                                "Enviar a Excel"};

std::vector<PanelTotals> panelTotals(const QString& product)
{
    return {
        {"tanks", wexpdbo, [](const Stand& s) { return s.type == u"D"; }, allOutputs},
        {"vessels", wexppbo, [](const Stand& s) { return s.type == u"V" && s.inLeg; }, allOutputs},
        {"one product", wexp, [product](const Stand& s) { return s.type == u"D" && s.product == product; },
         allOutputs, [product](ScreenDriver& screen) { screen.type("Producto", product); }},
        {"wineries", wexpbo, [](const Stand&) { return true; }, {"Exportar a Archivo", "Enviar a Excel"}},
        {"all four summaries",
         wexpbo,
         [](const Stand&) { return true; },
         {"Exportar a Archivo", "Enviar a Excel"},
         [](ScreenDriver& screen) { screen.choose("Opcion", "Todos los informes"); }},
        {"status to a file", wesbodep, [](const Stand&) { return true; }, {"Exportar a Archivo"}},
        // The workbook takes tanks and stores, and barrels only when asked.
        {"status to a workbook", wesbodep, [](const Stand& s) { return s.type != u"V"; }, {"Enviar a Excel"}},
        {"legs", wesbopie, [](const Stand& s) { return s.inLeg; }, {"Exportar a Archivo", "Enviar a Excel"}},
    };
}

} // namespace

/// Each panel, through each output that it offers, totals what our own reading of the tables does.
class PanelOutputs {
protected:
    void expectTotals(const std::vector<PanelTotals>& cases, int unit)
    {
        const std::vector<Stand> stands = standsByOurOwnReading();
        QTemporaryDir folder;
        int run = 0;
        for (const PanelTotals& each : cases) {
            const QStringList expected = totalsOf(stands, each.counts, unit);
            ASSERT_FALSE(expected.isEmpty()) << each.name.toStdString();
            ScreenDriver screen(each.panel);
            each.fill(screen);
            for (const QString& output : each.outputs) {
                SCOPED_TRACE((each.name + ", " + output).toStdString());
                const int caught = reports.count();
                screen.click(output);
                if (output == allOutputs[2]) {
                    const QString file = folder.filePath(QString("existencia%1").arg(++run));
                    screen.keys(file);
                    screen.press("F10");
                    // The dialog names the file in capitals, with its format's extension.
                    EXPECT_EQ(
                        totalRowsOf(QFileInfo(file).absolutePath() + QString("/EXISTENCIA%1.XLS").arg(run)),
                        expected);
                } else if (output == allOutputs[3]) {
                    EXPECT_EQ(totalRowsOf(std::exchange(opened, {})), expected);
                } else {
                    ASSERT_EQ(reports.count(), caught + 1);
                    EXPECT_EQ(reports.last().settings.output,
                              output == allOutputs[0] ? ReportOutput::Screen : ReportOutput::Printer);
                    EXPECT_EQ(totalLinesOf(reports.last()), expected);
                }
            }
            screen.press("Esc");
        }
    }

    CaughtReports reports;
    QString opened;
    DocumentInterceptor desktop{[this](const QString& path) { return opened = path, true; }};
};

class ExistenceOutputs : public Existence, public PanelOutputs {};

TEST_F(ExistenceOutputs, EveryOutputOfEveryPanelTotalsWhatTheTablesHold)
{
    expectTotals(panelTotals("TAN"), 1);
}

class SampleOutputs : public SampleWineryTest, public PanelOutputs {};

TEST_F(SampleOutputs, EveryOutputOfEveryPanelTotalsWhatTheSampleWineryHolds)
{
    auto cases = panelTotals("TANNAT");
    cases.push_back({"locations", wexubbo, [](const Stand& s) { return s.winery == 1 && s.inLocation; },
                     allOutputs, [](ScreenDriver& screen) { screen.type("Bodega", "1"); }});
    expectTotals(cases, 1);
}

} // namespace talmira

namespace talmira {

TEST_F(Existence, AGreyOutputsEntryRunsTheChecksOnlyWhereThePanelSaysSo)
{
    // Building "Todas" afresh shows in the winery selection, which then starts from the filter it left.
    const std::vector<std::pair<void (*)(), QString>> panels = {
        {wexpbo, "0"}, {wesbodep, "2"}, {wesbopie, "2"}};
    for (const auto& [panel, fromThen] : panels) {
        auto screen = open(panel);
        SCOPED_TRACE(screen.title().toStdString());
        EXPECT_FALSE(screen.isEnabled("Desplegar por Pantalla"));
        EXPECT_FALSE(screen.isEnabled("Emitir por Impresora"));
        screen.choose("Bodegas", "Selección Avanzada");
        screen.type("Desde", "2");
        screen.type("Hasta", "2");
        screen.press("Alt+C");
        screen.choose("Bodegas", "Todas");

        screen.menu({"Acciones", "pantalla"});
        screen.menu({"Acciones", "impresora"});
        screen.menu({"Acciones", "elegir"});
        EXPECT_EQ(reports.count(), 0);

        screen.choose("Bodegas", "Selección Avanzada");
        EXPECT_EQ(screen.text("Desde"), fromThen);
        screen.press("Esc");
        screen.press("Esc");
    }
}

} // namespace talmira

namespace talmira {

TEST_F(Existence, TheWineryStatusTakesTheLastContainerFirstAndListsTheOutputsBeforeElegir)
{
    auto screen = open(wesbodep);
    screen.click("-");
    EXPECT_EQ(screen.focus(), "-");
    screen.press("Tab");
    EXPECT_EQ(screen.focus(), "Depósitos entre");
    screen.press("Tab");
    EXPECT_EQ(screen.focus(), "Unidad de medida");
    screen.press("Esc");

    // Both status panels list the outputs before "elegir".
    for (const auto panel : {wesbodep, wesbopie}) {
        auto status = open(panel);
        EXPECT_EQ(status.menuEntries({"Acciones"}).mid(4),
                  QStringList({"pantalla", "impresora", "archivo", "excel", "elegir"}));
        status.press("Esc");
    }
}

} // namespace talmira
