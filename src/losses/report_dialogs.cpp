/*
 * Runs the loss and the sales report dialogs through one function, `runDialog`, fed by a constant
 * table for each. The table gives the texts and the reports on offer, and each report holds a
 * pointer to its program in one of two signatures. The panel is filled with fields, then with
 * checks, then with one conditional call for each report, and `run` comes last. Vintage years go
 * to one kind of report, a single vintage and product to the other, and the period to both.
 */
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/security.h"
#include "forms/parameter_panel.h"
#include "forms/rules/conversation.h"
#include "forms/rules/refusal.h"
#include "losses/entries_report.h"
#include "losses/programs.h"
#include "platform/station.h"
#include "stock/programs.h"
#include "values/dates.h"
#include "values/text.h"

#include <variant>

namespace talmira {

namespace {

using YearsReport = void (*)(int company, int fromYear, int toYear, QDate fromDay, QDate toDay,
                             const QString& output);
using ElaborationReport = void (*)(int company, int vintage, const QString& product, QDate fromDay,
                                   QDate toDay, const QString& output);

// A report on offer. The type held in `program` decides which fields are passed to it, while the
// checks go by the code: "T" has its years compared, and another code has its elaboration looked
// up. A report over years therefore needs the code "T".
struct ReportChoice {
    QString code;
    QString text;
    std::variant<YearsReport, ElaborationReport> program;
};

/// Where the loss and the sales dialogs differ.
struct ReportDialog {
    ScreenInfo info;
    std::vector<ReportChoice> reports;
    QString periodLabel;
    QString periodTip;
    QString fromDayTip;
    QString toDayTip;
    QString yearsLabel;
    QString yearsNote;
    QString elaborationNote;
};

const ReportDialog lossDialog{
    .info = {.name = "WRMermas", .title = "@Reportes de mermas", .helpTopic = 262890},
    .reports = {{"T", "Mermas por elaboración", rmermas1},
                {"U", "Mermas de una elaboración ( por causa)", rmermas2},
                {"L", "Mermas de una elaboración ( por lote)", rmermas3}},
    .periodLabel = "Período de mermas",
    .periodTip = "Deje vacío para no filtrar por período",
    .fromDayTip = "Fecha inicial",
    .toDayTip = "Fecha final",
    .yearsLabel = "Elaboraciones entre",
    .yearsNote = "( sólo se aplica al reporte 'Mermas por elaboración')",
    .elaborationNote = "( sólo se aplica a los reportes 'Mermas de una elaboración...')"};

const ReportDialog salesDialog{
    .info = {.name = "WRVentas", .title = "@Reportes de ventas", .helpTopic = 262889},
    .reports = {{"T", "Ventas por elaboración", rventas1}, {"U", "Ventas para una elab.", rventas2}},
    .periodLabel = "Período de ventas",
    .yearsLabel = "Años en el período",
    .yearsNote = "( sólo se aplica al reporte 'Ventas por elaboración')",
    .elaborationNote = "( sólo se aplica al reporte 'Ventas para una elaboración')"};

/// The company of the latest login at this station; 0 when it has none.
int companyAtStation()
{
    return from(LOGIN).where(LOGIN.LogiWkSt == fitted(machineName(), 10)).value(LOGIN.EmprNro);
}

void runDialog(const ReportDialog& dialog)
{
    ParameterPanel panel(dialog.info);
    // Read once as the dialog opens, so that the picker, the existence check and the report all
    // work on the same company.
    const int company = companyAtStation();
    const Variable<QString> report(chars(1), "Op");
    const Variable<QDate> fromDay(date().twoDigitYear(), "Dfch");
    const Variable<QDate> toDay(date().twoDigitYear(), "Hfch");
    const Variable<int> fromYear(digits(4), "Dfech");
    const Variable<int> toYear(digits(4), "Hfech");
    const Variable<int> vintage(digits(4), "Efch");
    const Variable<QString> product(chars(9).upperCase(), "Enro");

    panel.offers({Output::Screen, Output::Printer}, OtherOutputs::Nothing);
    std::vector<Choice> choices;
    for (const ReportChoice& choice : dialog.reports)
        choices.push_back({choice.code, choice.text});
    // The default needs a report with the code "T" in each dialog's table.
    panel.field("Reporte", report).choices(std::move(choices)).byDefault("T");
    panel.field(dialog.periodLabel, fromDay).labelTip(dialog.periodTip).tip(dialog.fromDayTip);
    panel.field("-", toDay).beside().tip(dialog.toDayTip);
    // The years start as last year and this one: opened in 2025, the dialog proposes 2024 to 2025.
    panel.field(dialog.yearsLabel, fromYear).byDefault(today().year() - 1).tip("Año inicial");
    panel.field("-", toYear).beside().byDefault(today().year()).tip("Año final");
    panel.note(dialog.yearsNote);
    // Serves both fields, since a vintage and a product name an elaboration only together. The
    // picker works on local copies, and both are written back after it.
    const auto pickElaboration = [&] {
        int chosenVintage = panel[vintage];
        QString chosenProduct = panel[product];
        wselelab(company, chosenVintage, chosenProduct);
        panel.set(vintage, chosenVintage);
        panel.set(product, chosenProduct);
    };
    panel.field("Elaboración", vintage).prompt(pickElaboration);
    panel.field({}, product).beside().prompt(pickElaboration);
    panel.note(dialog.elaborationNote);
    panel.confirmOnlyOnLeaving(product);

    // Shows the text in a box under the dialog's title and then refuses without a text, unlike
    // `refuseIf`, which is given its message.
    const auto refuseInBox = [&](bool broken, const QString& text) {
        if (broken) {
            inform(text, dialog.info.title);
            refuse();
        }
    };
    panel.check([&] {
        // An empty start passes. 31/12/1996 is refused and 01/01/1997 is accepted.
        refuseIf(panel[fromDay].isValid() && panel[fromDay].year() < 1997, "Revise el período indicado.");
    });
    panel.check([&] {
        // An empty end passes whatever the start is. An empty start passes too, because an invalid
        // QDate sorts before every valid one. The same day on both sides is a period of one day.
        refuseInBox(panel[toDay].isValid() && panel[fromDay] > panel[toDay],
                    "Verifique el período ingresado");
    });
    panel.check([&] {
        // The years count only for "T"; the other reports ignore them, so a reversed range does
        // not stop those. From 2020 to 2020 is accepted.
        refuseInBox(panel[report] == u"T" && panel[fromYear] > panel[toYear],
                    "Verifique el período ingresado");
    });
    panel.check([&] {
        // The code is tested first, so the query runs only for a report on a single elaboration.
        refuseInBox(panel[report] != u"T"
                        && !from(LOTES).where(lotsOf(company, panel[vintage], panel[product])).exists(),
                    "No existe la elaboración");
    });

    for (const ReportChoice& choice : dialog.reports) {
        // Compares the field when the panel asks, not when the call is registered. As the codes
        // within a table differ, one report at most matches.
        const auto chosen = [&panel, &report, code = choice.code] { return panel[report] == code; };
        if (const auto* years = std::get_if<YearsReport>(&choice.program)) {
            panel.callsWhen(
                chosen,
                [&company, program = *years](int& first, int& last, QDate& start, QDate& end,
                                             const Destination& destination) {
                    // The fields arrive in the order listed after the callback, which differs from
                    // the program's own only by the company put in front.
                    program(company, first, last, start, end, destination.output);
                },
                fromYear, toYear, fromDay, toDay);
        } else {
            panel.callsWhen(
                chosen,
                [&company, program = std::get<ElaborationReport>(choice.program)](
                    int& year, QString& code, QDate& start, QDate& end, const Destination& destination) {
                    program(company, year, code, start, end, destination.output);
                },
                vintage, product, fromDay, toDay);
        }
    }
    panel.run();
}

} // namespace

void wrmermas()
{
    runDialog(lossDialog);
}

void wrventas()
{
    runDialog(salesDialog);
}

} // namespace talmira
