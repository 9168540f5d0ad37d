/*
 * Takes templates that stop to ask the user something, answers or leaves the prompt through the
 * screen driver, and then looks at the orders in the database. The program under test writes its
 * results through references captured by the lambda, so these are declared before the screen,
 * which they must outlive, and are read once no window is left. The last test checks the names in
 * the object picker by itself.
 */
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/orders.h"
#include "database/tables/templates.h"
#include "support/sample_places.h"
#include "support/screen_fixture.h"
#include "templates/programs.h"

namespace talmira {
namespace {

class TemplatePrompt : public SampleWineryTest {
protected:
    static void take(OrderKey& created, int& error)
    {
        ptomarplantilla("CLARIF", {.object = sample::container("TK01")}, created, error);
    }
};

TEST_F(TemplatePrompt, TheAnswerGoesIntoTheSubOrdersLine)
{
    OrderKey created;
    int error = -1;
    auto screen = open([&] { take(created, error); });
    screen.enter("Cantidad", "300");
    screen.enter("Unidad", "1");
    EXPECT_FALSE(screen.isOpen());

    ASSERT_EQ(error, 0);
    const Condition sub = TLINEAS.trabNro == created.number && TLINEAS.trabSNro == 1;
    // 300 is the quantity typed at the prompt; 40 is not asked for here.
    EXPECT_EQ(from(TLINEAS).where(sub).values(TLINEAS.trabCant), std::vector<Decimal>({300, 40}));
    EXPECT_EQ(from(TRABAJOS)
                  .where(TRABAJOS.trabNro == created.number && TRABAJOS.trabSNro == 1)
                  .value(TRABAJOS.trabDes),
              "CLARIFICADO");
}

TEST_F(TemplatePrompt, LeavingThePromptCreatesNothing)
{
    const auto before = from(TRABAJOS).values(TRABAJOS.trabNro);
    // Both start as the opposite of what is expected, so the test passes only if the program
    // overwrites them: the key is cleared and the error set.
    OrderKey created{7, 7};
    int error = 0;
    auto screen = open([&] { take(created, error); });
    screen.press("Escape");
    EXPECT_FALSE(screen.isOpen());

    EXPECT_NE(error, 0);
    EXPECT_EQ(created, OrderKey{});
    EXPECT_EQ(from(TRABAJOS).values(TRABAJOS.trabNro), before);
}

TEST_F(TemplatePrompt, ATankIsAnsweredFromTheObjectPicker)
{
    given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"PREGUN", "SULFITADO DE UN DEPOSITO"}});
    given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod},
          {{"PREGUN", 10, "PO", ""}, {"PREGUN", 20, "CO", "SULFIT"}});
    given({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParTxt, PLAPAR.ParVar},
          {{"PREGUN", 10, 1, "TE", "Depósito", ""},
           {"PREGUN", 10, 1, "VA", "", "DEPO"},
           {"PREGUN", 20, 1, "OD", "", "DEPO"}});
    OrderKey created;
    int error = -1;
    auto screen = open([&] { ptomarplantilla("PREGUN", {}, created, error); });
    screen.press("F4");
    EXPECT_EQ(screen.title(), "Seleccionar Objeto");
    screen.enter("Nombre ::", "TK05");
    screen.press("Return");
    // The search was by name, but the field receives the object's code.
    EXPECT_EQ(screen.text("Objeto"), QString::number(sample::container("TK05")));
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());

    ASSERT_EQ(error, 0);
    EXPECT_EQ(from(TOBJETOS)
                  .where(TOBJETOS.trabNro == created.number && TOBJETOS.tobjRol == QString("D"))
                  .values(TOBJETOS.ObjCod),
              std::vector<qint64>({sample::container("TK05")}));
}

TEST_F(TemplatePrompt, TheObjectPickerNamesEveryObjectAsTheMapDoes)
{
    const qint64 company = 1'000'000'000;
    const Row winery = *from(BODEGAS).where(BODEGAS.bodeNro == 1).first();
    qint64 chosen = 0;
    auto screen = open([&] { pselobj(chosen); });
    const QStringList names = screen.column("Nombre");
    const auto codes = from(OBJETOS).orderBy({OBJETOS.ObjCod}).values(OBJETOS.ObjCod);
    ASSERT_EQ(names.size(), qsizetype(codes.size()));
    // Pairs a code with a name by position, which relies on the picker listing objects in
    // ascending code, and on the size check above. A code that is not found gives the index past
    // the end, for which value() returns an empty string.
    const auto nameOf = [&](qint64 code) {
        return names.value(std::ranges::find(codes, code) - codes.begin());
    };
    EXPECT_EQ(nameOf(1), "Orvenda Selvar");
    EXPECT_EQ(nameOf(company), from(EMPRESA).where(EMPRESA.EmprNro == 1).value(EMPRESA.EmprNom));
    EXPECT_EQ(nameOf(winery[BODEGAS.ObjCod]), winery[BODEGAS.bodeNom]);
    EXPECT_EQ(nameOf(sample::container("TK05")), "TK05");
}

} // namespace
} // namespace talmira
