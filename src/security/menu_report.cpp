#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/security.h"
#include "forms/messages.h"
#include "platform/report/painting.h"
#include "platform/report/report.h"
#include "security/programs.h"

namespace talmira {

namespace {

constexpr int left = 27;
constexpr int right = 767;
constexpr int headerHeight = 95;
constexpr int menuLine = 33;
constexpr int optionLine = 21;
constexpr int codeRight = 70;              ///< Where the menu codes end.
constexpr int namesAt = 84;                ///< Where the menu names begin.
constexpr int optionNameAt = namesAt + 14; ///< The option names, indented under them.
constexpr int gap = 6;

/// The option's number stands in a narrow column just right of where the 30 characters of a menu name end.
struct NumberColumn {
    int left;
    int right;
};

NumberColumn numberColumn()
{
    const ReportFont font = ReportFont::data();
    const int left = namesAt + qCeil(textWidth(QString(30, u'0'), font)) + gap;
    return {left, left + qCeil(textWidth("00", font))};
}

/// The option's name up to its number; one too long for that room goes on after the number from the last
/// word that fitted, so that no letter is lost or drawn over.
void drawOption(ReportBand band, const NumberColumn& number, int option, const QString& name)
{
    band.rightText(number.left, number.right, QString::number(option));
    const ReportFont font = ReportFont::data();
    const int before = number.left - gap;
    if (textWidth(name, font) <= before - optionNameAt) {
        band.text(optionNameAt, before, name);
        return;
    }
    qsizetype cut = name.lastIndexOf(u' ');
    while (cut > 0 && textWidth(name.first(cut), font) > before - optionNameAt)
        cut = name.lastIndexOf(u' ', cut - 1);
    if (cut <= 0) {
        band.text(optionNameAt, before, name);
        return;
    }
    band.text(optionNameAt, before, name.first(cut));
    band.text(number.right + gap, right, name.sliced(cut + 1));
}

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
    const NumberColumn number = numberColumn();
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
            drawOption(report.band(optionLine), number, option[OPCION.MenuOpt], option[OPCION.MenuOptNom]);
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
