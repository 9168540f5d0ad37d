/*
 * Follows a template from its first keystroke to a fulfilled order that has moved wine between two
 * tanks, once by keyboard and once by mouse. Both routes enter the same four lines under the code
 * WALK and then share the steps that answer the prompt, find the order by its template code, and
 * program and fulfil it in the console. The order must be programmed before it is fulfilled, and
 * the tanks are compared after that. The last test starts a stored template directly and lets
 * another station create an order while the question is open.
 */
#include "database/tables/orders.h"
#include "database/tables/templates.h"
#include "forms/action.h"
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
    // The number of a container as text, ready to be typed into a parameter's object cell.
    static QString object(const QString& code) { return QString::number(sample::container(code)); }

    /// The wine that the walk moves: from TK01 into the empty TK10.
    static QString wine()
    {
        return held(sample::container("TK01")) + " / " + held(sample::container("TK10"));
    }

    // Finds an order by the template it was made from. An empty key means that no order carries
    // the code, which callers must check before using the number.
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
        // Without an order the checks below would mean nothing, so the walk stops here.
        ASSERT_NE(order.number, 0);
        EXPECT_EQ(from(TLINEAS).where(TLINEAS.trabNro == order.number).values(TLINEAS.trabCant),
                  std::vector<Decimal>({300, 3}));
        EXPECT_EQ(from(TFAENAS).where(TFAENAS.trabNro == order.number).values(TFAENAS.trabFaena),
                  std::vector<QString>({"REMONT"}));
        list.press("Esc");

        auto console = open(wordenes);
        // The console shows the number that users see, which need not be the order's own.
        const int shown = from(TRABAJOS).where(TRABAJOS.trabNro == order.number).value(TRABAJOS.trabAbrv);
        // The row is looked up again at each use, because the list changes when its state filter
        // does. A number that is not listed gives -1.
        const auto orderRow = [&] { return int(console.column("Orden").indexOf(QString::number(shown))); };
        ASSERT_GE(orderRow(), 0);
        EXPECT_EQ(console.column("Descripción").at(orderRow()), "TRASIEGO GUIADO");
        console.clickCell(orderRow(), "Orden");
        console.click("programar");
        EXPECT_EQ(console.title(), "Programar orden de trabajo");
        console.press("Alt+C");
        // Once programmed, the order is looked for under another state, so the filter is changed
        // and F5 applies it before the row is clicked.
        console.choose("Estado", "Programadas");
        console.press("F5");
        console.clickCell(orderRow(), "Orden");
        console.click("cumplir");
        EXPECT_EQ(console.title(), "Cumplir orden de trabajo");
        // Fulfilling first asks for a date and time. The second Alt+C accepts the values offered,
        // and the stock moves after it.
        console.press("Alt+C");
        EXPECT_EQ(console.title(), "Pregunta fecha y hora");
        console.press("Alt+C");

        // The 300 litres stand in TK10, which was empty, and 18200 remain in TK01.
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
    // This command takes no operation, so a tab passes over that field into the parameters.
    screen.keys("\t");
    // All three parameters of this line have number 1. They can stand together because the type is
    // part of a parameter's key.
    screen.keys("1\tTE\t\t\t\t\t\t\t\tLitros a pasar\t");
    screen.keys("1\tVA\t\t\t\tLITROS\t\t\t\t\t");
    screen.keys("1\tTC\t\t\t\t\t\t\t\tUnidad\t");
    screen.press("Esc");

    command("20", 1);
    screen.keys("movlot\t");
    // OO is the tank that the wine leaves and OD the one that it goes to. The object is the fourth
    // cell, hence the two tabs after the type.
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
    // Three steps out: from the parameters to the line, from the lines to the header, which
    // commits, and from the header to the list.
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

    // A copy takes another tank as its destination; the model keeps its own.
    screen.run([] {
        QString none;
        wplantil(none);
    });
    letter("r");
    EXPECT_EQ(screen.title(), "Copiar Plantilla");
    screen.keys("walk2");
    screen.press("F10");
    EXPECT_EQ(screen.text("Código"), "WALK2");
    screen.keys("\t");
    screen.press("Ctrl+PgDown");
    EXPECT_EQ(screen.text("Comando"), "20");
    // The rows come sorted by type, not as they were typed, and end with an empty one for a new
    // parameter. One step down from CA is therefore the OD row.
    EXPECT_EQ(screen.column(" Tipo "), QStringList({"CA", "OD", "OO", ""}));
    screen.keys("\t\t\t");
    screen.press("Down");
    screen.keys("\t\t\t" + object("TK09"));
    screen.press("Down"); // a stored row is written on leaving it
    screen.press("Esc");
    screen.press("Esc");
    // The refusal shows that the copy has lines of its own.
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Línea de Planilla ");
    screen.press("Esc");
    EXPECT_EQ(screen.title(), "Trabajar con Plantillas");
    const auto destinations = [&](const QString& code) {
        return committed({PLAPAR.ParObj},
                         PLAPAR.TempCod == code && PLAPAR.TempNroLin == 20 && PLAPAR.ParTipo == "OD");
    };
    EXPECT_EQ(destinations("WALK2"), (Rows{{sample::container("TK09")}}));
    EXPECT_EQ(destinations("WALK"), (Rows{{sample::container("TK10")}}));
}

TEST_F(TemplateWalk, ByMouseFromTheListToAFulfilledOrder)
{
    auto screen = open([] {
        QString none;
        wplantil(none);
    });
    screen.click(Actions::add);
    screen.type("Código", "walk");
    screen.type("Descripción", "Trasiego guiado");

    // Each cell is clicked and typed into; a new row is written from its last column.
    int row = 0;
    // Fills the fields of a line. The operation is skipped when empty, as for the lines that ask
    // or give tasks, and the row count restarts because a new line has an empty grid.
    const auto line = [&](const QString& number, const QString& command, const QString& operation) {
        screen.type("Comando", number);
        screen.choose("TempTipLin", command);
        if (!operation.isEmpty())
            screen.type("OperCod", operation);
        row = 0;
    };
    const auto parameter = [&](const std::vector<std::pair<QString, QString>>& cells) {
        for (const auto& [column, text] : cells) {
            screen.clickCell(row, column);
            screen.keys(text);
        }
        // Returning to the last cell and pressing Enter writes the row. The count then moves on,
        // so that the next parameter is clicked into the following row.
        screen.clickCell(row++, " Texto del Parámetro ");
        screen.keys("\n");
    };
    line("10", "Preguntar cantidad", {});
    parameter({{" # ", "1"}, {" Tipo ", "TE"}, {" Texto del Parámetro ", "Litros a pasar"}});
    parameter({{" # ", "1"}, {" Tipo ", "VA"}, {" Variable ", "LITROS"}});
    parameter({{" # ", "1"}, {" Tipo ", "TC"}, {" Texto del Parámetro ", "Unidad"}});
    line("20", "Trasiego", "movlot");
    parameter({{" # ", "1"}, {" Tipo ", "OO"}, {" Objeto ", object("TK01")}});
    parameter({{" # ", "1"}, {" Tipo ", "OD"}, {" Objeto ", object("TK10")}});
    parameter({{" # ", "1"}, {" Tipo ", "CA"}, {" Variable ", "LITROS"}});
    line("30", "Corrección", "sulfit");
    parameter({{" # ", "1"}, {" Tipo ", "OD"}, {" Objeto ", object("TK10")}});
    parameter({{" # ", "1"}, {" Tipo ", "DO"}, {" Cant/Dosis ", "3"}, {" Unidad ", "5"}});
    line("40", "Faenas", {});
    parameter({{" # ", "1"}, {" Tipo ", "FA"}, {" Tarea ", "remont"}});
    // One click leaves the editor from inside the parameters, with the lines committed on the way.
    screen.click(Actions::leave);
    EXPECT_EQ(screen.title(), "Trabajar con Plantillas");
    EXPECT_EQ(committed({PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod}, PLALIN.TempCod == "WALK"),
              (Rows{{10, "PA", ""}, {20, "MO", "MOVLOT"}, {30, "CO", "SULFIT"}, {40, "FA", ""}}));
    // Sorted by line and then type, so TC comes before TE although TE was typed first. Cells that
    // were not filled hold 0 or an empty text.
    EXPECT_EQ(committed({PLAPAR.TempNroLin, PLAPAR.ParTipo, PLAPAR.ParObj, PLAPAR.ParVar, PLAPAR.ParTxt,
                         PLAPAR.ParOper, PLAPAR.ParCant, PLAPAR.ParMed},
                        PLAPAR.TempCod == "WALK"),
              (Rows{{10, "TC", 0, "", "Unidad", "", 0, 0},
                    {10, "TE", 0, "", "Litros a pasar", "", 0, 0},
                    {10, "VA", 0, "LITROS", "", "", 0, 0},
                    {20, "CA", 0, "LITROS", "", "", 0, 0},
                    {20, "OD", sample::container("TK10"), "", "", "", 0, 0},
                    {20, "OO", sample::container("TK01"), "", "", "", 0, 0},
                    {30, "DO", 0, "", "", "", 3, 5},
                    {30, "OD", sample::container("TK10"), "", "", "", 0, 0},
                    {40, "FA", 0, "", "", "REMONT", 0, 0}}));

    // Rows count from 0, so 2 is WALK, after CLARIF and TRASUL.
    screen.clickCell(2, " Op ");
    screen.keys("v");
    screen.click("Confirma la Información Ingresada");
    EXPECT_EQ(screen.title(), "Trabajar con Plantillas");
    // The row is chosen again, because confirming the letter put the list back on its first row.
    screen.clickCell(2, " Plantilla ");
    screen.click("Generar Orden de Trabajo");
    answerAndFulfil(screen);
}

} // namespace
// The template's question is put before anything is written or held: while its user answers, another
// station draws an order's number and stores an order of its own at once, and the order of the template is
// written once the answer is given.
TEST_F(TemplateWalk, AQuestionIsPutWhileNothingIsHeldAndTheOrderIsWrittenAfterIt)
{
    OrderKey created;
    // Starts at a value other than 0, so that the check below proves the program set it.
    int error = -1;
    auto screen =
        open([&] { ptomarplantilla("CLARIF", {.object = sample::container("TK02")}, created, error); });
    EXPECT_EQ(screen.title(), "CLARIFICADO EN SUBORDEN");
    // With the question on the screen no transaction is open, so a slow answer cannot hold up
    // other stations.
    EXPECT_TRUE(database().isIdle());
    OrderKey theirs;
    // If the template had already drawn its number and held it, this insert would have to wait for
    // the user's answer.
    atOtherStation([&] {
        pcreartrabvacio(OrderClass::Winery, OrderType::Order, {}, theirs);
        commit();
    });
    ASSERT_NE(theirs.number, 0);

    screen.enter("Cantidad", "300");
    screen.enter("Unidad", "1");
    EXPECT_FALSE(screen.isOpen());
    ASSERT_EQ(error, 0);
    // The template's order draws its number after the answer, so it cannot get the one already
    // given away.
    EXPECT_NE(created.number, theirs.number);
    EXPECT_EQ(committed({TRABAJOS.TempCod}, TRABAJOS.trabNro == created.number && TRABAJOS.trabSNro == 0),
              (Rows{{"CLARIF"}}));
    EXPECT_EQ(committed({TLINEAS.trabCant}, TLINEAS.trabNro == created.number),
              (Rows{{Decimal(300)}, {Decimal(40)}}));
}

} // namespace talmira
