#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "forms/action.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"
#include "specifications/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

class SpecificationScreens : public SeededTest {
protected:
    SpecificationScreens()
    {
        given({OPERA.OperCod, OPERA.OperTipo, OPERA.OperDesc, OPERA.OperVtoTie, OPERA.OperVtoDef},
              {{"SO2", "A", "SULFUROSO LIBRE", "S", 30}, {"SULF", "C", "SULFITADO", "N", 0}});
        given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"CORR", "Corregir sulfuroso"}});
    }

    /// Specification 7 "Tintos", of products, with two stages of the master and none of its own.
    static void givenSpecification(const QString& initialStage = {})
    {
        given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas},
              {{"FERM", "Fermentación", "P"}, {"CRIA", "Crianza", "P"}, {"PODA", "Poda", "C"}});
        given({ESPEC.SpecNro, ESPEC.specDes, ESPEC.specTipo, ESPEC.ElabEtap},
              {{7, "Tintos", "P", initialStage}});
    }

    /// And its stages, CRIA with a line of each kind and a range on the analysis.
    static void givenStagesAndLines()
    {
        givenSpecification("FERM");
        given({ESPETAP.SpecNro, ESPETAP.EtapCod, ESPETAP.EtapMeses, ESPETAP.EtapOrden},
              {{7, "CRIA", 12, 2}, {7, "FERM", 1, 1}});
        given({ESPOPER.SpecNro, ESPOPER.EtapCod, ESPOPER.SpecOper, ESPOPER.OperVtoDia},
              {{7, "CRIA", "SO2", 30}, {7, "CRIA", "SULF", 0}});
        given({ESPRANG.SpecNro, ESPRANG.EtapCod, ESPRANG.SpecOper, ESPRANG.RangNro, ESPRANG.trabTipoC},
              {{7, "CRIA", "SO2", 1, "CORR"}});
    }

    static ScreenDriver stagesOf(int number)
    {
        return open([number] {
            int given = number;
            tespetap(given);
        });
    }
    static ScreenDriver linesOf(int number, const QString& stage = {})
    {
        return open([number, stage] {
            int given = number;
            QString first = stage;
            tespanco(given, first);
        });
    }
};

} // namespace

TEST_F(SpecificationScreens, ASpecificationIsMadeFromTheListAndGetsStagesLinesAndARangeByKeyboard)
{
    auto screen = open([] { wetapas(u'P'); });
    screen.keys("ferm\tFermentación\t\tcria\tCrianza\t\t");
    screen.press("Esc");
    EXPECT_EQ(committed({ETAPAS.EtapCod, ETAPAS.EtapClas}, ETAPAS.EtapCod != ""),
              (Rows{{"CRIA", "P"}, {"FERM", "P"}}));

    screen.run([] { wespecificacion(u'P'); });
    EXPECT_EQ(screen.title(), "Mantenimiento de Especificaciones de productos");
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
    screen.press("F6");
    EXPECT_EQ(screen.focus(), "Descripción");
    screen.keys("Tintos jóvenes\t");
    screen.press("Alt+C");
    EXPECT_EQ(screen.column(" Descripción "), QStringList({"Tintos jóvenes"}));
    const int number = committed({ESPEC.SpecNro}, ESPEC.specTipo == "P").at(0).at(0).toInteger();

    screen.keys("e\n");
    EXPECT_EQ(screen.title(), "Etapas de especificación");
    screen.keys("ferm\t1\t10\t1\t");
    screen.keys("cria\t12\t0\t2\t");
    EXPECT_EQ(screen.text("Etapa inicial"), "FERM");
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"FERM", "CRIA", ""}));
    EXPECT_EQ(committed({ESPETAP.EtapCod}), Rows{}); // another station sees nothing before the screen closes
    screen.press("Esc");
    EXPECT_EQ(committed({ESPETAP.EtapCod, ESPETAP.EtapMeses, ESPETAP.EtapDias, ESPETAP.EtapOrden}),
              (Rows{{"CRIA", 12, 0, 2}, {"FERM", 1, 10, 1}}));
    EXPECT_EQ(committed({ESPEC.ElabEtap}, ESPEC.SpecNro == number), (Rows{{"FERM"}}));

    screen.keys("a\n");
    EXPECT_EQ(screen.title(), "Especificación de análisis y correcciones");
    EXPECT_EQ(screen.text("Etapa"), "CRIA"); // the lowest code
    screen.keys("\tso2\t\t");                // the validity and the frequency follow the analysis
    screen.keys("\t\t1\t20\t40\t1");
    screen.click("Rangos de valores para análisis");
    EXPECT_EQ(screen.title(), "Rangos de valores para análisis");
    screen.keys("\t0\t15\tcorr\t\t");
    screen.press("Esc");
    screen.keys("sulf\t"); // the validity and the bounds are passed over
    EXPECT_EQ(screen.focus(), "Frecuencia");
    screen.keys("\t\t2,5\t3\t");
    EXPECT_EQ(committed({ESPOPER.SpecOper}), Rows{});
    screen.press("Esc");
    EXPECT_EQ(screen.focus(), "Etapa");
    screen.press("Esc");

    EXPECT_EQ(committed({ESPOPER.SpecOper, ESPOPER.OperVtoDia, ESPOPER.OperFreq, ESPOPER.OperDia,
                         ESPOPER.OperValor, ESPOPER.specPiso, ESPOPER.specTecho, ESPOPER.specSeq}),
              (Rows{{"SO2", 30, 30, 0, 1_d, 20_d, 40_d, 1}, {"SULF", 0, 0, 0, 2.5_d, 0_d, 0_d, 3}}));
    EXPECT_EQ(committed({ESPRANG.SpecOper, ESPRANG.RangNro, ESPRANG.RangDesde, ESPRANG.RangHasta,
                         ESPRANG.trabTipoC}),
              (Rows{{"SO2", 1, 0_d, 15_d, "CORR"}}));
}

TEST_F(SpecificationScreens, ReopenedEverythingIsThereAndIsDeletedBottomUpByMouse)
{
    givenStagesAndLines();
    auto screen = open([] { wespecificacion(u'P'); });
    EXPECT_EQ(screen.row(0), QStringList({"", "7", "Tintos", "FERM"}));
    screen.click("Etapas de especificación (E)");
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM", ""}));
    EXPECT_EQ(screen.column(" Meses "), QStringList({"12", "1", ""}));
    screen.clickCell(0, " Meses ");
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Análisis/corrección en especif ");
    screen.click(Actions::leave);

    screen.click("Análisis y correcciones de especificación (A)");
    EXPECT_EQ(screen.column(" Código "), QStringList({"SO2", "SULF", ""}));
    screen.clickCell(0, " Día ");
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Rangos de análisis en especifi ");
    screen.click("Rangos de valores para análisis");
    screen.clickCell(0, " Desde ");
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    screen.click(Actions::leave);
    screen.clickCell(0, " Día ");
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    screen.clickCell(0, " Orden ");
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(screen.column(" Código "), QStringList({""}));
    screen.click("Etapa");
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(screen.text("Etapa"), "FERM"); // the next stage
    EXPECT_EQ(committed({ESPETAP.EtapCod}), (Rows{{"CRIA"}, {"FERM"}}));
    screen.click(Actions::leave);
    EXPECT_EQ(committed({ESPETAP.EtapCod}), (Rows{{"FERM"}}));
    EXPECT_EQ(committed({ESPRANG.RangNro}), Rows{});

    screen.click("Elimina la especificación seleccionada");
    screen.expectMessage("Eliminacion invalida, hay informacion en Etapa en especificación ");
    screen.click("Etapas de especificación (E)");
    screen.clickCell(0, " Días ");
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(screen.text("Etapa inicial"), "");
    screen.click(Actions::leave);
    screen.expectMessage("La especificación no debería quedar sin etapa inicial asignada.");
    EXPECT_EQ(committed({ESPEC.ElabEtap}, ESPEC.SpecNro == 7), (Rows{{""}}));

    screen.click("Elimina la especificación seleccionada");
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
    EXPECT_EQ(committed({ESPEC.SpecNro}, ESPEC.SpecNro == 7), Rows{});
}

TEST_F(SpecificationScreens, TheProductListOpensBothEditorsOnTheProductsSpecification)
{
    givenStagesAndLines();
    given({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.ElabTipo, PRODUCTO.SpecNro},
          {{"TANNAT", "Tannat", "P", 7}});
    auto screen = open([] { wproductos(u'P'); });
    screen.click("Etapas de la especificación del producto (E)");
    EXPECT_EQ(QStringList({screen.title(), screen.text("Especificación")}),
              QStringList({"Etapas de especificación", "7"}));
    screen.press("Esc");
    screen.keys("a\n");
    EXPECT_EQ(screen.column(" Código "), QStringList({"SO2", "SULF", ""}));
}

TEST_F(SpecificationScreens, AnUnknownTypeIsAnErrorAndOpensNoList)
{
    auto screen = open([] { wespecificacion(u'X'); });
    EXPECT_EQ(screen.title(), "Error");
    EXPECT_EQ(xgetError()->code, ErrorCode::UnknownSpecificationType);
    EXPECT_EQ(xgetError()->context, "En parámetro de mantenimiento de especificaciones.");
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(SpecificationScreens, AnEditorHoldsItsSpecificationUntilItClosesAndASecondStationIsTurnedAway)
{
    givenSpecification();
    const auto stagesOfSeven = [] {
        int number = 7;
        tespetap(number);
    };
    const auto linesOfSeven = [] {
        int number = 7;
        QString stage;
        tespanco(number, stage);
    };
    const std::pair<std::function<void()>, QString> editors[] = {{stagesOfSeven, "ferm\t\t\t\t"},
                                                                 {linesOfSeven, "ferm\t"}};
    for (const auto& [editor, typed] : editors) {
        atOtherStation([] { findForUpdate(ESPEC, {7}); });
        auto screen = open(editor);
        screen.expectMessage("ESPEC reservado por otro");
        EXPECT_FALSE(screen.isOpen());
        atOtherStation(commit);

        screen.run(editor);
        screen.keys(typed);
        atOtherStation([] { EXPECT_EQ(tryLock(ESPEC, {7}).outcome, Outcome::Locked); });
        EXPECT_EQ(committed({ESPETAP.EtapCod}), Rows{});
        screen.press("Esc");
        if (screen.isOpen())
            screen.press("Esc");
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(committed({ESPETAP.EtapCod}), Rows{{"FERM"}});
        atOtherStation([] {
            EXPECT_EQ(tryLock(ESPEC, {7}).outcome, Outcome::Done);
            rollback();
        });
        removeWhere(ESPETAP, {});
        commit();
    }
}

TEST_F(SpecificationScreens, StagesAreOfTheSpecificationsTypeAndTheInitialOneFollowsThem)
{
    givenSpecification();
    given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"CONS", "Conservación", "M"}});
    auto screen = stagesOf(7);
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.keys("cons\t");
    screen.expectMessage("El tipo de etapa debe coincidir con el tipo de especificación.");
    screen.keys("nada\t");
    screen.expectMessage("No existe Etapa.");
    screen.press("F4");
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM"})); // only stages of products
    screen.keys("\n\t\t\t5\t");
    screen.keys("ferm\t\t\t3\t");
    EXPECT_EQ(screen.text("Etapa inicial"), "FERM");
    screen.clickCell(0, " Secuencia ");
    screen.keys("9\t");
    EXPECT_EQ(screen.text("Etapa inicial"), "FERM");
    screen.keys("ferm");
    screen.press("Down"); // a stage typed again is its row, not a second one
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM", ""}));
    screen.press("Esc");
    EXPECT_EQ(committed({ESPEC.ElabEtap}, ESPEC.SpecNro == 7), (Rows{{"FERM"}}));

    // A number that is not stored becomes an empty specification, which only a stage of no class fits.
    screen.run([] {
        int number = 8;
        tespetap(number);
    });
    screen.keys("cria\t");
    screen.expectMessage("El tipo de etapa debe coincidir con el tipo de especificación.");
    screen.press("Esc");
    screen.expectMessage("La especificación no debería quedar sin etapa inicial asignada.");
    EXPECT_EQ(committed({ESPEC.specDes, ESPEC.specTipo, ESPEC.ElabEtap}, ESPEC.SpecNro == 8),
              (Rows{{"", "", ""}}));
}

} // namespace talmira
