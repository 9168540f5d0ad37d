/*
 * Checks that saving, confirming and deleting a field part are refused while a second station has
 * the part's header row locked. Each block takes the lock at the other station, tries one step
 * here, expects its refusal, and rolls the other station back. The blocks share two stored parts
 * and must release the lock before the next one begins.
 */
#include "fieldwork/part_fixture.h"
#include "fieldwork/programs.h"
#include "runtime/errors/errors.h"

namespace talmira {
namespace {

using HeldPartSteps = FieldPartTest;

} // namespace

// Each step on a stored part reads its header under a lock that it does not wait for: while another station
// holds the header, the step is refused at once in its own words and nothing changes.
TEST_F(HeldPartSteps, EachStepOnAPartIsRefusedWhileAnotherStationHoldsItsHeader)
{
    FieldPart draft = fullPart();
    draft.date = today();
    draft = stored(draft);
    FieldPart fulfilled = fullPart();
    fulfilled.date = today();
    fulfilled = stored(fulfilled, SaveAction::Fulfilled);
    // The lock lives as long as the other station's transaction, so it outlasts this call and ends
    // with the rollback there.
    const auto holdHeader = [this](const FieldPart& part) {
        atOtherStation([&] { ASSERT_TRUE(findForUpdate(TRABAJOS, {part.number, 0})); });
    };
    const auto before = [this] { return committed({TRABAJOS.trabNro, TRABAJOS.trabStat}); };
    // Numbers and states of the headers before the first attempt, compared once after the last.
    const Rows headers = before();
    {
        SCOPED_TRACE("fieldwork/part_store.cpp checkStored");
        holdHeader(draft);
        // Starts at 0, the value of success, so the refusal has to be set by the call.
        int error = 0;
        pauxvelbruncampo(draft, SaveAction::Draft, error);
        EXPECT_EQ(error, ErrorCode::PartBeingEdited);
        EXPECT_EQ(xgetError()->context, "TRABAJOS reservado por otro");
        atOtherStation(rollback);
    }
    {
        SCOPED_TRACE("fieldwork/part_store.cpp pconfpartetrab");
        holdHeader(draft);
        int error = 0;
        pconfpartetrab({draft.number}, error);
        EXPECT_EQ(error, ErrorCode::PartBeingEdited);
        atOtherStation(rollback);
    }
    {
        SCOPED_TRACE("fieldwork/part_list.cpp annul");
        auto screen = open(wpartescampo);
        screen.press("Tab");
        screen.press("Tab");
        // The list shows the part's short number, which is looked up here from its key.
        const QString shown = QString::number(
            from(TRABAJOS).where(TRABAJOS.trabNro == fulfilled.number).value(TRABAJOS.trabAbrv));
        const int row = int(screen.column("Número").indexOf(shown));
        ASSERT_EQ(screen.column("Número").count(shown), 1);
        ASSERT_GE(row, 0) << screen.column("Número").join(' ').toStdString();
        // Locked only once the list is open and the row is found, so that the refusal met is the
        // deletion's.
        holdHeader(fulfilled);
        screen.clickCell(row, "Número");
        screen.click("eliminar");
        screen.expectMessage("TRABAJOS reservado por otro");
        atOtherStation(rollback);
    }
    EXPECT_EQ(before(), headers);
}

} // namespace talmira
