/*
 * Sets two stations against each other over one order. whileAnotherStationHolds lets one station
 * make a change and hold it while this one runs its step, and tells how many waits there were.
 * Both tests are tables of cases that a loop at the end plays one by one: make the order, change
 * it elsewhere, run the step, check error and data. The first table goes through the steps'
 * locking reads, and the second checks that an action stops when what its user saw has changed.
 */
#include "database/tables/cellar.h"
#include "orders/order_records.h"
#include "orders/order_states.h"
#include "orders/order_steps.h"
#include "runtime/errors/current_error.h"
#include "support/sample_cellar.h"

namespace talmira {
namespace {

/// One locking read of the orders' steps: the order that the step starts from, what another station has
/// changed of it and not yet committed when the step reads it, the step, and what must come of it once that
/// station has let go. A plain read in its place reads the order as it was before that change and writes over
/// it.
struct LockedRead {
    const char* read; ///< As the census in tests/database/locking_reads_test.cpp names it.
    std::function<OrderKey(const SampleCellar&)> order;
    // Runs as the other station. None of the changes commits by itself: they stay pending while
    // the step tries to read.
    std::function<void(OrderKey)> change;
    std::function<int(OrderKey)> step;
    // Called before the case is rolled back, so it also sees what the step wrote and left
    // uncommitted.
    std::function<void(const SampleCellar&, OrderKey, int error)> expect;
};

int statusOf(OrderKey order)
{
    return from(TRABAJOS).where(ofOrder(TRABAJOS, order)).value(TRABAJOS.trabStat);
}

void setStatus(OrderKey order, int status)
{
    // Touches the header only. The lines keep their status, which lets a case tell a step that
    // went by the header from one that went by a line.
    update(TRABAJOS, {{TRABAJOS.trabStat, status}}, ofOrder(TRABAJOS, order));
}

/// A step that tells its recorded error through its last argument, as one that returns it.
template <typename Key>
std::function<int(OrderKey)> returningError(void (*step)(Key, int&))
{
    return [step](OrderKey order) {
        int error = 0;
        // Key is deduced from the step's signature, and decay strips a const reference, so steps
        // that take an OrderKey in either form get the whole key. Any other step gets the main
        // number alone, without the sub-number.
        if constexpr (std::is_same_v<std::decay_t<Key>, OrderKey>)
            step(order, error);
        else
            step(order.number, error);
        return error;
    };
}

// Both orders have a single line that takes 100 l from tank1 to tank3, so the wine in tank3 tells
// whether it was carried out.
class OrderLocks : public CellarTest {
protected:
    static OrderKey draft(const SampleCellar& cellar)
    {
        return draftOrder({racking(cellar.tank1, cellar.tank3, 100)});
    }
    static OrderKey programmed(const SampleCellar& cellar)
    {
        return programmedOrder({racking(cellar.tank1, cellar.tank3, 100)});
    }
};

} // namespace

// Each step that reads its order under a lock before it writes meets another station that holds the order
// with a change of its own: the step waits, and then goes by the order as that station left it. Those that
// remove, cancel or fulfil what the user saw do nothing once it has changed.
TEST_F(OrderLocks, EachStepThatLocksItsOrderActsOnWhatAnotherStationLeftThere)
{
    const LockedRead reads[] = {
        {"orders/programme_order.cpp lockOrder", draft,
         [](OrderKey order) { setStatus(order, OrderStatus::Programmed); },
         [](OrderKey order) {
             OrderDiagnostics diagnostics;
             // Programming can refuse by its return value or by filling the diagnostics. Either
             // gives a non-zero result here, and 0 is left to mean that the order was programmed.
             return programmeOrder(order, diagnostics) ? 1 : int(diagnostics.size());
         },
         [](const SampleCellar&, OrderKey, int error) { EXPECT_NE(error, 0) << "programmed twice"; }},
        {"orders/line_work.cpp lockOrder", draft,
         [](OrderKey order) { setStatus(order, OrderStatus::Programmed); },
         [](OrderKey order) { return addLine(order, "MOVLOT", {}); },
         [](const SampleCellar&, OrderKey order, int error) {
             EXPECT_EQ(error, ErrorCode::LineNotDraft);
             // The draft began with one line, so a count of 1 shows that none was added.
             EXPECT_EQ(from(TLINEAS).where(ofOrder(TLINEAS, order)).count(), 1);
         }},
        {"orders/return_to_draft.cpp lockOrder", programmed,
         [](OrderKey order) { setStatus(order, OrderStatus::Finished); }, returningError(ppasaborrador),
         [](const SampleCellar&, OrderKey order, int error) {
             EXPECT_EQ(error, ErrorCode::OrderNotActive);
             EXPECT_EQ(statusOf(order), OrderStatus::Finished);
         }},
        {"orders/fulfil_order.cpp lockOrder", programmed,
         [](OrderKey order) { setStatus(order, OrderStatus::Cancelled); },
         [](OrderKey order) { return fulfilOrder(order, now()); },
         [](const SampleCellar& cellar, OrderKey order, int error) {
             EXPECT_EQ(error, ErrorCode::ChangedElsewhere);
             // Drops whatever the refused fulfilment left open, so that the checks below read what
             // the other station committed.
             rollback();
             EXPECT_EQ(statusOf(order), OrderStatus::Cancelled);
             EXPECT_EQ(held(cellar.tank3), "");
         }},
        {"orders/sub_orders.cpp lockOrder", programmed,
         [](OrderKey order) { setStatus(order, OrderStatus::Cancelled); },
         [](OrderKey order) {
             // This step reports no error, so the case returns a fixed 0 and is judged by the
             // statuses alone. The other station cancelled only the header: a line still
             // programmed shows that the step read the header after the wait and left the line as
             // it was.
             pmarcaencurso({order, 1}, now());
             return 0;
         },
         [](const SampleCellar&, OrderKey order, int) {
             EXPECT_EQ(statusOf(order), OrderStatus::Cancelled);
             EXPECT_EQ(from(TLINEAS).where(ofLine(TLINEAS, {order, 1})).value(TLINEAS.trabLiStat),
                       OrderStatus::Programmed);
         }},
        {"orders/delete_order.cpp lockFamily", draft,
         [](OrderKey order) { setStatus(order, OrderStatus::Programmed); }, returningError(pborraorden),
         [](const SampleCellar&, OrderKey order, int error) {
             EXPECT_EQ(error, ErrorCode::ChangedElsewhere);
             EXPECT_EQ(statusOf(order), OrderStatus::Programmed);
         }},
        {"orders/cancel_order.cpp lockFamily", programmed,
         [](OrderKey order) { ASSERT_EQ(fulfilOrder(order, now()), 0); }, returningError(panularorden),
         [](const SampleCellar& cellar, OrderKey order, int error) {
             // A finished order could itself be cancelled, as the life cycle tests do. It is
             // refused here because it was only programmed when the user asked, and the 100 l
             // moved meanwhile must stay in tank3.
             EXPECT_EQ(error, ErrorCode::ChangedElsewhere);
             EXPECT_EQ(statusOf(order), OrderStatus::Finished);
             EXPECT_EQ(held(cellar.tank3), "MALBEC 100") << "the cancel undid the other station's fulfilment";
         }},
        {"orders/undo_order.cpp lockFamily", programmed,
         [](OrderKey order) {
             // Lines, objects and header all go, so after the wait the lock finds no row and the
             // step must report a missing order rather than go on.
             removeWhere(TLINEAS, ofOrder(TLINEAS, order));
             removeWhere(TOBJETOS, ofOrder(TOBJETOS, order));
             removeWhere(TRABAJOS, ofOrder(TRABAJOS, order));
         },
         returningError(pundoorden),
         [](const SampleCellar&, OrderKey, int error) { EXPECT_EQ(error, ErrorCode::OrderNotFound); }},
        {"orders/create_order.cpp lockFamily", draft,
         [](OrderKey order) {
             OrderKey sub;
             // ASSERT_EQ returns from the function it stands in, which compiles only because this
             // lambda returns nothing.
             ASSERT_EQ(createOrder({.parent = {order, 1}}, sub), 0);
         },
         [](OrderKey order) {
             OrderKey sub;
             // Both stations add a sub-order to the same family. The other takes sub-number 1 and
             // this one must wait to see it before taking 2; without the lock both would work out
             // 1.
             return createOrder({.parent = {order, 1}}, sub);
         },
         [this](const SampleCellar&, OrderKey order, int error) {
             EXPECT_EQ(error, 0);
             // createOrder leaves its work uncommitted, and committed would not show sub-order 2
             // without this.
             commit();
             EXPECT_EQ(committed({TRABAJOS.trabSNro}, TRABAJOS.trabNro == order.number),
                       (Rows{{0}, {1}, {2}}));
         }},
        // The steps on one line read it under a lock of its own: another station's change of the line alone
        // is waited for.
        {"orders/delete_line.cpp lockDraftLine", draft,
         [](OrderKey order) {
             // The header stays a draft, so a step that looked only there would delete the line.
             setLineStatus(ofLine(TLINEAS, {order, 1}), OrderStatus::Programmed);
         },
         [](OrderKey order) {
             int error = 0;
             pborralinea({order, 1}, error);
             return error;
         },
         [](const SampleCellar&, OrderKey order, int error) {
             EXPECT_EQ(error, ErrorCode::LineNotDraft);
             EXPECT_EQ(from(TLINEAS).where(ofOrder(TLINEAS, order)).count(), 1);
         }},
        {"orders/line_work.cpp lockDraftLine", draft,
         [](OrderKey order) {
             setLineStatus(ofLine(TLINEAS, {order, 1}), OrderStatus::Programmed);
         },
         [](OrderKey order) {
             return setLineWork({order, 1}, {});
         },
         [](const SampleCellar&, OrderKey order, int error) {
             EXPECT_EQ(error, ErrorCode::LineNotDraft);
             // The empty work would have replaced the amount, so the 100 l still there show that
             // nothing was written.
             EXPECT_EQ(from(TLINEAS).where(ofLine(TLINEAS, {order, 1})).value(TLINEAS.trabCant), 100);
         }},
        {"orders/fulfil_line.cpp lockPendingLine", programmed,
         [](OrderKey order) {
             // Marks the line as finished without moving any wine, so that wine in tank3 could
             // come only from the step fulfilling it again.
             setLineStatus(ofLine(TLINEAS, {order, 1}), OrderStatus::Finished);
         },
         [](OrderKey order) {
             int error = 0;
             pcumplelinea({order, 1}, now(), LineFulfilment::WithOrder, error);
             return error;
         },
         [](const SampleCellar& cellar, OrderKey, int error) {
             EXPECT_EQ(error, ErrorCode::LineNotPending);
             EXPECT_EQ(held(cellar.tank3), "") << "the line's wine was moved a second time";
         }},
        {"orders/advance_line.cpp lockPendingLine", programmed,
         [](OrderKey order) {
             setLineStatus(ofLine(TLINEAS, {order, 1}), OrderStatus::Finished);
         },
         [](OrderKey order) {
             int error = 0;
             pavancelinea({order, 1}, error);
             return error;
         },
         [](const SampleCellar&, OrderKey order, int error) {
             EXPECT_EQ(error, ErrorCode::LineNotPending);
             // Advancing from a stale read would have put the finished line back in progress.
             EXPECT_EQ(from(TLINEAS).where(ofLine(TLINEAS, {order, 1})).value(TLINEAS.trabLiStat),
                       OrderStatus::Finished);
         }},
    };
    for (const LockedRead& read : reads) {
        SCOPED_TRACE(read.read);
        // Each read has an order of its own on the sample cellar.
        const SampleCellar& cellar = *this;
        const OrderKey order = read.order(cellar);
        // Stays at -1 if the step throws, so a case that expects a particular code cannot pass by
        // accident.
        int error = -1;
        const int waits = whileAnotherStationHolds([&] { read.change(order); },
                                                   [&] {
                                                       // A database error, such as a deadlock, is recorded
                                                       // as a failure of this case, and the loop goes on to
                                                       // the next one.
                                                       try {
                                                           error = read.step(order);
                                                       } catch (const DatabaseError& failure) {
                                                           ADD_FAILURE() << failure.what();
                                                       }
                                                   });
        // Without this check a step that read with no lock could still give the right result by
        // lucky timing.
        EXPECT_GE(waits, 1) << "the step did not wait for the other station";
        read.expect(cellar, order, error);
        // Ends what the step left open, so that the next case does not begin inside this one's
        // transaction.
        rollback();
    }
}

// An action that waits for another station acts on what its user saw: after the wait it holds the order's
// rows against what they were as it began, and where that station changed them it does nothing and says so,
// whether or not the change would have stopped it. A lock let go with nothing changed stops nothing.
TEST_F(OrderLocks, AnActionThatWaitedDoesNothingWhereAnotherStationChangedWhatItActsOn)
{
    const SampleCellar& cellar = *this;
    const auto startedOfTwoLines = [](const SampleCellar& cellar) {
        const OrderKey order = programmedOrder(
            {racking(cellar.tank1, cellar.tank3, 100), racking(cellar.tank2, cellar.tank4, 50)});
        int error = 0;
        pcumplelinea({order, 1}, now(), LineFulfilment::Alone, error);
        // EXPECT rather than ASSERT, since the lambda returns a value and ASSERT could not leave
        // it.
        EXPECT_EQ(error, 0);
        return order;
    };
    const auto setAmount = [](OrderKey order, int line, int amount) {
        // Holding the order as well as the line makes an action wait even if it starts by locking
        // the header.
        lockOrder(order);
        update(TLINEAS, {{TLINEAS.trabCant, amount}}, ofLine(TLINEAS, {order, line}));
    };
    const struct {
        const char* what;
        std::function<OrderKey(const SampleCellar&)> order;
        std::function<void(OrderKey)> change;
        std::function<int(OrderKey)> step;
        int error;
        // The context expected with ChangedElsewhere. It names the table whose rows were found
        // different and is not compared for other results.
        QString said;
        // Called after the rollback, unlike in the test above, so it sees only what was committed
        // by either station.
        std::function<void(OrderKey)> expect;
    } actions[] = {
        {"a draft deleted after a line was added", draft,
         [](OrderKey order) { ASSERT_EQ(addLine(order, "MOVLOT", {}), 0); }, returningError(pborraorden),
         ErrorCode::ChangedElsewhere, "TRABAJOS fue modificada.",
         [this](OrderKey order) {
             EXPECT_EQ(committed({TLINEAS.TrabLin}, ofOrder(TLINEAS, order)), (Rows{{1}, {2}}));
         }},
        {"a draft's line deleted after its amount changed", draft,
         [&](OrderKey order) { setAmount(order, 1, 70); },
         [](OrderKey order) {
             int error = 0;
             pborralinea({order, 1}, error);
             return error;
         },
         ErrorCode::ChangedElsewhere, "TLINEAS fue modificada.",
         [this](OrderKey order) {
             EXPECT_EQ(committed({TLINEAS.trabCant}, ofOrder(TLINEAS, order)), (Rows{{70}}));
         }},
        {"an order fulfilled after a line's amount changed", programmed,
         [&](OrderKey order) { setAmount(order, 1, 300); },
         [](OrderKey order) { return fulfilOrder(order, now()); }, ErrorCode::ChangedElsewhere,
         "TLINEAS fue modificada.",
         [&](OrderKey order) {
             EXPECT_EQ(held(cellar.tank3), "") << "the other station's amount was moved unseen";
             EXPECT_EQ(statusOf(order), OrderStatus::Programmed);
         }},
        {"a started order cancelled after another line was fulfilled", startedOfTwoLines,
         [](OrderKey order) {
             int error = 0;
             lockOrder(order);
             // WithOrder leaves the header to the caller: both lines are now finished, yet the
             // order is still expected to be in progress.
             pcumplelinea({order, 2}, now(), LineFulfilment::WithOrder, error);
             ASSERT_EQ(error, 0);
         },
         returningError(panularorden), ErrorCode::ChangedElsewhere, "TLINEAS fue modificada.",
         [&](OrderKey order) {
             EXPECT_EQ(statusOf(order), OrderStatus::InProgress);
             EXPECT_EQ(held(cellar.tank4), "SYRAH 50") << "the cancel undid the line fulfilled meanwhile";
         }},
        {"a programmed order cancelled after a lock let go unchanged",
         programmed,
         [](OrderKey order) { lockOrder(order); },
         returningError(panularorden),
         0,
         {},
         [](OrderKey order) { EXPECT_EQ(statusOf(order), OrderStatus::Cancelled); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.what);
        const OrderKey order = action.order(cellar);
        int error = -1;
        const int waits =
            whileAnotherStationHolds([&] { action.change(order); }, [&] { error = action.step(order); });
        EXPECT_GE(waits, 1) << "the action did not wait for the other station";
        EXPECT_EQ(error, action.error);
        // Read before the rollback, while the current error is still the one the action left.
        if (error == ErrorCode::ChangedElsewhere) {
            EXPECT_EQ(xgetError()->context, action.said);
        }
        rollback();
        action.expect(order);
    }
}

} // namespace talmira
