#pragma once

// What the order procedures share.

#include "database/query.h"
#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "orders/programs.h"
#include "runtime/errors/errors.h"
#include "runtime/sql/rows_as_seen.h"

namespace talmira {

/// The rows of an order, or of a line, in any table that carries their key.
template <typename T>
Condition ofOrder(const T& table, OrderKey order)
{
    return table.trabNro == order.number && table.trabSNro == order.sub;
}

template <typename T>
Condition ofLine(const T& table, LineKey line)
{
    return ofOrder(table, line.order) && table.TrabLin == line.line;
}

std::optional<Row> findOrder(OrderKey order);
/// A header is locked before its lines, and both before the cellar's books.
std::optional<Row> lockOrder(OrderKey order);
std::optional<Row> lockLine(LineKey line);
/// The headers of an order and of all its sub-orders, locked in order.
std::vector<Row> lockFamily(int order);
/// An order's lines, by number, each with its row of OPERA.
Query linesOf(OrderKey order);
/// The work of a line whose row of TLINEAS is in hand: only its objects are read.
LineWork lineWork(LineKey line, const Row& row);

// What an action on an order depends on: read before the action locks, and held against what it finds once it
// has waited for another station. The header's lock guards its lines and their objects, for every screen that
// changes a line holds its order.

/// An order's header, lines and their objects.
RowsAsSeen orderAsSeen(OrderKey order);
/// The same of an order and all its sub-orders.
RowsAsSeen familyAsSeen(int order);
RowsAsSeen lineAsSeen(LineKey line);

/// "57", or "57/2" for a sub-order.
QString shownNumber(const Row& header);
/// "57/2 (campaña 2024)"
QString designation(const Row& header);
/// "Orden = 812/0", the context of an error.
QString orderContext(OrderKey order);
QString lineContext(LineKey line);
/// What the list of stock movements calls an order.
QString stockReference(const Row& header);

// These record the error that they return.

/// The order exists, and is programmed or in progress.
int checkActive(const std::optional<Row>& header, OrderKey order, const DaxProgram& program);
int checkNotFuture(DateTime moment, OrderKey order, const DaxProgram& program);
/// Locks a pending line of an active order.
int lockPendingLine(LineKey line, const DaxProgram& program);
int lockDraftLine(LineKey line, const DaxProgram& program);
/// Runs `lock` and records, as ChangedElsewhere, what another station changed of `seen` meanwhile.
int lockAsSeen(const RowsAsSeen& seen, const std::function<void()>& lock, const DaxProgram& program);

/// Takes a programmed order to in progress; its real start is `moment` unless it has an earlier one.
void markStarted(const Row& header, DateTime moment);
void markFinished(OrderKey order, DateTime moment);
void setLineStatus(const Condition& lines, int status);

} // namespace talmira
