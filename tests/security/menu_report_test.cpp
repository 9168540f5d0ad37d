/*
 * Stores menus and options, runs `rmenus`, answers its question and examines the report that
 * `CaughtReports` holds. The order of the rows and the page break are read from each page's lines,
 * where " | " parts the texts that share a line. The placing of names and numbers is measured on
 * the drawn items themselves.
 */
#include "database/tables/security.h"
#include "platform/report/painting.h"
#include "security/programs.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"

namespace talmira {

class MenuReport : public ScreenTest {
protected:
    CaughtReports reports;
};

TEST_F(MenuReport, EveryMenuIsFollowedByItsOptionsUnderTheHeaderOfEachPage)
{
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{1, "Principal"}, {7, "Vacío"}, {20, "Productos"}});
    std::vector<std::vector<Value>> options;
    // Sixty options overflow the first page, so the break falls among the options of menu 20.
    for (int number = 1; number <= 60; ++number)
        options.push_back({20, number, QString("Opción %1").arg(number)});
    // Stored last but expected right under menu 1, so the report can't simply follow the order of
    // insertion.
    options.push_back({1, 10, "Productos"});
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom}, options);

    auto screen = open(rmenus);
    screen.click("Ok");

    const auto& report = reports.last();
    // Stops the test here if the count differs, since the lines of page 2 are read below.
    ASSERT_EQ(report.pageCount(), 2);
    const QStringList first = report.lines(1);
    EXPECT_EQ(first.mid(3, 5), QStringList({"1 | Principal", "Productos | 10", "7 | Vacío", "20 | Productos",
                                            "Opción 1 | 1"}));
    // The second page repeats the header, not the menu whose options it goes on with.
    const QStringList second = report.lines(2);
    EXPECT_TRUE(second.at(0).contains("Fecha:"));
    EXPECT_TRUE(second.at(2).contains("Reporte de Menús") && second.at(2).endsWith("2"));
    // Whichever option opens the page, its name must agree with its number: "Opción 37 | 37" gives
    // "Opción 37" and "37".
    EXPECT_EQ(second.at(3).section(" | ", 0, 0), "Opción " + second.at(3).section(" | ", 1, 1));
    EXPECT_EQ(second.last(), "Opción 60 | 60");
}

TEST_F(MenuReport, TheOptionNumberStandsJustRightOfTheMenuNamesAndALongNameGoesOnAfterIt)
{
    // Thirty of a very wide letter push the menu's name far to the right, which the number's
    // column must clear.
    const QString longest = QString(30, u'W');
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{1, longest}});
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom},
          {{1, 4, "Bodegas"}, {1, 12, "Existencia de productos en depósitos por bodega"}});
    auto screen = open(rmenus);
    screen.click("Ok");

    const auto& report = reports.last();
    // Index 4 skips the header and the menu's own line.
    EXPECT_EQ(report.lines(1).mid(4),
              QStringList({"Bodegas | 4", "Existencia de productos en | 12 | depósitos por bodega"}));
    const auto& items = report.document.pages.at(0).items;
    // Finds a drawn text by its whole content, so "4" can't match a longer text that contains it.
    const auto textOf = [&](const QString& text) {
        for (const ReportItem& item : items) {
            if (const auto* drawn = std::get_if<ReportText>(&item); drawn && drawn->text == text)
                return *drawn;
        }
        return ReportText();
    };
    const ReportText menu = textOf(longest), four = textOf("4"), twelve = textOf("12");
    const ReportText first = textOf("Existencia de productos en"), rest = textOf("depósitos por bodega");
    const double menuEnd = menu.left + textWidth(menu.text, menu.font);
    // Each option's number ends in the same place, past the widest menu name and before the name goes on.
    EXPECT_EQ(four.right, twelve.right);
    // A number ends at its `right`, so its left edge is that less its own width.
    EXPECT_GT(twelve.right - textWidth("12", twelve.font), menuEnd);
    EXPECT_LT(twelve.right - menuEnd, 30);
    EXPECT_GT(first.left, menu.left);
    EXPECT_LT(first.left + textWidth(first.text, first.font), twelve.right - textWidth("12", twelve.font));
    EXPECT_GT(rest.left, twelve.right);
}

TEST_F(MenuReport, CancellingTheQuestionPrintsNothing)
{
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{1, "Principal"}});
    auto screen = open(rmenus);
    screen.click("Cancel");
    EXPECT_EQ(reports.count(), 0);
}

} // namespace talmira
