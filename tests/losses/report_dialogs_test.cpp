/*
 * Drives the loss and sales report dialogs through their fields, buttons and keys, and checks
 * which report comes out, where it is sent and what its heading covers. A fixture stores a login,
 * two products and one lot for each of two companies before a screen is opened; the reports that a
 * dialog issues are then caught and read back as lines of text. Refused input is checked through
 * the message shown and through the absence of a caught report. The rows have to be in place
 * first, because the dialog takes its company from the login row.
 */
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "database/tables/security.h"
#include "losses/programs.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"

#include <QLabel>

#include <QMessageBox>

namespace talmira {
namespace {

using testing::ElementsAre;

/// This station logged in to company 1, which has TANNAT of 2023; company 2 has MERLOT of 2022.
class ReportDialogs : public ScreenTest {
protected:
    ReportDialogs()
    {
        // The login ties BODEGA1 to company 1. Lot 12 belongs to company 2, so its elaboration,
        // MERLOT of 2022, exists in the tables but must not be found from here.
        given({LOGIN.LogiWkSt, LOGIN.EmprNro}, {{"BODEGA1", 1}});
        given({PRODUCTO.ElabNro, PRODUCTO.ElabNom},
              {{"TANNAT", "TANNAT RESERVA"}, {"MERLOT", "MERLOT JOVEN"}});
        given({LOTES.LoteNro, LOTES.EmprNro, LOTES.ElabFch, LOTES.ElabNro},
              {{11, 1, 2023, "TANNAT"}, {12, 2, 2022, "MERLOT"}});
    }

    /// The document of the last report, and the lines of its heading that say what it covers.
    QStringList lastReport() const
    {
        const auto& report = reports.last();
        const QStringList lines = report.lines();
        return {report.settings.name, report.settings.output == ReportOutput::Printer ? "PRN" : "SCR",
                lines.at(4), lines.at(5)};
    }

    static void chooseElaboration(ScreenDriver& screen, const QString& report, const QString& vintage,
                                  const QString& product)
    {
        screen.choose("Reporte", report);
        screen.type("Elaboración", vintage);
        screen.type("Enro", product);
    }

    CaughtReports reports;
};

TEST_F(ReportDialogs, PantallaAtOnceTotalsLastYearAndThisOneOverEveryDate)
{
    auto screen = open(wrmermas);
    EXPECT_EQ(screen.title(), "@Reportes de mermas");
    EXPECT_FALSE(screen.isEnabled("Exportar a Archivo"));
    EXPECT_FALSE(screen.isEnabled("Enviar a Excel"));
    QString periodTip;
    for (const QLabel* label : screen.window().findChildren<QLabel*>()) {
        if (label->text() == "Período de mermas")
            periodTip = label->toolTip();
    }
    EXPECT_EQ(periodTip, "Deje vacío para no filtrar por período");

    screen.click("Desplegar por Pantalla");

    EXPECT_THAT(lastReport(),
                ElementsAre("@mermas1", "SCR", "Elaboraciones con años en el período | 2023 | - | 2024",
                            "Período: todas las fechas"));
    EXPECT_TRUE(screen.isOpen());
}

TEST_F(ReportDialogs, ThePeriodIsCheckedForEveryReportAndTheYearsOnlyForTheTotals)
{
    auto screen = open(wrmermas);
    struct Case {
        QString report, from, to, fromYear, message;
    };
    // In the last two cases the year 2025, later than the closing 2024, raises no complaint
    // because the report is of one elaboration. With the start 31/12/96 the period is refused
    // before the empty elaboration is noticed; without it the missing elaboration is what is told.
    for (const Case& c :
         {Case{"Mermas por elaboración", "31/12/96", "", "2023", "Revise el período indicado."},
          Case{"Mermas por elaboración", "02/03/05", "01/03/05", "2023", "Verifique el período ingresado"},
          Case{"Mermas por elaboración", "", "", "2025", "Verifique el período ingresado"},
          Case{"Mermas de una elaboración ( por lote)", "31/12/96", "", "2025",
               "Revise el período indicado."},
          Case{"Mermas de una elaboración ( por causa)", "", "", "2025", "No existe la elaboración"}}) {
        SCOPED_TRACE((c.report + ' ' + c.from + ' ' + c.fromYear).toStdString());
        screen.choose("Reporte", c.report);
        screen.type("Dfch", c.from);
        screen.type("Hfch", c.to);
        screen.type("Elaboraciones entre", c.fromYear);
        screen.click("Emitir por Impresora");
        // Only the early start is an error; the rest are told in an information box under the caption.
        const auto* box = qobject_cast<QMessageBox*>(ScreenDriver::front());
        ASSERT_TRUE(box);
        // The expected icon is read off the final full stop, which among these messages stands
        // only in the one about the early start; a new case must keep to that.
        EXPECT_EQ(box->icon(), c.message.endsWith('.') ? QMessageBox::Warning : QMessageBox::Information);
        EXPECT_EQ(box->windowTitle(), "@Reportes de mermas");
        screen.expectMessage(c.message);
    }
    EXPECT_EQ(reports.count(), 0);

    // The first day of 1997 is early enough; a period without a start ends where it is told to.
    screen.choose("Reporte", "Mermas por elaboración");
    screen.type("Dfch", "01/01/97");
    screen.type("Hfch", "");
    screen.type("Elaboraciones entre", "2024");
    screen.click("Emitir por Impresora");
    EXPECT_THAT(lastReport(),
                ElementsAre("@mermas1", "PRN", "Elaboraciones con años en el período | 2024 | - | 2024",
                            "Período: desde el 01/01/1997"));
    screen.type("Dfch", "");
    screen.type("Hfch", "15/03/05");
    screen.click("Emitir por Impresora");
    EXPECT_EQ(lastReport().at(3), "Período: hasta el 15/03/2005");
    // The open start stays blank on the screen; no lower bound is written back into the field.
    EXPECT_EQ(screen.text("Dfch"), "");
}

TEST_F(ReportDialogs, LeavingTheProductByKeyRunsTheChosenReportOfTheElaborationOnTheScreen)
{
    auto screen = open(wrmermas);
    chooseElaboration(screen, "Mermas de una elaboración ( por lote)", "2023", "tannat");
    screen.click("Emitir por Impresora");
    EXPECT_THAT(lastReport(), ElementsAre("@mermas3", "PRN", "Elaboración | 2023 | TANNAT | TANNAT RESERVA",
                                          "Período: todas las fechas"));

    screen.choose("Reporte", "Mermas de una elaboración ( por causa)");
    // The years matter only to the totals.
    screen.type("Elaboraciones entre", "2030");
    // Clicking into the product and leaving it with Tab starts the report on the screen, without a
    // button. The code typed as tannat appears in the heading as TANNAT.
    screen.click("Enro");
    screen.keys("\t");
    EXPECT_THAT(lastReport(), ElementsAre("@mermas2", "SCR", "Elaboración | 2023 | TANNAT | TANNAT RESERVA",
                                          "Período: todas las fechas"));
    EXPECT_EQ(reports.count(), 2);

    // Another company's elaboration is not this station's.
    screen.type("Elaboración", "2022");
    screen.type("Enro", "MERLOT");
    screen.press("Alt+C");
    screen.expectMessage("No existe la elaboración");
}

TEST_F(ReportDialogs, TheElaborationIsPickedAmongTheLotsOfTheStationsCompany)
{
    auto screen = open(wrventas);
    screen.type("Elaboración", "2020");
    // Elegir does nothing from a field without a picker.
    screen.click("Dfech");
    screen.press("F4");
    EXPECT_EQ(screen.title(), "@Reportes de ventas");

    // The year 2020 matches no lot, yet the picker lists TANNAT, so it filters by company and not
    // by the year typed. Esc keeps both fields as they were; Enter replaces both.
    screen.click("Enro");
    screen.press("F4");
    EXPECT_EQ(screen.title(), "Seleccionar Elaboración");
    EXPECT_THAT(screen.column(" Código de producto "), ElementsAre("TANNAT"));
    screen.press("Esc");
    EXPECT_EQ(QStringList({screen.text("Elaboración"), screen.text("Enro")}), QStringList({"2020", ""}));

    screen.press("F4");
    screen.press("Enter");
    EXPECT_EQ(QStringList({screen.text("Elaboración"), screen.text("Enro")}),
              QStringList({"2023", "TANNAT"}));
}

TEST_F(ReportDialogs, TheSalesDialogOffersItsTwoReports)
{
    auto screen = open(wrventas);
    chooseElaboration(screen, "Ventas para una elab.", "2023", "TANNAT");
    screen.click("Desplegar por Pantalla");
    EXPECT_EQ(reports.last().settings.name, "@ventas2");
    // Switching from the report of one elaboration to the totals leaves the vintage and product
    // filled in, and they do not hinder the second report.
    screen.choose("Reporte", "Ventas por elaboración");
    screen.click("Desplegar por Pantalla");
    EXPECT_EQ(reports.last().settings.name, "@ventas1");
}

TEST_F(ReportDialogs, AStationWithoutALoginFindsNoElaboration)
{
    // The login goes before the dialog opens. Without it the dialog has no company to match, so
    // even TANNAT of 2023, which lot 11 has, counts as missing.
    atOtherStation([] {
        removeWhere(LOGIN, {});
        commit();
    });
    auto screen = open(wrmermas);
    chooseElaboration(screen, "Mermas de una elaboración ( por causa)", "2023", "TANNAT");
    screen.press("Alt+C");
    screen.expectMessage("No existe la elaboración");
}

} // namespace
} // namespace talmira
