/*
 * Stores templates directly in the tables, takes them with ptomarplantilla without a screen, and
 * compares the order that results, row by row, with what the template and its context call for.
 * The fixture's helpers write the template and make the call, and every call made through take()
 * must also leave the database idle. A template that cannot be taken must leave no order behind
 * and record its fault. The last test covers copying a template.
 */
#include "database/tables/cellar.h"
#include "database/tables/orders.h"
#include "database/tables/templates.h"
#include "runtime/errors/error_codes.h"
#include "support/sample_cellar.h"
#include "templates/programs.h"

namespace talmira {
namespace {

class TakingATemplate : public CellarTest {
protected:
    /// The parameters' columns: the key, the object, the task, the quantity and its unit.
    void givenTemplate(const QString& code, const Rows& lines, const Rows& parameters,
                       const std::vector<Term>& values = {PLAPAR.ParObj, PLAPAR.ParOper, PLAPAR.ParCant,
                                                          PLAPAR.ParMed})
    {
        given({PLANTILL.TempCod, PLANTILL.TempDes}, {{code, "TRASIEGO Y LAVADO"}});
        given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod}, lines);
        // The key columns always come first and `values` follows, so each parameter row must hold
        // the code, line, number and type and then one value for each column in `values`, in that
        // order.
        std::vector<Term> columns = {PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo};
        columns.insert(columns.end(), values.begin(), values.end());
        given(columns, parameters);
    }
    // Puts the template's code in front of each row: {10, "CO", "SULFIT"} becomes {"T3", 10, "CO",
    // "SULFIT"}. The rows are taken by value, so the caller's stay as they were.
    static Rows withCode(const QString& code, Rows rows)
    {
        for (auto& row : rows)
            row.insert(row.begin(), code);
        return rows;
    }
    int take(const QString& code, OrderKey& created, TemplateContext context = {})
    {
        int error = -1;
        // Neither start value is a valid outcome here, so a call that forgot to set the key or the
        // error would show.
        created = {5, 5};
        ptomarplantilla(code, context, created, error);
        EXPECT_TRUE(database().isIdle());
        return error;
    }
};

TEST_F(TakingATemplate, MakesADraftWithItsLinesAndTasksFromTheContext)
{
    // Group 0 holds the quantity for the whole racking line, and group 2 its destination. The
    // origin, group 1, names a variable, for which these columns have no place, so it is stored
    // separately below.
    givenTemplate("T1", {{"T1", 10, "MO", "MOVLOT"}, {"T1", 20, "FA", ""}},
                  {{"T1", 10, 2, "OD", tank3, "", 0, 0},
                   {"T1", 10, 0, "CA", 0, "", 300, litres},
                   {"T1", 20, 1, "FA", 0, "LAVADO", 0, 0}});
    // The origin is the object that the template is taken for.
    given({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParVar},
          {{"T1", 10, 1, "OO", "OBJETO"}});
    OrderKey created;
    ASSERT_EQ(take("T1", created, {.object = tank1}), 0);
    ASSERT_NE(created.number, 0);
    // The last value, the order's last line, is 1 although the template has two: the FA line
    // becomes a row of TFAENAS, not of TLINEAS.
    EXPECT_EQ(committed({TRABAJOS.trabStat, TRABAJOS.trabDes, TRABAJOS.TempCod, TRABAJOS.trabClas,
                         TRABAJOS.trabTipo, TRABAJOS.trabUltLin},
                        TRABAJOS.trabNro == created.number),
              Rows({{int(OrderStatus::Draft), "TRASIEGO Y LAVADO", "T1", "B", "O", 1}}));
    EXPECT_EQ(committed({TLINEAS.trabOper, TLINEAS.trabCant}, TLINEAS.trabNro == created.number),
              Rows({{"MOVLOT", Decimal(300)}}));
    EXPECT_EQ(committed({TOBJETOS.tobjRol, TOBJETOS.ObjCod}, TOBJETOS.trabNro == created.number),
              Rows({{"O", tank1}, {"D", tank3}}));
    EXPECT_EQ(committed({TFAENAS.trabFaena}, TFAENAS.trabNro == created.number), Rows({{"LAVADO"}}));
}

TEST_F(TakingATemplate, ALoopRunsItsLinesForEachChildOfItsObject)
{
    givenTemplate("T1", {{"T1", 10, "PC", ""}, {"T1", 20, "CO", "SULFIT"}, {"T1", 30, "FP", ""}},
                  {{"T1", 10, 1, "CO", winery, "", 0, 0}});
    given({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo, PLAPAR.ParVar},
          {{"T1", 10, 1, "VA", "CADA"}, {"T1", 20, 1, "OD", "CADA"}});
    OrderKey created;
    ASSERT_EQ(take("T1", created), 0);

    std::vector<std::vector<Value>> children;
    for (const qint64 child :
         from(OBJETOS).where(OBJETOS.objPadre == winery).orderBy({OBJETOS.ObjCod}).values(OBJETOS.ObjCod))
        children.push_back({child});
    // With a single child, a loop that ran its lines just once would pass as well.
    ASSERT_GT(children.size(), 1u);
    EXPECT_EQ(committed({TOBJETOS.ObjCod}, TOBJETOS.trabNro == created.number), children);
}

TEST_F(TakingATemplate, AFaultCreatesNothingAndIsRecorded)
{
    // The rows leave out the template's code, which withCode() adds once the loop has chosen it.
    struct Case {
        const char* name;
        Rows lines;
        Rows parameters;
        int error;
    };
    // Parameters: line, number, type, object, task, product and stage.
    const std::vector<Case> cases = {
        {"missing template", {}, {}, ErrorCode::TemplateNotFound},
        {"missing operation", {{10, "CO", "NADA"}}, {}, ErrorCode::TemplateOperationMismatch},
        {"missing object",
         {{10, "CO", "SULFIT"}},
         {{10, 1, "OD", 99, "", "", ""}},
         ErrorCode::TemplateNotRunnable},
        {"missing product",
         {{10, "CO", "SULFIT"}},
         {{10, 1, "PO", 0, "", "NADA", ""}},
         ErrorCode::TemplateNotRunnable},
        {"missing task",
         {{10, "FA", ""}},
         {{10, 1, "FA", 0, "NADA", "", ""}},
         ErrorCode::TemplateNotRunnable},
        {"missing stage",
         {{10, "OR", ""}},
         {{10, 1, "ER", 0, "", "", "NADA"}},
         ErrorCode::TemplateNotRunnable},
        {"draw-off",
         {{10, "SA", ""}},
         {{10, 1, "OS", 0, "", "", ""}, {10, 1, "OC", 0, "", "", ""}, {10, 1, "OR", 0, "", "", ""}},
         ErrorCode::TemplateNotRunnable},
    };
    const auto before = committed({TRABAJOS.trabNro});
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a code of its own, T1, T2 and so on, because the templates of earlier
        // cases stay stored.
        const QString code = QString("T%1").arg(++number);
        // The first case has no lines and stores nothing, so T1 does not exist when it is taken.
        // It has to stay first, as the context expected below names T1; the line is 0 and the
        // command blank because no line was reached.
        if (!c.lines.empty())
            givenTemplate(code, withCode(code, c.lines), withCode(code, c.parameters),
                          {PLAPAR.ParObj, PLAPAR.ParOper, PLAPAR.ParProd, PLAPAR.ParEtap});
        OrderKey created;
        EXPECT_EQ(take(code, created), c.error);
        EXPECT_EQ(xgetError()->code, c.error);
        if (c.error == ErrorCode::TemplateNotFound) {
            EXPECT_EQ(xgetError()->context, "Plantilla: T1\nLínea #:     0\nComando:     \n");
        }
        EXPECT_EQ(created, OrderKey{});
        // `before` was read ahead of the loop, so an order left by one case would fail the later
        // ones too.
        EXPECT_EQ(committed({TRABAJOS.trabNro}), before);
    }
}

TEST_F(TakingATemplate, ACopyTakesEveryRowAndRefusesATakenCode)
{
    givenTemplate("T1", {{"T1", 10, "FA", ""}}, {{"T1", 10, 1, "FA", 0, "LAVADO", 0, 0}});
    int error = -1;
    pcopiaplantilla("T1", "T2", error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(committed({PLAPAR.TempCod, PLAPAR.ParOper}), Rows({{"T1", "LAVADO"}, {"T2", "LAVADO"}}));
    using Refusal = std::tuple<const char*, const char*, int>;
    // The first refusal depends on the copy above having created T2. Copying T1 onto itself is
    // refused as a taken code too, and T9 was never stored.
    for (const auto& [model, code, refusal] :
         {Refusal{"T1", "T2", ErrorCode::TemplateTaken}, Refusal{"T1", "T1", ErrorCode::TemplateTaken},
          Refusal{"T9", "T3", ErrorCode::TemplateNotFound}}) {
        pcopiaplantilla(model, code, error);
        EXPECT_EQ(error, refusal);
    }
    // T1 and T2 alone: the refused copy from T9 must not leave a T3 behind.
    EXPECT_EQ(committed({PLANTILL.TempCod}).size(), 2u);
}

} // namespace
} // namespace talmira
