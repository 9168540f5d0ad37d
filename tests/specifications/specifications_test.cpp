/*
 * Drives the maintenance screens for specifications, their stages, the analysis and correction
 * lines of a stage and the value ranges of an analysis, on SQLite or PostgreSQL. A test typically
 * stores starting rows with given, opens a program in a ScreenDriver, types or clicks as a user
 * would, and then compares the screen's state with what committed reads, so that pending and
 * stored work can be told apart. Rows hang from one another as specification, stage, line and
 * range: they are built in that order and deleted in the reverse one. Locks and contention are
 * played by a second connection, reached through atOtherStation, and lost links by a proxy. Tests
 * that loop over cases must undo their rows and locks between passes, because the passes share one
 * database.
 */
#include "companies/programs.h"
#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "forms/action.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"
#include "shell/programs.h"
#include "specifications/programs.h"
#include "support/link_proxy.h"
#include "support/screen_fixture.h"

#include <QScopeGuard>

namespace talmira {

namespace {

// Holds the starting rows shared by the tests, shortcuts that open the two editors, and a trigger
// that makes updates fail on demand. The trigger is the one piece of state kept in the object; the
// rest lives in the database.
class SpecificationScreens : public SeededTest {
protected:
    // Stores what the line and range editors look up: one analysis, one correction and one
    // template. Stages and specifications are left to the tests, since several need them absent or
    // different.
    SpecificationScreens()
    {
        // The two operations differ on purpose. SO2 is of type A with a default validity of 30,
        // which the line editor copies into a new line; SULF is of type C with no validity, so the
        // cursor skips those fields and its ranges are refused.
        given({OPERA.OperCod, OPERA.OperTipo, OPERA.OperDesc, OPERA.OperVtoTie, OPERA.OperVtoDef},
              {{"SO2", "A", "SULFUROSO LIBRE", "S", 30}, {"SULF", "C", "SULFITADO", "N", 0}});
        given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"CORR", "Corregir sulfuroso"}});
    }

    /// Specification 7 "Tintos", of products, with two stages of the master and none of its own.
    static void givenSpecification(const QString& initialStage = {})
    {
        // FERM and CRIA share class P with the specification's type, while PODA is of class C and
        // so does not match it. PODA is used where a stage must exist in the master without
        // belonging to the specification.
        given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas},
              {{"FERM", "Fermentación", "P"}, {"CRIA", "Crianza", "P"}, {"PODA", "Poda", "C"}});
        given({ESPEC.SpecNro, ESPEC.specDes, ESPEC.specTipo, ESPEC.ElabEtap},
              {{7, "Tintos", "P", initialStage}});
    }

    /// And its stages, CRIA with a line of each kind and a range on the analysis.
    static void givenStagesAndLines()
    {
        // FERM is made the initial stage because its order, 1, comes before the 2 of CRIA. By code
        // the two sort the other way, which lets the tests tell code order from sequence order.
        givenSpecification("FERM");
        given({ESPETAP.SpecNro, ESPETAP.EtapCod, ESPETAP.EtapMeses, ESPETAP.EtapOrden},
              {{7, "CRIA", 12, 2}, {7, "FERM", 1, 1}});
        given({ESPOPER.SpecNro, ESPOPER.EtapCod, ESPOPER.SpecOper, ESPOPER.OperVtoDia},
              {{7, "CRIA", "SO2", 30}, {7, "CRIA", "SULF", 0}});
        given({ESPRANG.SpecNro, ESPRANG.EtapCod, ESPRANG.SpecOper, ESPRANG.RangNro, ESPRANG.trabTipoC},
              {{7, "CRIA", "SO2", 1, "CORR"}});
    }

    // Drops a trigger that the test left in place, even when it ended early on a failed assertion.
    // It does nothing if no updates are being refused.
    ~SpecificationScreens() override { allowUpdates(); }

    /// The database refuses every update of a table, or of ESPEC those that give it this initial stage, as a
    /// server may for reasons of its own.
    void refuseUpdates(const QString& table, const QString& initialStage = {})
    {
        // SQLite takes the condition and the failure in the trigger itself, whereas PostgreSQL
        // needs a function for the trigger to execute, hence the two branches. Both raise the same
        // word, rechazado, which the tests look for inside the engine's own message.
        if (onSqlite()) {
            const QString when =
                initialStage.isEmpty() ? QString() : " WHEN NEW.ElabEtap = '" + initialStage + "'";
            runAlone("CREATE TRIGGER Refused BEFORE UPDATE ON " + table + when
                     + " BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
        } else {
            // TRUE refuses each updated row when no initial stage is given. With AAAA the test
            // becomes NEW.elabetap = 'AAAA', and other updates pass through the final RETURN NEW.
            const QString test = initialStage.isEmpty() ? "TRUE" : "NEW.elabetap = '" + initialStage + "'";
            // OR REPLACE is needed because allowUpdates drops the trigger but leaves the function
            // behind, so a second call within one test finds it already defined.
            runAlone("CREATE OR REPLACE FUNCTION refused() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                     + test + " THEN RAISE EXCEPTION 'rechazado'; END IF; RETURN NEW; END $$");
            runAlone("CREATE TRIGGER Refused BEFORE UPDATE ON " + table
                     + " FOR EACH ROW EXECUTE FUNCTION refused()");
        }
        // Recorded after the trigger has been created, so that allowUpdates does not try to drop
        // one whose creation failed.
        m_refusing = table;
    }
    // Can be called more than once: the destructor calls it again after a test that has already
    // done so.
    void allowUpdates()
    {
        // The exchange reads the table and clears the field in one step, so a repeated call finds
        // an empty name and drops nothing.
        const QString table = std::exchange(m_refusing, {});
        // PostgreSQL names a trigger within its table and requires ON; SQLite accepts the
        // trigger's name alone.
        if (!table.isEmpty())
            runAlone(onSqlite() ? "DROP TRIGGER Refused" : "DROP TRIGGER Refused ON " + table);
    }

    // Opens the stage editor on a specification, whether or not that number is stored.
    static ScreenDriver stagesOf(int number)
    {
        // The value captured by the lambda is const, so a local copy gives the program a variable
        // of its own that it may modify.
        return open([number] {
            int given = number;
            tespetap(given);
        });
    }
    /// A change of the schema waits for no other station's reads.
    void runAlone(const QString& text)
    {
        // Ends the open transactions of both stations before the schema changes, as their locks
        // could block it. Whatever either had pending is discarded, so rows a test relies on must
        // be committed before this call.
        rollback();
        atOtherStation(rollback);
        asSchemaOwner({text});
    }

    // Opens the line editor. With no stage given it starts on the specification's lowest stage
    // code, or on a new stage if there is none.
    static ScreenDriver linesOf(int number, const QString& stage = {})
    {
        return open([number, stage] {
            int given = number;
            QString first = stage;
            tespanco(given, first);
        });
    }

private:
    // The table that now carries the trigger, or empty when updates are allowed. One name is
    // enough because the trigger's own name is fixed: call allowUpdates before refusing updates of
    // another table.
    QString m_refusing;
};

} // namespace

// Walks the whole chain once by keyboard, from an empty master of stages to a stored range,
// checking at each level what is still pending and what has been committed.
TEST_F(SpecificationScreens, ASpecificationIsMadeFromTheListAndGetsStagesLinesAndARangeByKeyboard)
{
    auto screen = open([] { wetapas(u'P'); });
    screen.keys("ferm\tFermentación\t\tcria\tCrianza\t\t");
    screen.press("Esc");
    // The condition leaves out the stage with no code that the seeded database already holds.
    EXPECT_EQ(committed({ETAPAS.EtapCod, ETAPAS.EtapClas}, ETAPAS.EtapCod != ""),
              (Rows{{"CRIA", "P"}, {"FERM", "P"}}));

    // A specification of type M takes number 1 outside the program. It must not appear in the list
    // of type P, and the next number given must step past it to 2.
    given({ESPEC.SpecNro, ESPEC.specDes, ESPEC.specTipo}, {{1, "Tomado a mano", "M"}});
    screen.run([] { wespecificacion(u'P'); });
    EXPECT_EQ(screen.title(), "Mantenimiento de Especificaciones de productos");
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
    screen.press("F6");
    EXPECT_EQ(screen.focus(), "Descripción");
    screen.keys("Tintos jóvenes\t");
    screen.press("Alt+C");
    EXPECT_EQ(screen.column(" Descripción "), QStringList({"Tintos jóvenes"}));
    EXPECT_EQ(committed({ESPEC.SpecNro}, ESPEC.specTipo == "P"),
              (Rows{{2}})); // the numerator's, past those taken
    const int number = 2;

    // The letter goes in the row's option column and Enter carries it out: e opens the stages and
    // a, further on, the lines.
    screen.keys("e\n");
    EXPECT_EQ(screen.title(), "Etapas de especificación");
    // The fields are code, months, days and sequence, so FERM gets 1 month, 10 days and sequence
    // 1, and CRIA 12 months, 0 days and sequence 2.
    screen.keys("ferm\t1\t10\t1\t");
    screen.keys("cria\t12\t0\t2\t");
    // FERM becomes the initial stage because it has the lowest sequence, 1 against 2, although
    // CRIA comes first by code.
    EXPECT_EQ(screen.text("Etapa inicial"), "FERM");
    // While the editor is open the rows stay as they were typed, followed by the blank row for a
    // new one. The stored rows below come back in code order.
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
    // The cursor stands on the frequency: two tabs pass it and the day, then 1 is the value, 20
    // and 40 the bounds and 1 the sequence. Validity and frequency keep the 30 taken from the
    // analysis.
    screen.keys("\t\t1\t20\t40\t1");
    screen.click("Rangos de valores para análisis");
    EXPECT_EQ(screen.title(), "Rangos de valores para análisis");
    // The first tab passes over the range's number, which the screen gives as 1. The range then
    // runs from 0 to 15 and takes the template CORR.
    screen.keys("\t0\t15\tcorr\t\t");
    screen.press("Esc");
    screen.keys("sulf\t"); // the validity and the bounds are passed over
    EXPECT_EQ(screen.focus(), "Frecuencia");
    // Frequency and day are passed over, then come the value, with a decimal comma, and the
    // sequence 3. The two bounds stay at 0.
    screen.keys("\t\t2,5\t3\t");
    // Closing the range screen has not committed anything either: line and range belong to the
    // transaction of the line editor that is still open.
    EXPECT_EQ(committed({ESPOPER.SpecOper}), Rows{});
    // Leaving takes two steps here: the first Esc goes back from the grid to the stage, the second
    // closes the editor and commits.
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

// Stage codes are unique across classes, so a list of one class can meet a code it does not show.
// The message must then name the stage that holds it and its class.
TEST_F(SpecificationScreens, AStageCodeThatAnotherClassHoldsIsRefusedWithThatStagesName)
{
    given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"BROT", "Brotación", "P"}});
    auto screen = open([] { wetapas(u'C'); });
    screen.keys("brot\t");
    screen.expectMessage("Ya existe el registro: BROT es la etapa Brotación de productos.");
    // The cursor is still on the refused code, so the new one replaces it without moving back.
    screen.keys("brota\tBrotación\t\t"); // over the code refused
    // Typed over a stored row, the code refused keeps the name typed with it, and the row its own.
    screen.clickCell(0, " Nombre ");
    screen.keys("Brote tardío");
    screen.press("Shift+Tab");
    screen.keys("brot\t");
    screen.expectMessage("Ya existe el registro: BROT es la etapa Brotación de productos.");
    // Row 0 is the stored BROTA. Typing another code over it does not rename it: the typing moves
    // to row 1 as a new stage, with its name, and waits there for a valid code.
    EXPECT_EQ(screen.row(1), QStringList({"BROT", "Brote tardío", ""}));
    screen.keys("brote\t\t\t");
    screen.press("Esc");
    // BROTA keeps its name Brotación, and the name typed over it is stored under BROTE instead.
    EXPECT_EQ(
        committed({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, ETAPAS.EtapCod != ""),
        (Rows{{"BROT", "Brotación", "P"}, {"BROTA", "Brotación", "C"}, {"BROTE", "Brote tardío", "C"}}));

    // A stage with no class appears in no list of a class, so the message has to word that case
    // differently.
    given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"YEMA", "Yema", ""}});
    screen.run([] { wetapas(u'C'); });
    // The last row of the grid is the blank one, wherever the stored rows end.
    screen.clickCell(screen.column(" Nombre ").size() - 1, " Nombre ");
    screen.press("Shift+Tab");
    screen.keys("yema\t");
    screen.expectMessage("Ya existe el registro: YEMA es la etapa Yema sin clase.");
}

// Deletes range, lines, stage and specification in that order, trying a parent first at several
// levels to see it refused while it still has children.
TEST_F(SpecificationScreens, ReopenedEverythingIsThereAndIsDeletedBottomUpByMouse)
{
    givenStagesAndLines();
    auto screen = open([] { wespecificacion(u'P'); });
    // Whichever level deletes, the status bar says so while the question stands over it.
    const auto agreeToDelete = [&screen] {
        // The mode is read before the answer, because it must show while the question is still
        // open.
        EXPECT_EQ(screen.mode(), "Eliminar");
        screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    };
    EXPECT_EQ(screen.row(0), QStringList({"", "7", "Tintos", "FERM"}));
    screen.click("Etapas de especificación (E)");
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM", ""}));
    EXPECT_EQ(screen.column(" Meses "), QStringList({"12", "1", ""}));
    screen.clickCell(0, " Meses ");
    screen.click(Actions::erase);
    // CRIA still has two lines, so the refusal comes at once and names what depends on it, with no
    // question asked.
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
    agreeToDelete();
    screen.click(Actions::leave);
    // The same line as before, SO2, can now be deleted because its only range is gone. SULF then
    // moves up to row 0 and is deleted next.
    screen.clickCell(0, " Día ");
    screen.click(Actions::erase);
    agreeToDelete();
    screen.clickCell(0, " Orden ");
    screen.click(Actions::erase);
    agreeToDelete();
    EXPECT_EQ(screen.column(" Código "), QStringList({""}));
    // Moving the cursor to the stage field makes the delete apply to the stage rather than to a
    // line.
    screen.click("Etapa");
    screen.click(Actions::erase);
    agreeToDelete();
    EXPECT_EQ(screen.text("Etapa"), "FERM"); // the next stage
    // CRIA is gone from the screen but still there for others until the editor is left.
    EXPECT_EQ(committed({ESPETAP.EtapCod}), (Rows{{"CRIA"}, {"FERM"}}));
    screen.click(Actions::leave);
    EXPECT_EQ(committed({ESPETAP.EtapCod}), (Rows{{"FERM"}}));
    EXPECT_EQ(committed({ESPRANG.RangNro}), Rows{});

    // FERM remains as a stage, so the specification itself is still refused.
    screen.click("Elimina la especificación seleccionada");
    screen.expectMessage("Eliminacion invalida, hay informacion en Etapa en especificación ");
    screen.click("Etapas de especificación (E)");
    screen.clickCell(0, " Días ");
    screen.click(Actions::erase);
    agreeToDelete();
    // Removing the last stage clears the initial stage too, as no other can take its place.
    EXPECT_EQ(screen.text("Etapa inicial"), "");
    screen.click(Actions::leave);
    // The message is a warning and does not stop the exit: the specification is stored with an
    // empty initial stage.
    screen.expectMessage("La especificación no debería quedar sin etapa inicial asignada.");
    EXPECT_EQ(committed({ESPEC.ElabEtap}, ESPEC.SpecNro == 7), (Rows{{""}}));

    screen.click("Elimina la especificación seleccionada");
    agreeToDelete();
    EXPECT_EQ(screen.status(), "No hay registros que cumplan la condicion");
    EXPECT_EQ(committed({ESPEC.SpecNro}, ESPEC.SpecNro == 7), Rows{});
}

// The product list must hand over the specification's number, 7, and not anything of the
// product's. One editor is opened by mouse and the other by letter.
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
    // The error stays available to the program while its window is shown, so code and context can
    // be checked before closing it.
    EXPECT_EQ(xgetError()->code, ErrorCode::UnknownSpecificationType);
    EXPECT_EQ(xgetError()->context, "En parámetro de mantenimiento de especificaciones.");
    screen.press("Esc");
    EXPECT_FALSE(screen.isOpen());
}

// Checks the lock from both sides for both editors: first the other station holds the
// specification and the editor does not open, then the editor holds it and the other station
// cannot lock it.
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
    // Each editor is paired with the typing that stores stage FERM in it: a full row in the stage
    // editor, just the code in the line editor.
    const std::pair<std::function<void()>, QString> editors[] = {{stagesOfSeven, "ferm\t\t\t\t"},
                                                                 {linesOfSeven, "ferm\t"}};
    for (const auto& [editor, typed] : editors) {
        // The lock lasts until the other station's transaction ends, which is the commit after the
        // refusal.
        atOtherStation([] { findForUpdate(ESPEC, {7}); });
        auto screen = open(editor);
        screen.expectMessage("ESPEC reservado por otro");
        EXPECT_FALSE(screen.isOpen());
        atOtherStation(commit);

        screen.run(editor);
        screen.keys(typed);
        atOtherStation([] { EXPECT_EQ(tryLock(ESPEC, {7}).outcome, Outcome::Locked); });
        // The stage typed is in the editor's transaction but not yet visible outside it.
        EXPECT_EQ(committed({ESPETAP.EtapCod}), Rows{});
        screen.press("Esc");
        // The line editor needs a second Esc, because the first one goes from the grid back to the
        // stage. The stage editor has already closed.
        if (screen.isOpen())
            screen.press("Esc");
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(committed({ESPETAP.EtapCod}), Rows{{"FERM"}});
        // Locking succeeds now that the editor has closed. The rollback gives the lock up again,
        // or the next pass would find the specification taken.
        atOtherStation([] {
            EXPECT_EQ(tryLock(ESPEC, {7}).outcome, Outcome::Done);
            rollback();
        });
        // Takes FERM out again so that the second editor also starts with no stages; otherwise its
        // check that nothing is committed yet would fail.
        removeWhere(ESPETAP, {});
        commit();
    }

    // On SQLite a station with any work pending holds the whole file, so even a new number is turned away.
    atOtherStation([] { insert(ETAPAS, {{ETAPAS.EtapCod, "OTRA"}}); });
    // Number 8 is not stored, so there is no row for another station to hold. On PostgreSQL the
    // pending stage does not get in the way and the editor opens to insert.
    auto screen = stagesOf(8);
    if (onSqlite()) {
        screen.expectMessage("ESPEC reservado por otro");
        EXPECT_FALSE(screen.isOpen());
    } else {
        EXPECT_EQ(screen.mode(), "Insertar");
    }
    atOtherStation(rollback);
}

// The check stops at the first table that uses the specification, so the message names just one of
// them. The cases fix the order in which the tables are tried.
TEST_F(SpecificationScreens, ASpecificationInUseIsNotDeletedAndTheFirstUserFoundIsNamed)
{
    givenSpecification();
    const struct {
        // Stores the row that uses specification 7. Rows pile up from case to case: the first adds
        // nothing and relies on the product stored beforehand.
        std::function<void()> use;
        QString user;
    } cases[] = {
        {[] {}, "Producto/materia auxiliar"},
        {[] {
             given({PREFCAMP.CPrfNro, PREFCAMP.CPrfSpecNr}, {{1, 7}});
         },
         "Preferencias de campo"},
        {[] {
             given({TIPOVINO.VinoCod, TIPOVINO.TVinSpec}, {{1, 7}});
         },
         "TipoVino"},
        {[] {
             given({PREFEREN.prefCod, PREFEREN.PrfDefaSpe}, {{1, 7}});
         },
         "Preferencias de Orvenda"},
    };
    given({PRODUCTO.ElabNro, PRODUCTO.SpecNro}, {{"TANNAT", 7}});
    // A stage of its own also depends on the specification, yet the message names a user from the
    // cases in each pass, so those are looked at before it.
    given({ESPETAP.SpecNro, ESPETAP.EtapCod}, {{7, "CRIA"}});
    for (const auto& [use, user] : cases) { // each user added is tried before those already there
        use();
        auto screen = open([] {
            int number = 7;
            QChar type = u'P';
            tespecificacion(number, type, "DLT");
        });
        screen.expectMessage("Eliminacion invalida, hay informacion en " + user + ' ');
        EXPECT_FALSE(screen.isOpen());
    }
    // After all the refusals the specification must still be there.
    EXPECT_TRUE(find(ESPEC, {7}));
}

// A row locked by another station must give a message at once instead of blocking, and the same
// deletion must work as soon as the lock is gone.
TEST_F(SpecificationScreens, ALineHeldElsewhereIsNotDeletedAndNothingWaitsForIt)
{
    if (onSqlite())
        GTEST_SKIP() << "On SQLite the other station could not have opened the editor.";
    givenStagesAndLines();
    // Holds the second line, SULF, and not the specification, so the editor itself can still open.
    atOtherStation([] { findForUpdate(ESPOPER, {7, "CRIA", "SULF"}); });
    auto screen = linesOf(7);
    screen.clickCell(1, " Orden ");
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    screen.expectMessage("ESPOPER reservado por otro");
    // The refused deletion ends its mode and leaves the line in place, ready for another attempt.
    EXPECT_EQ(screen.mode(), "Modificar");
    atOtherStation(commit);
    screen.click(Actions::erase);
    screen.answer("Realmente desea eliminar estos datos? ", Answer::Yes);
    EXPECT_EQ(screen.column(" Código "), QStringList({"SO2", ""}));
}

// Covers which stages the editor accepts and how the initial stage is worked out again as
// sequences change, then the same class rule on a specification with no type.
TEST_F(SpecificationScreens, StagesAreOfTheSpecificationsTypeAndTheInitialOneFollowsThem)
{
    givenSpecification();
    // CONS exists but is of class M. It gives the refusal for a wrong class, as distinct from that
    // for an unknown code, which nada gives below.
    given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"CONS", "Conservación", "M"}});
    auto screen = stagesOf(7);
    EXPECT_EQ(screen.mode(), "Insertar");
    screen.keys("cons\t");
    screen.expectMessage("El tipo de etapa debe coincidir con el tipo de especificación.");
    screen.keys("nada\t");
    screen.expectMessage("No existe Etapa.");
    screen.press("F4");
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM"})); // only stages of products
    // Enter takes the first stage listed, CRIA, and the tabs lead to its sequence, 5.
    screen.keys("\n\t\t\t5\t");
    screen.press("Alt+C"); // nothing to finish on the new row
    EXPECT_TRUE(screen.isOpen());
    // FERM gets sequence 3, and since 3 is below the 5 of CRIA it becomes the initial stage
    // although it was typed later.
    screen.keys("ferm\t\t\t3");
    screen.press("Alt+C");
    EXPECT_EQ(screen.text("Etapa inicial"), "FERM");
    // Raising CRIA from 5 to 9 keeps it behind FERM, so the initial stage must not change.
    screen.clickCell(0, " Secuencia ");
    screen.keys("9\t");
    EXPECT_EQ(screen.text("Etapa inicial"), "FERM");
    screen.keys("ferm");
    screen.press("Down"); // a stage typed again is its row, not a second one
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM", ""}));
    screen.press("Esc");
    EXPECT_EQ(committed({ESPEC.ElabEtap}, ESPEC.SpecNro == 7), (Rows{{"FERM"}}));

    screen.run([] { wetapas(u'P'); });
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM", ""}));
    // The first stage of the master, CRIA, cannot be deleted while a specification uses it.
    screen.click(Actions::erase);
    screen.expectMessage("Eliminacion invalida, hay informacion en Etapa en especificación ");
    screen.press("Esc");

    // A number that is not stored becomes an empty specification, which only a stage of no class fits.
    screen.run([] {
        int number = 8;
        tespetap(number);
    });
    // CRIA is of class P and the new specification has an empty type, so the two do not match.
    screen.keys("cria\t");
    screen.expectMessage("El tipo de etapa debe coincidir con el tipo de especificación.");
    screen.press("Esc");
    screen.expectMessage("La especificación no debería quedar sin etapa inicial asignada.");
    // The empty specification is stored on leaving, even though no stage was accepted and the
    // warning was given.
    EXPECT_EQ(committed({ESPEC.specDes, ESPEC.specTipo, ESPEC.ElabEtap}, ESPEC.SpecNro == 8),
              (Rows{{"", "", ""}}));
}

// Ties the program names to the screens they open, so that a menu entry cannot point to a name
// that does not run, or to the list of another type.
TEST_F(SpecificationScreens, TheMenusOpenTheListsAndTheStageMastersOfEachType)
{
    const struct {
        const char* program;
        QString title;
    } options[] = {{"pespeccampo", "Mantenimiento de Especificaciones de campo"},
                   {"pespecmataux", "Mantenimiento de Especificaciones de materias auxiliares"},
                   {"pespecproductos", "Mantenimiento de Especificaciones de productos"},
                   {"petapascampo", "Etapas de campo"},
                   {"petapasmataux", "Etapas de materias auxiliares"},
                   {"petapasproductos", "Etapas de productos"}};
    for (const auto& [program, title] : options) {
        // The name must also be among the stored menu options, not just known to runProgram.
        EXPECT_TRUE(from(OPCION).where(OPCION.MenuOptPrg == QString(program)).exists()) << program;
        auto screen = open([program] { runProgram(program); });
        EXPECT_EQ(screen.title(), title);
    }
}

// Options can be marked on several rows before Enter. They are then carried out from the top down,
// each editor opening when the previous one closes.
TEST_F(SpecificationScreens, LettersOpenTheirEditorsInTurnAndTheListIsReadAgain)
{
    givenStagesAndLines();
    // Specification 8 differs from 7 in its small initial, which the filter at the end depends on.
    // Number 9 is of another type and must stay out of the list.
    given({ESPEC.SpecNro, ESPEC.specDes, ESPEC.specTipo}, {{8, "tintos", "P"}, {9, "Blancos", "M"}});
    auto screen = open([] { wespecificacion(u'P'); });
    EXPECT_EQ(screen.column(" Número "), QStringList({"7", "8"}));
    // Visualizar, Elegir and Imprimir are grey, while their entries are there and do nothing.
    EXPECT_FALSE(screen.isEnabled("Ver Información") || screen.isEnabled("Seleccionar ->F4")
                 || screen.isEnabled("Emite Reportes ->F3"));
    for (const QString entry : {"visualizar", "elegir", "imprimir"})
        screen.menu({"Acciones", entry});
    EXPECT_EQ(screen.column(" Número "), QStringList({"7", "8"}));
    // Option 1 is left on the row of 7, and e is typed on the row of 8. Enter then runs both:
    // first the header of 7, then the stages of 8.
    screen.keys("1");
    screen.press("Down");
    screen.keys("e\n");
    EXPECT_EQ(QStringList({screen.title(), screen.text("Descripción")}),
              QStringList({"Especificación de productos", "Tintos"}));
    screen.keys("Tintos de guarda");
    screen.press("Alt+C");
    EXPECT_EQ(QStringList({screen.title(), screen.text("Especificación")}),
              QStringList({"Etapas de especificación", "8"}));
    screen.press("Esc");
    screen.expectMessage("La especificación no debería quedar sin etapa inicial asignada.");
    // Options carried out are cleared, so a later Enter does not repeat them.
    EXPECT_EQ(screen.column(" Op "), QStringList({"", ""}));
    EXPECT_EQ(screen.column(" Descripción "), QStringList({"Tintos de guarda", "tintos"}));

    // The filter also compares from the start of the text: "Tintos de guarda" has a small t
    // further on and is still left out.
    screen.type("Descripción ::", "t"); // a description filter tells lower from upper case
    screen.press("F5");
    EXPECT_EQ(screen.column(" Número "), QStringList({"8"}));
}

// A line needs its stage stored first. The line editor therefore adds a missing stage itself, with
// months, days and sequence at 0, whether the code was typed, passed over or given by the caller.
TEST_F(SpecificationScreens, AStageIsStoredBeforeItsFirstLineHoweverItsCodeArrives)
{
    givenSpecification();
    // The seed's stage of no code, passed over with Tab; and a stage handed to the editor by its caller.
    for (const QString& stage : {QString(), QString("CRIA")}) {
        // The specification has no stage of this code yet, so both passes start by inserting, even
        // the one with an empty code.
        auto screen = linesOf(7, stage);
        EXPECT_EQ(QStringList({screen.text("Etapa"), screen.mode()}), QStringList({stage, "Insertar"}));
        screen.keys("\tsulf\t\t\t\t\t");
        screen.press("Esc");
        screen.press("Esc");
        EXPECT_EQ(committed({ESPETAP.EtapCod, ESPETAP.EtapMeses, ESPETAP.EtapDias, ESPETAP.EtapOrden},
                            ESPETAP.EtapCod == stage),
                  (Rows{{stage, 0, 0, 0}}));
        EXPECT_EQ(committed({ESPOPER.EtapCod}, ESPOPER.EtapCod == stage), (Rows{{stage}}));
        // The stage editor's initial stage is its own business.
        EXPECT_EQ(committed({ESPEC.ElabEtap}, ESPEC.SpecNro == 7), (Rows{{""}}));
    }
}

// A range needs a stored line to belong to, so opening the ranges first writes the current line.
// If that line is not valid, its own message is shown and the range screen stays closed.
TEST_F(SpecificationScreens, ALineIsWrittenBeforeItsRangesAndNothingOpensWhenItCannotBe)
{
    givenSpecification();
    auto screen = linesOf(7, "CRIA");
    // SULF is a correction, not an analysis, so it may not have ranges.
    screen.keys("\tsulf\t");
    screen.click("Rangos de valores para análisis");
    screen.expectMessage("Solo se definen rangos de valores para los análisis");
    screen.press("Esc");
    // After the code, three tabs lead past validity and frequency to the day, where 32 is more
    // than a month can have.
    screen.keys("\tso2\t\t\t32");
    screen.click("Rangos de valores para análisis");
    screen.expectMessage("Campo Agendar para el día del mes fuera del rango");
    EXPECT_EQ(screen.title(), "Especificación de análisis y correcciones");
    // The refused line must not have been written in part, not even inside the open transaction.
    EXPECT_FALSE(find(ESPOPER, {7, "CRIA", "SO2"}));

    screen.clickCell(0, " Día ");
    screen.keys("3");
    screen.click("Rangos de valores para análisis");
    EXPECT_EQ(screen.title(), "Rangos de valores para análisis");
    // Read on the editor's own connection with find, as the line is written but not yet committed.
    EXPECT_EQ(find(ESPOPER, {7, "CRIA", "SO2"}).value()[ESPOPER.OperDia], 3);
    screen.keys("\t1\t2\tnada\t");
    screen.expectMessage("No existe Plantilla.");
    // Typed over the unknown template, as the cursor stays on the refused field.
    screen.keys("corr\t\t");
    // Three levels to leave: the range screen, the grid of lines and the stage. The last one
    // commits.
    screen.press("Esc");
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(committed({ESPRANG.SpecOper, ESPRANG.RangHasta, ESPRANG.trabTipoC}),
              (Rows{{"SO2", 2_d, "CORR"}}));
}

// A stage added by the line editor when opened from the stage editor is stored behind the grid's
// back. Typing its code must then find that row and change it, not insert a duplicate.
TEST_F(SpecificationScreens, AStageThatTheGridDoesNotShowIsTakenAsItsStoredRow)
{
    givenSpecification();
    given({ESPETAP.SpecNro, ESPETAP.EtapCod, ESPETAP.EtapOrden}, {{7, "FERM", 1}});
    auto screen = stagesOf(7);
    screen.click("Análisis y correcciones de especificación");
    EXPECT_EQ(screen.text("Etapa"), "FERM");
    screen.type("Etapa", "cria");
    screen.keys("\tso2\t\t\t\t\t\t\t\t"); // in the stage editor's transaction
    screen.press("Esc");
    screen.press("Esc");
    // Leaving the line editor has not committed CRIA: when opened from the stage editor, it leaves
    // that to its caller.
    EXPECT_EQ(committed({ESPETAP.EtapCod}), (Rows{{"FERM"}}));

    screen.clickCell(1, " Etapa ");
    screen.keys("cria\t");
    // The code was typed in the new row, row 1, but the stored CRIA is brought into its place by
    // code, row 0, and the mode turns from inserting to modifying.
    EXPECT_EQ(QStringList({QString::number(screen.currentRow()), screen.mode()}),
              QStringList({"0", "Modificar"}));
    screen.keys("\t12\t\t2\t");
    EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM", ""}));
    screen.press("Esc");
    EXPECT_EQ(committed({ESPETAP.EtapCod, ESPETAP.EtapMeses, ESPETAP.EtapOrden}),
              (Rows{{"CRIA", 12, 2}, {"FERM", 0, 1}}));
    // The line written from the inner editor is committed along with the stage when the outer one
    // closes.
    EXPECT_EQ(committed({ESPOPER.EtapCod, ESPOPER.SpecOper}), (Rows{{"CRIA", "SO2"}}));
}

// A change is kept when the row is finished, not when it is left with an arrow. The rule must also
// hold for a row reached by typing its code in the new one.
TEST_F(SpecificationScreens, AStageReachedByTypingItInTheNewRowDropsItsChangesWhenLeftByArrow)
{
    givenSpecification();
    given({ESPETAP.SpecNro, ESPETAP.EtapCod, ESPETAP.EtapOrden}, {{7, "FERM", 1}});
    auto screen = stagesOf(7);
    screen.clickCell(1, " Etapa ");
    screen.keys("ferm\t");
    EXPECT_EQ(QStringList({QString::number(screen.currentRow()), screen.mode()}),
              QStringList({"0", "Modificar"}));
    EXPECT_EQ(screen.focus(), "Meses");
    screen.keys("5");
    screen.press("Down");
    screen.press("Esc");
    // The 5 typed for the months is lost, and FERM keeps its stored 0.
    EXPECT_EQ(committed({ESPETAP.EtapCod, ESPETAP.EtapMeses}), (Rows{{"FERM", 0}}));
}

TEST_F(SpecificationScreens, StagesAreWalkedInCodeOrderBackwardsTooAndFromANewOne)
{
    givenStagesAndLines();
    // PODA is of class C and is stored directly, so there is a third stage to walk to, last by
    // code.
    given({ESPETAP.SpecNro, ESPETAP.EtapCod}, {{7, "PODA"}});
    auto screen = linesOf(7);
    EXPECT_EQ(screen.text("Etapa"), "CRIA");
    screen.press("Ctrl+End");
    EXPECT_EQ(screen.text("Etapa"), "PODA");
    screen.press("Ctrl+PgUp");
    EXPECT_EQ(screen.text("Etapa"), "FERM");
    screen.press("Ctrl+PgUp");
    EXPECT_EQ(screen.column(" Código "), QStringList({"SO2", "SULF", ""}));
    // At the first stage, moving back once more stays where it is.
    screen.press("Ctrl+PgUp");
    EXPECT_EQ(screen.text("Etapa"), "CRIA");

    screen.type("Etapa", "zeta");
    screen.press("Tab");
    screen.expectMessage("No existe Etapa.");
    // The class M does not match the specification's type P, and the line editor accepts the stage
    // all the same; the stage editor would refuse it.
    given({ETAPAS.EtapCod, ETAPAS.EtapClas}, {{"ZETA", "M"}}); // of any class
    screen.press("Tab");
    // The new stage has no lines and the cursor goes back to the header, which is cleared for
    // another new stage.
    screen.press("Esc");
    EXPECT_EQ(QStringList({screen.text("Etapa"), screen.mode()}), QStringList({"", "Insertar"}));
    screen.press("Esc");

    // A stage that is not yet the specification's is shown as new, and a move shows the stage reached.
    screen.run([] {
        int number = 7;
        QString stage = "ODD";
        tespanco(number, stage);
    });
    EXPECT_EQ(QStringList({screen.text("Etapa"), screen.mode()}), QStringList({"ODD", "Insertar"}));
    screen.press("Ctrl+Home");
    EXPECT_EQ(QStringList({screen.text("Etapa"), screen.mode()}), QStringList({"CRIA", "Modificar"}));
}

// Fixes what the header shows when Esc comes back from the grid: a blank one after a new stage,
// the same one after a stored stage, and the caller's whenever the caller gave one.
TEST_F(SpecificationScreens, BackFromTheGridANewStageGivesWayToANewOneAndTheCallersStageComesBack)
{
    givenStagesAndLines();
    // Gathers stage, mode and the codes of the lines in one list, whose last entry is the blank
    // row of the grid.
    const auto shown = [](const ScreenDriver& screen) {
        return QStringList({screen.text("Etapa"), screen.mode()}) + screen.column(" Código ");
    };
    auto screen = linesOf(7);
    screen.keys("poda\t");
    screen.press("Esc");
    EXPECT_EQ(shown(screen), QStringList({"", "Insertar", ""}));
    screen.keys("cria\t");
    screen.press("Esc");
    EXPECT_EQ(shown(screen), QStringList({"CRIA", "Modificar", "SO2", "SULF", ""})); // a stored stage stays
    screen.press("Esc");
    // PODA was stored on entering its grid, although it was left without lines.
    EXPECT_EQ(committed({ESPETAP.EtapCod}, ESPETAP.EtapCod == "PODA"), (Rows{{"PODA"}}));

    // The caller's stage comes back each time the cursor does, after a stored stage as after a new one.
    screen.run([] {
        int number = 7;
        QString stage = "FERM";
        tespanco(number, stage);
    });
    EXPECT_EQ(shown(screen), QStringList({"FERM", "Modificar", ""}));
    screen.type("Etapa", "cria");
    screen.press("Tab");
    EXPECT_EQ(screen.column(" Código "), QStringList({"SO2", "SULF", ""}));
    screen.press("Esc");
    EXPECT_EQ(shown(screen), QStringList({"FERM", "Modificar", ""}));
    screen.type("Etapa", "zeta");
    given({ETAPAS.EtapCod, ETAPAS.EtapClas}, {{"ZETA", "P"}});
    screen.press("Tab");
    screen.press("Esc");
    EXPECT_EQ(shown(screen), QStringList({"FERM", "Modificar", ""}));
    screen.press("Esc");
    EXPECT_EQ(committed({ESPETAP.EtapCod}, ESPETAP.EtapCod == "ZETA"), (Rows{{"ZETA"}}));
}

// Covers two moments of failure: a row refused while the editor is open, which can still be
// corrected, and the initial stage refused as the editor closes.
TEST_F(SpecificationScreens, AFailedUpdateIsReportedAndTheRowStaysChanged)
{
    givenStagesAndLines();
    given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"AAAA", "Primera", "P"}});
    {
        refuseUpdates("ESPETAP");
        auto screen = stagesOf(7);
        screen.clickCell(1, " Meses ");
        screen.keys("3\t\t\t");
        EXPECT_THAT(screen.message().toStdString(), testing::HasSubstr("rechazado"));
        // The rest of the text is the engine's own, so the message is compared with itself, just
        // to acknowledge the box.
        screen.expectMessage(screen.message());
        // The cell keeps the 3 that could not be stored, in the mode for modifying. Leaving with
        // Esc then drops it, and the stored value stays at 1.
        EXPECT_EQ(QStringList({screen.row(1).at(2), screen.mode()}), QStringList({"3", "Modificar"}));
        screen.press("Esc");
        EXPECT_EQ(committed({ESPETAP.EtapMeses}, ESPETAP.EtapCod == "FERM"), (Rows{{1}}));
    }
    allowUpdates();
    // The initial stage that the screen stores as it closes.
    refuseUpdates("ESPEC", "AAAA");
    auto screen = stagesOf(7);
    screen.clickCell(2, " Etapa ");
    // Sequence 0 comes before the 1 of FERM, so AAAA takes over as initial stage on the screen.
    screen.keys("aaaa\t\t\t0\t");
    EXPECT_EQ(screen.text("Etapa inicial"), "AAAA");
    screen.press("Esc");
    EXPECT_THAT(screen.message().toStdString(), testing::HasSubstr("rechazado"));
    screen.expectMessage(screen.message());
    EXPECT_FALSE(screen.isOpen());
    // The stage was committed before the initial stage was written, so it survives the failure,
    // while the specification keeps FERM.
    EXPECT_EQ(committed({ESPETAP.EtapCod}, ESPETAP.EtapCod == "AAAA"), (Rows{{"AAAA"}}));
    EXPECT_EQ(committed({ESPEC.ElabEtap}, ESPEC.SpecNro == 7), (Rows{{"FERM"}}));
}

// The stages wait in one transaction, which leaving commits. When the link breaks as that commit goes, the
// editor says once that nothing was stored and stays open with its stages, and leaving again stores them.
TEST_F(SpecificationScreens, StagesWhoseCommitOnLeavingFailedStayOnTheScreenAndLeavingAgainStoresThem)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link to lose.";
    givenStagesAndLines();
    given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"AAAA", "Primera", "P"}});
    // Two ways to lose the link: a server that no longer answers, noticed only once the wait runs
    // out, and a connection cut just before the commit goes through.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "a silent link" : "a link cut before the commit");
        // The order of these declarations matters: on leaving the pass, the switch of connection
        // is undone first, then the connection closes, and the proxy it runs through goes last.
        LinkProxy proxy(settings());
        Connection station(proxy.settings());
        const UsingConnection over(station);
        const auto patience = Connection::serverPatience();
        const auto patient = qScopeGuard([patience] { Connection::setServerPatience(patience); });
        // Shortens the wait for a silent server to a second and a half. The guard above restores
        // the former value even if an assertion ends the test early.
        Connection::setServerPatience(std::chrono::milliseconds(1500));

        auto screen = stagesOf(7);
        screen.clickCell(2, " Etapa ");
        screen.keys("aaaa\t5\t\t\t");
        screen.clickCell(1, " Meses ");
        screen.keys("3\t\t\t");
        // AAAA stays last, where it was typed, although it sorts first by code.
        EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM", "AAAA", ""}));
        if (silent)
            proxy.pause();
        else
            proxy.cutAtCommit(LinkProxy::Cut::BeforeCommit);
        screen.press("Esc");
        EXPECT_THAT(screen.message().toStdString(),
                    testing::HasSubstr("no se guardó lo que estaba sin confirmar"));
        screen.expectMessage(screen.message());
        proxy.resume();
        // An assertion that stops the test, since the remaining steps need the editor open.
        ASSERT_TRUE(screen.isOpen()); // and no second box
        EXPECT_EQ(screen.column(" Etapa "), QStringList({"CRIA", "FERM", "AAAA", ""}));
        EXPECT_EQ(screen.column(" Meses "), QStringList({"12", "3", "5", ""}));
        // Neither the new stage nor the changed months had been stored, so the second attempt has
        // to write everything again.
        EXPECT_EQ(committed({ESPETAP.EtapCod}), (Rows{{"CRIA"}, {"FERM"}}));

        screen.press("Esc");
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(committed({ESPETAP.EtapCod, ESPETAP.EtapMeses}),
                  (Rows{{"AAAA", 5}, {"CRIA", 12}, {"FERM", 3}}));
        // Back to the starting rows for the other kind of failure: without AAAA and with FERM at 1
        // month, so its 3 has to be stored anew.
        removeWhere(ESPETAP, ESPETAP.EtapCod == "AAAA");
        update(ESPETAP, {{ESPETAP.EtapMeses, 1}}, ESPETAP.EtapCod == "FERM");
        commit();
    }
}

// The answer to a new header's COMMIT is lost while the server cannot be reached: nothing is written again
// until the server tells what became of it, and the header is then stored once, under the number shown.
TEST_F(SpecificationScreens, AHeaderWhoseCommitMayHaveBeenStoredIsStoredOnceUnderTheNumberShown)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no link to lose.";
    // The second pass gets number 2 although the row with 1 has been deleted by then: the
    // numerator does not give a number out again.
    const struct {
        const char* name;
        bool stored; ///< The COMMIT reached the server at last.
        int number;
    } cases[] = {{"stored", true, 1}, {"never stored", false, 2}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        LinkProxy proxy(settings());
        Connection station(proxy.settings());
        const UsingConnection over(station);
        auto screen = open([] {
            int number = 0;
            QChar type = u'P';
            tespecificacion(number, type, "INS");
        });
        screen.keys("Tintos\t");
        // Holds the COMMIT on its way and makes new links fail, so the program cannot connect
        // again to ask what happened.
        proxy.holdCommit(LinkProxy::NewLinks::Fail);
        screen.press("Alt+C");
        EXPECT_THAT(screen.message().toStdString(),
                    testing::HasSubstr("todavía no se sabe si se guardó lo que estaba sin confirmar"));
        screen.expectMessage(screen.message());
        EXPECT_EQ(QStringList({screen.text("Número"), screen.text("Descripción"), screen.mode()}),
                  QStringList({QString::number(each.number), "Tintos", "Insertar"}));

        // The server is still out of reach: the step writes nothing and asks again at the next one.
        screen.press("Alt+C");
        screen.expectMessage(
            "Todavía no se sabe si el servidor de la base de datos guardó lo que estaba sin "
            "confirmar: no se escribió nada, y el programa lo preguntará de nuevo en el próximo "
            "paso.");
        // Settles the outcome: the held COMMIT either reaches the server at last or is lost for
        // good.
        if (each.stored)
            proxy.releaseCommit();
        else
            proxy.dropCommit();
        // If the header had been stored, the program says so and does not write it again. If not,
        // it stores it now, without a message, under the number already on the screen.
        screen.press("Alt+C");
        if (each.stored)
            screen.expectMessage(
                "El servidor de la base de datos guardó lo que estaba sin confirmar: solo se "
                "había perdido su respuesta. Se muestra lo guardado.");
        EXPECT_EQ(screen.message(), "");
        EXPECT_FALSE(screen.isOpen());
        // Exactly one row must carry the description; a second one would mean that the header was
        // written twice.
        EXPECT_EQ(committed({ESPEC.SpecNro}, ESPEC.specDes == "Tintos"), (Rows{{each.number}}));
        // Removes the header so that the next pass finds only its own under the same description.
        removeWhere(ESPEC, ESPEC.SpecNro == each.number);
        commit();
    }
}

// Codes with a quote or a percent sign must be taken as plain text in comparisons and stored
// unchanged, and a bound of seven whole digits and four decimals must lose nothing.
TEST_F(SpecificationScreens, OddCodesAndTheWidestBoundMakeAnExactRoundTrip)
{
    givenSpecification();
    given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas},
          {{"A'B", "Comillas", "P"}, {"50%", "Mitad", "P"}});
    auto screen = stagesOf(7);
    // Spaces alone count as the empty code, which does exist in the seeded master. The refusal is
    // therefore about its class and not about a missing stage.
    screen.keys("        \t");
    screen.expectMessage("El tipo de etapa debe coincidir con el tipo de especificación.");
    screen.keys("a'b\t\t\t\t50%\t\t\t\t");
    screen.press("Esc");
    EXPECT_EQ(committed({ESPETAP.EtapCod}), (Rows{{"50%"}, {"A'B"}}));

    screen.run([] {
        int number = 7;
        QString stage = "A'B";
        tespanco(number, stage);
    });
    // Five tabs after the code lead to the lower bound. Both bounds take the same value, which is
    // allowed.
    screen.keys("\tso2\t\t\t\t\t9999999,9999\t9999999,9999\t\t");
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(committed({ESPOPER.EtapCod, ESPOPER.specPiso, ESPOPER.specTecho}),
              (Rows{{"A'B", 9999999.9999_d, 9999999.9999_d}}));
}

// The ranges of a line that was never stored are not opened.
TEST_F(SpecificationScreens, TheRangesOfALineNotStoredDoNotOpen)
{
    givenStagesAndLines();
    auto screen = open([] {
        int specification = 7;
        // CRIA has lines for SO2 and SULF but none for PH.
        QString stage = "CRIA", operation = "PH";
        tespanra(specification, stage, operation);
    });
    screen.expectMessage("La línea de la especificación no está grabada.");
    EXPECT_FALSE(screen.isOpen());
}

// Copying adds missing lines and leaves those already there as they are. From the line editor the
// copy waits for that editor's commit, while from the list it is committed at once.
TEST_F(SpecificationScreens, ACopyTakesTheLinesThatTheStageLacksAndCommitsOnlyFromTheList)
{
    givenStagesAndLines();
    // FERM already has SULF with value 9, while in CRIA it has none, so an overwritten line would
    // show up in the value.
    given({ESPOPER.SpecNro, ESPOPER.EtapCod, ESPOPER.SpecOper, ESPOPER.OperValor}, {{7, "FERM", "SULF", 9}});
    auto screen = linesOf(7);
    screen.press("Ctrl+PgDown");
    EXPECT_EQ(screen.text("Etapa"), "FERM");
    screen.click("Copiar la especificación de una etapa sobre la etapa actual");
    screen.keys("\tcria\t");
    // CRIA has SO2 and SULF, and FERM lacks just SO2, so one line is copied.
    screen.expectMessage("Se copiaron 1 líneas.");
    EXPECT_EQ(committed({ESPOPER.SpecOper}, ESPOPER.EtapCod == "FERM"), (Rows{{"SULF"}}));
    // A source that the specification lacks, or the stage itself, is refused and the dialog stays.
    for (const auto& [typed, refusal] :
         {std::pair{"\tpoda\t", "No existe esa etapa en esa especificación."},
          std::pair{"\tferm\t", "La etapa de origen es la misma de destino."}}) {
        screen.click("Copiar la especificación de una etapa sobre la etapa actual");
        screen.keys(typed);
        screen.expectMessage(refusal);
        screen.press("Esc");
    }
    screen.press("Esc");
    // SULF keeps its 9, and SO2 arrives with the 0 that it has in CRIA.
    EXPECT_EQ(committed({ESPOPER.SpecOper, ESPOPER.OperValor}, ESPOPER.EtapCod == "FERM"),
              (Rows{{"SO2", 0_d}, {"SULF", 9_d}}));

    // Specification 8 has neither stages nor an initial stage, so from the list there is no stage
    // to copy onto. Number 7 has FERM as its initial one.
    given({ESPEC.SpecNro, ESPEC.specTipo}, {{8, "P"}});
    screen.run([] { wespecificacion(u'P'); });
    screen.press("Down");
    screen.click("Copiar especificación (C)");
    screen.expectMessage("Debe indicar la etapa sobre la que copiar.");
    screen.press("Up");
    screen.click("Copiar especificación (C)");
    screen.keys("\tcria\t");
    // FERM already has both lines of CRIA after the copy above, so nothing is left to add.
    screen.expectMessage("Se copiaron 0 líneas.");
    // No transaction may stay open behind the list, even when the copy added nothing.
    EXPECT_TRUE(database().isIdle());

    // A stage that the specification does not hold is told, and no copy opens.
    screen.run([] {
        int specification = 7;
        QString stage = "PODA";
        wcopiarspec(specification, stage);
    });
    screen.expectMessage("La etapa PODA no es de la especificación 7.");
}

} // namespace talmira

namespace talmira {

// A new header that cannot be stored because another station is in the way must say so once, keep
// what was typed, and be stored on the next attempt. Each case takes a different kind of lock.
TEST_F(SpecificationScreens, ANewSpecificationHeldUpElsewhereSaysSoOnceKeepsItsTypingAndIsStoredNextTime)
{
    // The numerator is held on every engine; on SQLite any pending work holds the whole file.
    const std::pair<QString, std::function<void()>> holds[] = {
        {"numerator", [] { lockNumerator(Numerator::Specification); }},
        {"pending insert",
         [] {
             insert(ETAPAS, {{ETAPAS.EtapCod, "OTRA"}});
         }},
        {"held row", [] { findForUpdate(ESPEC, {7}); }},
    };
    givenSpecification();
    auto screen = open([] { wespecificacion(u'P'); });
    for (const auto& [name, hold] : holds) {
        SCOPED_TRACE(name.toStdString());
        // On PostgreSQL just the numerator is shared with the new header, so the other two cases
        // are stored at the first attempt.
        const bool holdsUp = onSqlite() || name == u"numerator";
        screen.press("F6");
        // Taken once the form is open, so that what is held up is the storing and not the opening.
        atOtherStation(hold);
        screen.keys("Nueva " + name + "\tA la espera");
        screen.press("Alt+C");
        if (holdsUp) {
            screen.expectMessage("Los datos están reservados por otro usuario.");
            EXPECT_EQ(QStringList({screen.title(), screen.text("Descripción"), screen.text("Observaciones")}),
                      QStringList({"Especificación de productos", "Nueva " + name, "A la espera"}));
            // Frees the lock so that the same form, with nothing typed again, can be stored.
            atOtherStation(rollback);
            screen.press("Alt+C");
        }
        // Releases the lock in the cases that held nothing up; after the others there is nothing
        // left to undo.
        atOtherStation(rollback);
        EXPECT_EQ(screen.title(), "Mantenimiento de Especificaciones de productos");
        EXPECT_EQ(committed({ESPEC.specDes, ESPEC.specObs}, ESPEC.specDes == "Nueva " + name),
                  (Rows{{"Nueva " + name, "A la espera"}}));
    }
    // One row for each case plus the Tintos stored at the start, four in all: no attempt left a
    // duplicate.
    EXPECT_EQ(screen.column(" Descripción ").size(), std::size(holds) + 1);

    // A stage editor on a new number holds the file from its opening on SQLite: what is turned away then is
    // the other station's own write, in its own words, and this screen stays as it was.
    if (onSqlite()) {
        auto stages = stagesOf(20);
        atOtherStation([] {
            EXPECT_THROW(insert(ETAPAS, {{ETAPAS.EtapCod, "OTRA"}}), DatabaseError);
            // Ends the other station's failed transaction, so that it holds nothing when the test
            // goes on.
            rollback();
        });
        EXPECT_EQ(QStringList({stages.text("Especificación"), stages.mode()}),
                  QStringList({"20", "Insertar"}));
    }
}

} // namespace talmira
