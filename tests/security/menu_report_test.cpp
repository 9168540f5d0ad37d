#include "database/tables/security.h"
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
    for (int number = 1; number <= 60; ++number)
        options.push_back({20, number, QString("Opción %1").arg(number)});
    options.push_back({1, 10, "Productos"});
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom}, options);

    auto screen = open(rmenus);
    screen.click("Ok");

    const auto& report = reports.last();
    ASSERT_EQ(report.pageCount(), 2);
    const QStringList first = report.lines(1);
    EXPECT_EQ(first.mid(3, 5), QStringList({"1 | Principal", "10 | Productos", "7 | Vacío", "20 | Productos",
                                            "1 | Opción 1"}));
    // The second page repeats the header, not the menu whose options it goes on with.
    const QStringList second = report.lines(2);
    EXPECT_TRUE(second.at(0).contains("Fecha:"));
    EXPECT_TRUE(second.at(2).contains("Reporte de Menús") && second.at(2).endsWith("2"));
    EXPECT_TRUE(second.at(3).endsWith("| Opción " + second.at(3).section(" | ", 0, 0)));
    EXPECT_EQ(second.last(), "60 | Opción 60");
}

TEST_F(MenuReport, CancellingTheQuestionPrintsNothing)
{
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{1, "Principal"}});
    auto screen = open(rmenus);
    screen.click("Cancel");
    EXPECT_EQ(reports.count(), 0);
}

} // namespace talmira
