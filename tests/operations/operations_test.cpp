#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "forms/action.h"
#include "operations/programs.h"
#include "support/screen_fixture.h"

#include <QTableView>
#include <QWidget>

namespace talmira {

using OperationEditors = SampleWineryTest;
using NewOperationEditors = SeededTest;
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

TEST_F(OperationEditors, TheAnalysisAndCorrectionShowTheirProgramNameOnlyWhereTheyCanBeChanged)
{
    const struct {
        const char* code;
        void (*program)(const QString&, QChar, Mode&);
        QChar type;
    } editors[] = {{"PH", tanalisis, u'A'}, {"SULFIT", tcorrecciones, u'C'}};
    for (const auto& [code, program, type] : editors) {
        SCOPED_TRACE(code);
        for (const Mode opened : {Mode::Display, Mode::Update}) {
            Mode mode = opened;
            auto screen = open([&] { program(code, type, mode); });
            const auto* name = screen.window().findChild<QWidget*>("programName");
            ASSERT_NE(name, nullptr);
            screen.press("F2");
            EXPECT_EQ(name->isVisibleTo(&screen.window()), opened != Mode::Display);
            screen.menu({"Acciones", "panel id on/off"});
            EXPECT_FALSE(name->isVisibleTo(&screen.window()));
            screen.press("Esc");
        }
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

TEST_F(OperationEditors, AnotherStationsChangeIsShownWithItsMessageAndTheNextConfirmWritesWhatIsShown)
{
    auto screen = open([] { poperacion("ACIVOL", u'A', Mode::Update); });
    screen.type("Descripción", "mía");
    atOtherStation([] {
        update(OPERA, {{OPERA.OperDesc, QString("SUYA")}}, OPERA.OperCod == "ACIVOL");
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("OPERA fue modificada.");
    // The operation as stored replaces what was typed at once, so that what the next confirm writes is seen.
    EXPECT_EQ(QStringList({screen.text("Descripción"), screen.mode()}), QStringList({"SUYA", "Modificar"}));
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({OPERA.OperDesc}, OPERA.OperCod == "ACIVOL"), (Rows{{"SUYA"}}));
}

// A new analysis whose code another station stored first: the refusal keeps what was typed, and the next
// confirm shows the other station's analysis rather than saying the same again over blank fields.
TEST_F(OperationEditors, AfterACodeTakenElsewhereTheNextConfirmShowsTheOtherStationsAnalysis)
{
    auto screen = open([] { poperacion("", u'A', Mode::Insert); });
    screen.type("Código", "NUEVA");
    screen.type("Descripción", "mía");
    atOtherStation([] {
        Row theirs = *find(OPERA, {QString("ACIVOL")});
        theirs.setValue(OPERA.OperCod, QString("NUEVA"));
        theirs.setValue(OPERA.OperDesc, QString("SUYA"));
        insert(OPERA, theirs);
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("Ya existe el registro");
    EXPECT_EQ(screen.text("Descripción"), "MÍA");
    screen.press("Alt+C");
    EXPECT_EQ(screen.message(), "");
    EXPECT_EQ(screen.text("Descripción"), "SUYA");
    EXPECT_EQ(committed({OPERA.OperDesc}, OPERA.OperCod == "NUEVA"), (Rows{{"SUYA"}}));
}

// The list reads its rows again as the editor that it opened on one comes back: an analysis that another
// station removed meanwhile is no longer shown, whichever way the editor was opened.
TEST_F(OperationEditors, AnAnalysisRemovedElsewhereLeavesTheListAsItsEditorComesBack)
{
    for (const QString action : {"visualizar", "modificar"}) {
        SCOPED_TRACE(action.toStdString());
        insert(OPERA, {{OPERA.OperCod, "AQUITA"}, {OPERA.OperTipo, "A"}, {OPERA.OperDesc, "A QUITAR"}});
        commit();
        auto screen = open([] { woperaciones(u'A'); });
        screen.clickCell(int(screen.column(" Código ").indexOf("AQUITA")), " Código ");
        atOtherStation([] {
            removeWhere(OPERA, OPERA.OperCod == "AQUITA");
            commit();
        });
        screen.click(action);
        // What the editor says of it, and then the editor, where it stays open on another analysis.
        while (!screen.message().isEmpty())
            screen.expectMessage(screen.message());
        if (!screen.window().findChild<QTableView*>())
            screen.press("Esc");
        EXPECT_FALSE(screen.column(" Código ").contains("AQUITA"));
    }
}

// The list reads its rows again as its editor comes back with the cursor on the analysis it was on, found by
// its code: another station's analysis added above it meanwhile does not move the cursor off it.
TEST_F(OperationEditors, TheListComesBackFromItsEditorOnTheAnalysisItWasOn)
{
    auto screen = open([] { woperaciones(u'A'); });
    const QStringList codes = screen.column(" Código ");
    ASSERT_GE(codes.size(), 2);
    const int last = int(codes.size()) - 1;
    screen.clickCell(last, " Código ");
    atOtherStation([] {
        insert(OPERA, {{OPERA.OperCod, "AAAAAA"}, {OPERA.OperTipo, "A"}, {OPERA.OperDesc, "NUEVO"}});
        commit();
    });
    screen.click("visualizar");
    screen.press("Esc");
    const QStringList now = screen.column(" Código ");
    ASSERT_EQ(now.size(), codes.size() + 1);
    EXPECT_EQ(now.at(screen.currentRow()), codes.at(last));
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

// A material measured in a unit that the units no longer hold is refused as the correction's material.
TEST_F(OperationEditors, ACorrectionsMaterialMustBeMeasuredInAUnitThatExists)
{
    update(PRODUCTO, {{PRODUCTO.Cod_medida, 77}}, PRODUCTO.ElabNro == "BENTONITA");
    commit();
    auto screen = open([] { poperacion("SULFIT", u'C', Mode::Update); });
    screen.enter("Materia auxiliar", "bentonita");
    screen.expectMessage("No existe Medida.");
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

// An older database may hold an analysis described in small letters: beside the correction it is shown in
// capitals, as everything that the correction's own fields take is.
TEST_F(OperationEditors, ACorrectionTakesItsTextsInCapitalsAndShowsItsAnalysisInThem)
{
    update(OPERA, {{OPERA.OperDesc, QString("Sulfuroso libre")}}, OPERA.OperCod == "SO2LIB");
    commit();
    auto screen = open([] { poperacion("SULFIT", u'C', Mode::Update); });
    const struct {
        QString field, typed;
    } cases[] = {
        {"Descripción", "sulfitado del mosto"},
        {"A partir de análisis", "so2lib"},
        {"Con la fórmula", "dosis*m1"},
        {"Materia auxiliar", "metabisul"},
        {"Fórmula de cálculo de cantidad", "dosis/2"},
        {"Código de Comprobante de Ajuste", "aj1"},
    };
    const auto descriptions = [&screen] { // the correction's own, then its analysis's
        QStringList shown;
        for (const QWidget* widget : screen.window().findChildren<QWidget*>("OperDesc"))
            shown << widget->property("text").toString();
        return shown;
    };
    EXPECT_EQ(descriptions(), QStringList({"SULFITADO", "SULFUROSO LIBRE"}));
    for (const auto& [field, typed] : cases)
        screen.enter(field, typed);
    EXPECT_EQ(descriptions(), QStringList({"SULFITADO DEL MOSTO", "SULFUROSO LIBRE"}));
    screen.press("Alt+C");

    EXPECT_EQ(committed({OPERA.OperDesc, OPERA.OperAsoc, OPERA.OperForm2, OPERA.OperProd, OPERA.OperForm1,
                         OPERA.OperTcomp},
                        OPERA.OperCod == "SULFIT"),
              (Rows{{"SULFITADO DEL MOSTO", "SO2LIB", "DOSIS*M1", "METABISUL", "DOSIS/2", "AJ1"}}));
}

// The dose formula needs an associated analysis and the quantity formula a material: each is passed over
// until the field before it holds one.
TEST_F(OperationEditors, TabGoesDownTheCorrectionAndReachesEachFormulaOnceItsFieldIsFilled)
{
    const struct {
        QString analysis, material;
        QStringList order;
    } cases[] = {
        {"",
         "",
         {"Descripción", "Dosis se mide en", "Referencia", "A partir de análisis", "Materia auxiliar",
          "Código de Comprobante de Ajuste", "Heredable", "Ponderable", "Tiene vencimiento a los"}},
        {"so2lib",
         "bentonita",
         {"Descripción", "Dosis se mide en", "Referencia", "A partir de análisis", "Con la fórmula",
          "Materia auxiliar", "Fórmula de cálculo de cantidad", "Código de Comprobante de Ajuste",
          "Heredable", "Ponderable", "Tiene vencimiento a los"}},
    };
    for (const auto& [analysis, material, order] : cases) {
        auto screen = open([] { woperaciones(u'C'); });
        screen.press("F6");
        screen.keys("0x\tdesinfección");
        QStringList seen = {screen.focus()};
        while (seen.size() < order.size()) {
            if (screen.focus() == "A partir de análisis")
                screen.keys(analysis);
            if (screen.focus() == "Materia auxiliar")
                screen.keys(material);
            screen.press("Tab");
            seen << screen.focus();
        }
        EXPECT_EQ(seen, order) << material.toStdString();
    }
}

// A new database marks no unit for doses: a treatment stored then would have no dose unit, and every later
// opening would report it out of range.
TEST_F(NewOperationEditors, ATreatmentWaitsForAUnitMarkedForDosesAndIsThenReopenedInIt)
{
    given({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.ElabTipo, PRODUCTO.Cod_medida},
          {{"AZUFRE", "Azufre mojable", "M", 2}});
    const auto enterTreatment = [](ScreenDriver& screen) {
        screen.press("F6");
        screen.keys("azufra\tazufrado\t");
        screen.enter("Materia auxiliar", "azufre");
        screen.press("Alt+C");
    };
    auto screen = open([] { woperaciones(u'R'); });
    enterTreatment(screen);
    screen.expectMessage("Ninguna unidad de medida está marcada para dosis.");
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_FALSE(find(OPERA, {"AZUFRA"}));

    update(MEDIDA, {{MEDIDA.MediDosis, "S"}}, MEDIDA.Cod_medida == 2);
    commit();
    screen.run([] { woperaciones(u'R'); });
    enterTreatment(screen);
    screen.press("Esc");
    screen.click("modificar");
    EXPECT_EQ(screen.title(), "Tratamientos de Campo");
    EXPECT_EQ(screen.text("Dosis se mide en"), "Kilogramos");
    EXPECT_EQ(committed({OPERA.OperMedCod}, OPERA.OperCod == "AZUFRA"), (Rows{{2}}));
}

} // namespace talmira
