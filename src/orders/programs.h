#pragma once

// Work orders. A procedure's `error` is 0, or the code of the current error that it has recorded; so is the
// result of the plain functions that return an int.

#include "cellar/programs.h"
#include "forms/program.h"
#include "orders/order_states.h"
#include "runtime/errors/current_error.h"

namespace talmira {

struct OrderKey {
    int number = 0;
    int sub = 0;
    bool operator==(const OrderKey&) const = default;
};

struct LineKey {
    OrderKey order;
    int line = 0; ///< 0 the order as a whole.
    bool operator==(const LineKey&) const = default;
};

enum class OrderClass : char { Winery = 'B', Field = 'C' };
enum class OrderType : char { Order = 'O', Part = 'P' };

// Creating and editing.

struct NewOrder {
    int urgency = 9; ///< 0 urgent.
    QString description;
    DateTime plannedStart;
    DateTime plannedEnd;
    LineKey parent; ///< Makes it a sub-order.
    OrderClass orderClass = OrderClass::Winery;
    OrderType type = OrderType::Order;
    int winery = 0;
    QString notes;
};
/// Stores a draft and commits. After a failure the order number is 0.
void pcrearorden(const NewOrder& order, OrderKey& created);
/// `pcrearorden` without the commit.
int createOrder(const NewOrder& order, OrderKey& created);
/// Creates the draft "NUEVO TRABAJO".
void pcreartrabvacio(OrderClass orderClass, OrderType type, LineKey parent, OrderKey& created);

/// What a line works on. A transfer's origin is the vessel; a correction has only a destination.
struct LineWork {
    qint64 origin = 0;
    qint64 lot = 0; ///< 0 whatever the origin holds.
    qint64 destination = 0;
    Quantity quantity;
    QString notes;
    bool needsAttention = false;
};
LineWork lineWork(LineKey line);
/// Only for a draft line. No commit.
int setLineWork(LineKey line, const LineWork& work);
/// Appends a line to a draft and raises its last line number. No commit.
int addLine(OrderKey order, const QString& operation, const LineWork& work);
/// Deletes a draft line to which nothing but its objects refers. No commit.
void pborralinea(LineKey line, int& error);
/// Deletes a line's origins and destinations. No commit.
void pborratobjetos(LineKey line);
/// Stamps who changed the order last. No commit.
void psetmodius(OrderKey order, int user);

/// "Orden de trabajo": one order's header and lines.
void torden(OrderKey order);
/// Asks for a draft line's places and quantity, and commits them. Leaving the dialog is no error.
void puporlin(LineKey line, int& error);
// The dialogs of a racking, a transfer and a correction. No commit.
void puporm(LineKey line, const QString& operation);
void puport(LineKey line, const QString& operation);
void puporc(LineKey line, const QString& operation);
/// An order's tasks. Each is committed as it is stored.
void ttfaenas(OrderKey order);

// Programming.

enum class CheckMode { Normal, Relaxed };
struct OrderDiagnostic {
    LineKey where;
    std::shared_ptr<const DaxError> error;
};
using OrderDiagnostics = std::vector<OrderDiagnostic>;

/// Takes a draft and its lines to programmed, and commits or rolls back. The diagnostics become this run's.
void pprogramar(OrderKey order, CheckMode mode, OrderDiagnostics& diagnostics, int& error);
/// `pprogramar` inside the caller's transaction, which a failure leaves as it was.
int programmeOrder(OrderKey order, OrderDiagnostics& diagnostics);

// Fulfilling.

/// What fulfilling an order does with its pending lines.
enum class PendingLines : char { Fulfil = 'T', Advance = 'R', Ignore = 'F', Refuse = 'E' };
/// Fulfils an order at a moment that the user has confirmed, all or nothing, and commits or rolls back.
void fulfilOrderAndCommit(OrderKey order, DateTime moment, PendingLines lines, int& error);
/// Fulfils a main order and its lines inside the caller's transaction, which a failure leaves as it was.
int fulfilOrder(OrderKey order, DateTime moment);

enum class LineFulfilment : char {
    WithOrder = 'N', ///< The caller keeps the header and the transaction.
    Alone = 'M'      ///< Brings the header up to date, and commits or rolls back.
};
/// Finishes a pending line and moves its wine or vessel.
void pcumplelinea(LineKey line, DateTime moment, LineFulfilment how, int& error);
/// Puts a pending line in progress. No commit.
void pavancelinea(LineKey line, int& error);
/// Advances every pending line; an order that does not exist is left alone, with no error. No commit.
void pavanceorden(OrderKey order, int& error);

// Going back. Each of these procedures commits or rolls back.

/// Cancels an order or a field part, undoing it first if it has started, and audits it.
void panularorden(OrderKey order, int& error);
/// Returns to draft an order none of whose lines has started.
void ppasaborrador(OrderKey order, int& error);
/// Deletes a draft with its sub-orders.
void pborraorden(OrderKey order, int& error);

enum class Undoable { NoLotRecord = -1, LaterActions = 0, Yes = 1 };
/// Tells whether an order's moves can still be undone. It changes nothing.
void pislast(int order, Undoable& answer);

// Looking.

struct SubOrder {
    OrderKey key;
    int status = 0;
};
/// All the descendants of an order, parents first.
void penumorden(OrderKey order, std::vector<SubOrder>& subOrders);
void pgettrabdes(OrderKey order, QString& description);
/// Shows how many lots an order has reserved.
void pdebugorden(OrderKey order);

// The console, and the screens and procedures behind it.

Programs orderPrograms();

/// What the orders' screens open in the areas above this one, which the shell hands them at start-up: a
/// sample that the progress of an order shows.
struct OrderLinks {
    std::function<void(qint64 sample)> viewSample = [](qint64) { notInstalled("wvermuestra"); };
};
OrderLinks& orderLinks();

/// "Consola de Ordenes de Trabajo": the winery orders of one status, and all that can be done to them.
void wordenes();

/// "Ver Orden de Trabajo". The lot is the one chosen among the order's consumptions, or 0.
void wverorden(OrderKey order, qint64& lot);

struct SampleOrder {
    qint64 sample = 0;
    int order = 0;
};
/// "Avances de orden de trabajo": programmes and fulfils what the user marks in a tree. It shows the order
/// or, if any are given, those that publishing samples has created.
void wavanceorden(OrderKey order, OrderDiagnostics& diagnostics,
                  const std::vector<SampleOrder>& published = {});

/// The `error` of a procedure whose dialog the user has left. No error is recorded for it.
inline constexpr int leftByUser = 1;

enum class OrderTask { Modify = -1, Programme = 0, Fulfil = 2 };
/// Shows an order and lets the user modify, programme or fulfil it. It reports its own failures, and ends
/// with 0 or `leftByUser`.
void wvelbruno3(int order, OrderTask task, int& error);

enum class SubOrders { Too, LeftAlone };
/// Programmes an order; one that ends in a bottling or a correction goes through `wvelbruno3`.
void pprogorden(OrderKey order, SubOrders subOrders, CheckMode mode, OrderDiagnostics& diagnostics,
                int& error);
/// Asks when the order was fulfilled, and goes on as `fulfilOrderAndCommit`.
void pcumpleorden(OrderKey order, DateTime proposed, PendingLines lines, int& error);

enum class EmptyAnswer { Refused, Accepted };
/// Asks for a date and time, to the minute. After `leftByUser` the answer is as it was.
void waskfechahora(const QString& question, EmptyAnswer empty, DateTime proposed, DateTime& answer,
                   int& error);

struct Destination;
/// Prints an order's sheet; nothing when the destination has no output.
void rpliego4(OrderKey order, const Destination& destination);

// Not installed.
void wtrabcons(OrderKey order, qint64& lot);

} // namespace talmira
