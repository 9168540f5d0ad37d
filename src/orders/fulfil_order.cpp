/*
 * Fulfils a whole order: its pending lines are fulfilled, advanced, ignored or treated as an
 * obstacle, as PendingLines says, and then the header is finished and the closing work done. One
 * Fulfilment object carries the state of a run and does not commit. fulfilOrder runs it for
 * callers with a transaction of their own, fulfilOrderAndCommit commits it and then updates the
 * parent order, and pcumpleorden first asks the user for the moment.
 */
#include "forms/messages.h"
#include "orders/order_prompts.h"
#include "orders/order_records.h"
#include "orders/order_steps.h"
#include "orders/standins/closing_steps.h"

#include <QScopeGuard>

namespace talmira {

namespace {

const DaxProgram self("PcumpleOrden", "Cumple una orden de trabajo");

/// One fulfilment of an order. It leaves the transaction open.
class Fulfilment {
public:
    Fulfilment(OrderKey order, DateTime moment, PendingLines lines)
        : m_order(order), m_moment(moment), m_lines(lines)
    {
    }

    int run()
    {
        // What is moved is what the lines said when the user chose to fulfil them.
        std::optional<Row> header;
        if (const int changed = lockAsSeen(
                orderAsSeen(m_order), [&] { header = lockOrder(m_order); }, self))
            return changed;
        // The header checked is the one read under the lock. The code below dereferences it, so it
        // relies on this check to stop an order that was not found.
        if (const int error = checkActive(header, m_order, self))
            return error;
        if (m_lines == PendingLines::Ignore)
            m_finishes = true;
        else if (const int error = handleLines())
            return error;

        if (m_finishes) {
            markStarted(*header, m_moment);
            markFinished(m_order, m_moment);
        }
        close();
        return 0;
    }

    bool finishedTheOrder() const { return m_finishes; }
    /// A failed post-processing is reported, but the order stays fulfilled.
    int closingError() const { return m_closingError; }

private:
    enum class Closing { None, PostProcessing, Costing };

    int handleLines()
    {
        for (const Row& line : linesOf(m_order).where(isPending(TLINEAS.trabLiStat)).all()) {
            if (const int error = handle({m_order, line[TLINEAS.TrabLin]}))
                return error;
            m_finishes = true;
            // The last racking or correction handled decides the closing work. A "C" line followed
            // by an "M" line ends with Costing, the reverse with PostProcessing, and a final
            // ENVASA racking with None; other types leave the choice as it is.
            if (line[OPERA.OperTipo] == "M")
                m_closing = line[TLINEAS.trabOper] == "ENVASA" ? Closing::None : Closing::Costing;
            else if (line[OPERA.OperTipo] == "C")
                m_closing = Closing::PostProcessing;
            // An interruption is returned as an error, so the lines already handled are undone
            // too.
            if (cancelRequested())
                return recordError(ErrorCode::OrderInterrupted, self, orderContext(m_order));
        }
        return 0;
    }

    int handle(LineKey line) const
    {
        int error = 0;
        if (m_lines == PendingLines::Fulfil)
            pcumplelinea(line, m_moment, LineFulfilment::WithOrder, error);
        else if (m_lines == PendingLines::Advance)
            pavancelinea(line, error);
        else
            error = recordError(ErrorCode::OrderHasPendingLines, self);
        return error;
    }

    void close()
    {
        if (m_closing == Closing::PostProcessing)
            ppostot(m_order.number, m_moment, m_closingError);
        // Costing takes in all the lines of the order, including those that were finished before
        // this run.
        if (m_closing == Closing::Costing) {
            qint64 costRecord = 0;
            for (const int line : linesOf(m_order).values(TLINEAS.TrabLin))
                pcrearcostetrab({m_order, line}, m_moment, costRecord);
        }
        pborrarorden(m_order);
    }

    OrderKey m_order;
    DateTime m_moment;
    PendingLines m_lines;
    bool m_finishes = false;
    Closing m_closing = Closing::None;
    int m_closingError = 0;
};

} // namespace

int fulfilOrder(OrderKey order, DateTime moment)
{
    if (const int error = checkNotFuture(moment, order, self))
        return error;
    return allOrNothing([&] { return Fulfilment(order, moment, PendingLines::Fulfil).run(); });
}

void fulfilOrderAndCommit(OrderKey order, DateTime moment, PendingLines lines, int& error)
{
    error = checkNotFuture(moment, order, self);
    if (error)
        return;
    showStatus("Cumpliendo orden de trabajo...");
    const auto clearStatus = qScopeGuard([] { showStatus({}); });

    // Declared outside the lambda because finishedTheOrder() and closingError() are read after the
    // commit.
    Fulfilment fulfilment(order, moment, lines);
    error = commitOrRollBack([&] { return fulfilment.run(); });
    if (error)
        return;
    if (fulfilment.finishedTheOrder())
        markParentInProgress(order, moment);
    error = fulfilment.closingError();
}

void pcumpleorden(OrderKey order, DateTime proposed, PendingLines lines, int& error)
{
    const auto moment = askFulfilmentMoment(proposed);
    // This value stands if the user gives no moment; otherwise fulfilOrderAndCommit overwrites it.
    error = leftByUser;
    if (moment)
        fulfilOrderAndCommit(order, *moment, lines, error);
}

} // namespace talmira
