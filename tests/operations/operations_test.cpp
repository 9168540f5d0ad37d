#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "forms/action.h"
#include "operations/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

using OperationEditors = SampleWineryTest;
static const QString reallyDelete = "Realmente desea eliminar estos datos? ";

TEST_F(OperationEditors, OneOfEachTypeIsDefinedChangedViewedAndDeleted)
{
    for (const QChar type : QString("ACFMTRNE")) {
        SCOPED_TRACE(QString(type).toStdString());
        auto screen = open([type] { woperaciones(type); });
        screen.press("F6");
        screen.press("Alt+C");
        screen.expectMessage(QString("FE").contains(type) ? "No se puede dejar código en cero"
                                                          : "No puede Ingresarse Operación en Blanco");
        screen.keys("0\tnueva");
        if (QString("CR").contains(type)) {
            screen.press("Alt+C");
            screen.expectMessage("Debe Asignarse una Materia Auxiliar a la Corrección");
            screen.enter("Materia auxiliar", "bentonita");
        }
        screen.press("Alt+C");
        screen.press("Esc");

        screen.click("modificar");
        screen.keys("otra");
        screen.press("Alt+C");
        screen.click("visualizar");
        EXPECT_EQ(screen.text("Descripción"), "OTRA");
        screen.press("Esc");
        EXPECT_EQ(committed({OPERA.OperTipo}, OPERA.OperCod == "0"), (Rows{{QString(type)}}));

        screen.click("eliminar");
        screen.answer(reallyDelete, Answer::Yes);
        EXPECT_FALSE(find(OPERA, {"0"}));
    }
}

TEST_F(OperationEditors, AnOperationInUseIsNotDeletedAndTheModeSaysSo)
{
    given({TLINEAS.trabOper}, {{"LAVADO"}});
    Mode mode = Mode::Delete;
    auto screen = open([&] { tfaenas("LAVADO", u'F', mode); });
    screen.expectMessage("Eliminacion invalida, hay informacion en Línea de orden de trabajo ");
    EXPECT_EQ(mode, Mode::Update);
}

TEST_F(OperationEditors, AnUpdateNeverLeavesTheCallersOperation)
{
    auto screen = open([] { poperacion("ACIVOL", u'A', Mode::Update); });
    screen.press("Ctrl+PgDown");
    EXPECT_EQ(screen.text("Código"), "ALCOH");
    screen.press("Alt+C");
    EXPECT_EQ(QStringList({screen.text("Código"), screen.text("Descripción")}),
              QStringList({"ACIVOL", "ACIDEZ VOLÁTIL"}));
    screen.press("Esc");

    screen.run([] { poperacion("LAVADO", u'M', Mode::Update); });
    screen.expectMessage("No puede modificar este tipo de operación desde este diálogo.");
    EXPECT_FALSE(screen.isOpen());
}

TEST_F(OperationEditors, AnotherStationsChangeStopsTheSaveAndTheNextConfirmWritesWhatIsStored)
{
    auto screen = open([] { poperacion("ACIVOL", u'A', Mode::Update); });
    screen.type("Descripción", "mía");
    atOtherStation([] {
        update(OPERA, {{OPERA.OperDesc, QString("SUYA")}}, OPERA.OperCod == "ACIVOL");
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("OPERA fue modificada.");
    EXPECT_EQ(screen.text("Descripción"), "SUYA");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({OPERA.OperDesc}, OPERA.OperCod == "ACIVOL"), (Rows{{"SUYA"}}));
}

TEST_F(OperationEditors, SkippedFieldsAreStillValidatedAndAnUnlistedUnitIsReplaced)
{
    update(OPERA, {{OPERA.OperDigito, 7}, {OPERA.OperTxtAbl, "S"}, {OPERA.OperMedCod, 1}},
           OPERA.OperCod == "PH");
    commit();
    auto screen = open([] { poperacion("PH", u'A', Mode::Update); });
    screen.expectMessage("Unid. Med. Análisis/Dosis fuera de rango");
    screen.press("Alt+C");
    screen.expectMessage("Campo Decimales Significativos fuera del rango");
    EXPECT_EQ(screen.focus(), "Resultados no Numéricos");
}

TEST_F(OperationEditors, AnEditorOpenedThroughF4LeavesTheOuterFormWhole)
{
    auto screen = open([] { poperacion("CLARIF", u'C', Mode::Update); });
    screen.keys("encolado");
    screen.enter("A partir de análisis", "MADUR");
    screen.expectMessage("No puede asociar esa operación a la corrección.");
    screen.press("F4");
    screen.press("F6");
    screen.keys("0turb\tturbidez");
    screen.choose("Resultados no Numéricos", "Si");
    screen.choose("Predeterminados", "Si");
    screen.press("Alt+C");
    screen.keys("Limpio\tVelado\t");
    screen.press("Esc");
    screen.press("Esc");
    screen.press("Return");
    screen.press("Alt+C");

    EXPECT_EQ(committed({OPERA.OperDesc, OPERA.OperAsoc}, OPERA.OperCod == "CLARIF"),
              (Rows{{"ENCOLADO", "0TURB"}}));
    EXPECT_EQ(committed({OPVDETER.OperCod, OPVDETER.OpvLin}), (Rows{{"0TURB", 1}, {"0TURB", 2}}));
}

} // namespace talmira
