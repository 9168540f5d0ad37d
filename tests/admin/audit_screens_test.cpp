#include "admin/programs.h"
#include "database/tables/security.h"
#include "runtime/session/session.h"
#include "support/caught_reports.h"
#include "support/screen_fixture.h"
#include "values/dates.h"

namespace talmira {

namespace {

class AuditScreens : public SeededTest {
protected:
    AuditScreens()
    {
        setClock(DateTime(QDate(2024, 3, 2), QTime(14, 30, 15)));
        given({USUARI.UsuaCod, USUARI.UsuaNom}, {{2, "ANA"}});
        given({AUDITO.AudiFecha, AUDITO.AudiHora, AUDITO.UsuaCod, AUDITO.LogiWkSt, AUDITO.AudiTexto},
              {{QDate(2024, 3, 1), "18:05", 2, "LABO", "SQL->UPDATE LOTES SET X=1"},
               {QDate(2024, 3, 1), "20:00", 1, "BODEGA1", "Ingreso al núcleo 1"},
               {QDate(2024, 3, 2), "09:15", 9, "LABO", "sql en minúsculas"},
               {QDate(2024, 3, 2), "18:30", 1, "BODEGA1", "SQL->DELETE FROM X"}});
    }
    ~AuditScreens() override { setClock({}); }

    CaughtReports reports;
};

} // namespace

TEST_F(AuditScreens, TheBrowserFillsOnReachingTheGridWithTheHourBoundingEachDay)
{
    auto screen = open(waudgral);
    EXPECT_EQ(screen.text("Fecha >="), "02/03/2024");
    EXPECT_EQ(screen.column(" Evento "), QStringList());
    screen.enter("Fecha >=", "01/03/2024");
    screen.enter("Hora >=", "18:00");
    EXPECT_EQ(screen.column(" Evento "), QStringList()); // not yet: the cursor is still among the filters
    screen.enter("Puesto ::", "");
    screen.enter("Texto  ::", "SQL");
    EXPECT_EQ(screen.column(" Evento "), QStringList({"SQL->UPDATE LOTES SET X=1", "SQL->DELETE FROM X"}));
    EXPECT_EQ(screen.column(" Usuario "), QStringList({"ANA", "ADMIN"}));

    screen.type("Hora >=", "9:00"); // hours compare as text
    screen.press("F5");
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
}

TEST_F(AuditScreens, OnlyTheAdministratorSeesTheGreyDeleteButton)
{
    EXPECT_FALSE(open(waudgral).isEnabled("Eliminar Auditoría"));
    setLocals("usuario", 2);
    auto screen = open(waudgral);
    EXPECT_ANY_THROW(screen.click("Eliminar Auditoría"));
}

TEST_F(AuditScreens, TheReportChecksItsPeriodAndListsOneContinuousStretch)
{
    auto screen = open(wrepaudi);
    EXPECT_EQ(QStringList({screen.text("Desde"), screen.text("Hasta")}),
              QStringList({"02/03/2024", "02/03/2024"}));
    screen.type("Desde", "31/12/1996");
    screen.click("Desplegar por Pantalla");
    screen.expectMessage("Revise el período indicado.");
    screen.type("Desde", "03/03/2024");
    screen.click("Desplegar por Pantalla");
    screen.expectMessage("Verificar Período");
    // Within one day, the hours must not run backwards.
    screen.type("Desde", "02/03/2024");
    screen.keys("\t18:00\t02/03/2024\t10:00");
    screen.click("Desplegar por Pantalla");
    screen.expectMessage("Verificar Horario indicado");

    // From the first day at 18:00 to the second at 10:00: the morning of the first and the evening of the
    // second are outside.
    screen.type("Desde", "01/03/2024");
    screen.keys("\t18:00\t02/03/2024\t10:00\t");
    EXPECT_EQ(reports.last().settings.output, ReportOutput::Screen);
    const QStringList lines = reports.last().lines();
    EXPECT_TRUE(lines.filter("SQL->UPDATE").size() == 1 && lines.filter("ANA").size() == 1)
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter("minúsculas").size(), 1);
    EXPECT_EQ(lines.filter("DELETE").size(), 0);
}

} // namespace talmira
