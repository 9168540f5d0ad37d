#pragma once

// When a work order, or one of its lines, may change.
//
// An order is created a draft. Programming takes a draft and its draft lines to programmed. Advancing or
// fulfilling a line puts it in progress or finishes it, and puts a programmed order in progress; fulfilling
// the order finishes it. A pending order none of whose lines has started may go back to draft. Cancelling
// first undoes an order that has started, back to programmed. Only a draft is deleted.

#include "database/expression.h"

#include <array>
#include <concepts>

namespace talmira {

/// As trabStat and trabLiStat store them.
struct OrderStatus {
    enum : int { Cancelled = -2, Draft = -1, Programmed = 0, InProgress = 1, Finished = 2 };
};
inline constexpr std::array<int, 5> orderStatuses = {OrderStatus::Cancelled, OrderStatus::Draft,
                                                     OrderStatus::Programmed, OrderStatus::InProgress,
                                                     OrderStatus::Finished};
/// "Anulada" to "Terminada"; blank for any other number.
QString orderStatusName(int status);

/// A status as read, or a status column. Each question below answers for the first, and of the second makes
/// the condition that holds for the rows for which it would answer yes, so that a list and a check never
/// differ.
template <typename Status>
concept StatusOrColumn = std::same_as<Status, int> || std::derived_from<Status, Expression<int>>;

/// The question whether a status is one state.
struct IsStatus {
    int state;

    template <StatusOrColumn Status>
    auto operator()(const Status& status) const
    {
        return status == state;
    }
};

inline constexpr IsStatus isCancelled{OrderStatus::Cancelled};
/// Only a draft is programmed, deleted, or given lines, and only a draft line of a draft has its work
/// changed.
inline constexpr IsStatus isDraft{OrderStatus::Draft};
/// A programmed order starts with its first line; one made of corrections may be programmed again.
inline constexpr IsStatus isProgrammed{OrderStatus::Programmed};
inline constexpr IsStatus isInProgress{OrderStatus::InProgress};
/// A finished order keeps only its notes open to change.
inline constexpr IsStatus isFinished{OrderStatus::Finished};

/// Draft or programmed: the order dialog may still modify or programme it.
template <StatusOrColumn Status>
auto isUnstarted(const Status& status)
{
    return isDraft(status) || isProgrammed(status);
}

/// Programmed or in progress. Such an order may be advanced, fulfilled, or taken back to draft; such a line
/// is still to be done.
template <StatusOrColumn Status>
auto isPending(const Status& status)
{
    return isProgrammed(status) || isInProgress(status);
}

/// In progress or finished. Cancelling such an order undoes it first, and such a line keeps its order from
/// going back to draft.
template <StatusOrColumn Status>
auto hasStarted(const Status& status)
{
    return status > OrderStatus::Programmed;
}

/// Programmed, in progress or finished: its lines no longer change, and a draft is not deleted with such a
/// sub-order. A cancelled order is not past draft.
template <StatusOrColumn Status>
auto isPastDraft(const Status& status)
{
    return status > OrderStatus::Draft;
}

} // namespace talmira
