#include "database/tables/orders.h"
#include "database/tables/templates.h"
#include "orders/order_records.h"
#include "orders/programs.h"
#include "support/sample_cellar.h"
#include "support/sample_places.h"
#include "support/screen_fixture.h"
#include "templates/programs.h"

namespace talmira {
namespace {

class TemplateWalk : public SampleWineryTest {
protected:
    static QString object(const QString& code) { return QString::number(sample::container(code)); }

    /// The wine that the walk moves: from TK01 into the empty TK10.
    static QString wine()
    {
        return held(sample::container("TK01")) + " / " + held(sample::container("TK10"));
    }

    static OrderKey orderOf(const QString& code)
    {
        const auto row = from(TRABAJOS).where(TRABAJOS.TempCod == code).first();
        return row ? OrderKey{(*row)[TRABAJOS.trabNro], (*row)[TRABAJOS.trabSNro]} : OrderKey{};
    }

    /// Answers the template's prompt for the litres to move, then programs and fulfils the draft that it
    /// made from the order console.
    void answerAndFulfil(ScreenDriver& list)
    {
        EXPECT_EQ(list.title(), "Trasiego guiado");
        list.enter("Cantidad", "300");
        list.enter("Unidad", "1");
        EXPECT_EQ(list.title(), "Trabajar con Plantillas");
        const OrderKey order = orderOf("WALK");
        ASSERT_NE(order.number, 0);
        EXPECT_EQ(from(TLINEAS).where(TLINEAS.trabNro == order.number).values(TLINEAS.trabCant),
                  std::vector<Decimal>({300, 3}));
        EXPECT_EQ(from(TFAENAS).where(TFAENAS.trabNro == order.number).values(TFAENAS.trabFaena),
                  std::vector<QString>({"REMONT"}));
        list.press("Esc");

        auto console = open(wordenes);
        const auto orderRow = [&] {
            return int(console.column("Orden").indexOf(QString::number(order.number)));
        };
        ASSERT_GE(orderRow(), 0);
        EXPECT_EQ(console.column("Descripción").at(orderRow()), "TRASIEGO GUIADO");
        console.clickCell(orderRow(), "Orden");
        console.click("programar");
        EXPECT_EQ(console.title(), "Programar orden de trabajo");
        console.press("Alt+C");
        console.choose("Estado", "Programadas");
        console.press("F5");
        console.clickCell(orderRow(), "Orden");
        console.click("cumplir");
        EXPECT_EQ(console.title(), "Cumplir orden de trabajo");
        console.press("Alt+C");
        EXPECT_EQ(console.title(), "Pregunta fecha y hora");
        console.press("Alt+C");

        EXPECT_EQ(wine(), "TANNAT 18200 / TANNAT 300");
        EXPECT_EQ(findOrder(order).value()[TRABAJOS.trabStat], int(OrderStatus::Finished));
    }
};

TEST_F(TemplateWalk, ByKeyboardFromTheListToAFulfilledOrder)
{
    auto screen = open([] {
        QString none;
        wplantil(none);
    });
    screen.press("F6");
    EXPECT_EQ(screen.title(), "Definición de Plantillas");
    screen.keys("walk\tTrasiego guiado\t");

    // A line's command is picked from its list with the arrows.
    const auto command = [&](const QString& line, int place) {
        screen.keys(line + "\t");
        screen.press("Home");
        for (int down = 0; down < place; ++down)
            screen.press("Down");
        screen.keys("\t");
    };
    command("10", 11);
    screen.keys("\t");
    screen.keys("1\tTE\t\t\t\t\t\t\t\tLitros a pasar\t");
    screen.keys("1\tVA\t\t\t\tLITROS\t\t\t\t\t");
    screen.keys("1\tTC\t\t\t\t\t\t\t\tUnidad\t");
    screen.press("Esc");

    command("20", 1);
    screen.keys("movlot\t");
    screen.keys("1\tOO\t\t" + object("TK01") + "\t\t\t\t\t\t\t");
    screen.keys("1\tOD\t\t" + object("TK10") + "\t\t\t\t\t\t\t");
    screen.keys("1\tCA\t\t\t\tLITROS\t\t\t\t\t");
    screen.press("Esc");

    command("30", 0);
    screen.keys("sulfit\t");
    screen.keys("1\tOD\t\t" + object("TK10") + "\t\t\t\t\t\t\t");
    screen.keys("1\tDO\t\t\t\t\t\t3\t5\t\t");
    screen.press("Esc");

    command("40", 3);
    screen.keys("\t1\tFA\t\t\t\t\tremont\t\t\t\t");
    screen.press("Esc");
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(screen.title(), "Trabajar con Plantillas");
    EXPECT_EQ(committed({PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod}, PLALIN.TempCod == "WALK"),
              (Rows{{10, "PA", ""}, {20, "MO", "MOVLOT"}, {30, "CO", "SULFIT"}, {40, "FA", ""}}));
    EXPECT_EQ(committed({PLAPAR.TempNroLin, PLAPAR.ParTipo}, PLAPAR.TempCod == "WALK").size(), 9u);

    screen.press("F5");
    EXPECT_EQ(screen.column(" Plantilla "), QStringList({"CLARIF", "TRASUL", "WALK"}));
    // The letters run on confirming, and the list starts again from its first row.
    const auto letter = [&](const QString& typed) {
        screen.press("Down");
        screen.press("Down");
        screen.keys(typed + "\n");
    };
    letter("v");
    EXPECT_EQ(screen.title(), "Trabajar con Plantillas");
    letter("g");
    answerAndFulfil(screen);
}

TEST_F(TemplateWalk, ByMouseFromTheListToAFulfilledOrder)
{
    const QString tank1 = object("TK01"), tank10 = object("TK10");
    given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"WALK", "Trasiego guiado"}});
    given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod},
          {{"WALK", 10, "PA", ""},
           {"WALK", 20, "MO", "MOVLOT"},
           {"WALK", 30, "CO", "SULFIT"},
           {"WALK", 40, "FA", ""}});
    given({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParObj, PLAPAR.ParVar,
           PLAPAR.ParTxt, PLAPAR.ParOper, PLAPAR.ParCant, PLAPAR.ParMed},
          {{"WALK", 10, 1, "TE", 0, "", "Litros a pasar", "", 0, 0},
           {"WALK", 10, 1, "VA", 0, "LITROS", "", "", 0, 0},
           {"WALK", 10, 1, "TC", 0, "", "Unidad", "", 0, 0},
           {"WALK", 20, 1, "OO", tank1.toLongLong(), "", "", "", 0, 0},
           {"WALK", 20, 1, "OD", tank10.toLongLong(), "", "", "", 0, 0},
           {"WALK", 20, 1, "CA", 0, "LITROS", "", "", 0, 0},
           {"WALK", 30, 1, "OD", tank10.toLongLong(), "", "", "", 0, 0},
           {"WALK", 30, 1, "DO", 0, "", "", "", 3, 5},
           {"WALK", 40, 1, "FA", 0, "", "", "REMONT", 0, 0}});
    auto screen = open([] {
        QString none;
        wplantil(none);
    });
    screen.clickCell(2, " Op ");
    screen.keys("v");
    screen.click("Confirma la Información Ingresada");
    EXPECT_EQ(screen.title(), "Trabajar con Plantillas");
    screen.clickCell(2, " Plantilla ");
    screen.click("Generar Orden de Trabajo");
    answerAndFulfil(screen);
}

} // namespace
} // namespace talmira
