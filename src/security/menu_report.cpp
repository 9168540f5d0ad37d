#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/security.h"
#include "forms/messages.h"
#include "platform/report/report.h"
#include "security/programs.h"

namespace talmira {

namespace {

constexpr int left = 27;
constexpr int right = 767;
constexpr int headerHeight = 95;
constexpr int menuLine = 33;
constexpr int optionLine = 21;
constexpr int codeRight = 70; ///< Where the menu codes end.
constexpr int namesAt = 84;   ///< Where the menu names begin, and the option lines under them.
constexpr int numberRight = namesAt + 18;
constexpr int optionNameAt = namesAt + 28;

void drawHeader(const Report& report, ReportBand page, const QString& company)
{
    page.down(4).rectangle({left - 6, 0, right - left + 12, headerHeight - 12});
    const int stampAt = right - Report::stampWidth;
    report.stamp(page.down(14), stampAt);
    page.down(14).label(left, stampAt, company);
    page.down(36).label(left, stampAt, "Dax");
    page.down(58).text(left, stampAt, "Reporte de Menús", ReportFont::title());
}

/// A closed preview, or a yes to the cancel question, stops the report with what it has drawn.
bool mustStop(Report& report)
{
    return !report.isOpen() || cancelRequested();
}

/// Every menu and its options, until the menus end or the report is stopped.
void printMenus(Report& report)
{
    const auto menus = from(DAXMEN).select({DAXMEN.MenuCod, DAXMEN.MenuNom}).orderBy({DAXMEN.MenuCod}).all();
    for (const Row& menu : menus) {
        report.band(menuLine)
            .down(9)
            .rightText(left, codeRight, QString::number(menu[DAXMEN.MenuCod]))
            .text(namesAt, right, menu[DAXMEN.MenuNom]);
        const auto options = from(OPCION)
                                 .select({OPCION.MenuOpt, OPCION.MenuOptNom})
                                 .where(OPCION.MenuCod == menu[DAXMEN.MenuCod])
                                 .orderBy({OPCION.MenuOpt})
                                 .all();
        for (const Row& option : options) {
            report.band(optionLine)
                .rightText(namesAt, numberRight, QString::number(option[OPCION.MenuOpt]))
                .text(optionNameAt, right, option[OPCION.MenuOptNom]);
            if (mustStop(report))
                return;
        }
        if (mustStop(report))
            return;
    }
}

} // namespace

void rmenus()
{
    const auto output = askReportOutput("Menus");
    if (!output)
        return;
    Report report({.name = "Menus", .output = *output});
    if (!report.isOpen())
        return;
    showStatus("Imprimiendo...");
    QString company;
    pgetnemp(company);
    report.setBottomMargin(96);
    report.setHeader(headerHeight, [&](ReportBand page) { drawHeader(report, page, company); });

    printMenus(report);
    report.finish();
    showStatus({});
}

} // namespace talmira
