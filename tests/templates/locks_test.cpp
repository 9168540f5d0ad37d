#include "database/connection.h"
#include "database/tables/templates.h"
#include "forms/action.h"
#include "support/screen_fixture.h"
#include "templates/programs.h"

#include <QScopeGuard>

namespace talmira {
namespace {

using TemplateLocks = SeededTest;

} // namespace

// A line's parameters are read under a lock that does not wait before the line goes with them: one that
// another station holds is offered to be tried again, and giving up leaves every parameter stored.
TEST_F(TemplateLocks, AParameterHeldElsewhereIsOfferedAgainAndGivingUpKeepsTheLine)
{
    SCOPED_TRACE("templates/template_editor.cpp PLAPAR");
    if (onSqlite())
        GTEST_SKIP() << "SQLite has one writer: the line's own delete meets the whole file held first.";
    given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"TR01", "Trasiego"}});
    given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin}, {{"TR01", 10, "MO"}});
    given({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro, PLAPAR.ParTipo},
          {{"TR01", 10, 1, "OD"}, {"TR01", 10, 2, "OO"}});
    // Nothing here waits for the other station: a wait would be the slip.
    const auto noWait = qScopeGuard([] { Connection::setLockWait({}); });
    Connection::setLockWait([] { return false; });
    auto screen = open([] {
        QString code = "TR01";
        tplantilla(code);
    });
    screen.click("Comando");
    atOtherStation([] { ASSERT_TRUE(findForUpdate(PLAPAR, {"TR01", 10, 2, "OO"})); });
    screen.click(Actions::erase);
    screen.answer("Eliminar toda la informacion en  Línea de Planilla ?", Answer::Yes);
    screen.answer("PLAPAR   reservado por otro", Answer::Yes);
    screen.answer("PLAPAR   reservado por otro", Answer::Cancel);
    atOtherStation(rollback);
    screen.press("Esc");
    screen.press("Esc");
    EXPECT_EQ(committed({PLALIN.TempNroLin}), Rows{{10}});
    EXPECT_EQ(committed({PLAPAR.ParNro}), (Rows{{1}, {2}}));
}

} // namespace talmira
