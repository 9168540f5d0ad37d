#pragma once

// The steps that only the order procedures themselves take.

#include "orders/programs.h"

namespace talmira {

/// Reverses the moves of an order and all its sub-orders, and takes what had started back to programmed. No
/// commit; a failure changes nothing.
void pundoorden(int order, int& error);
/// Releases the order's reservations. Despite its name the order stays. No commit.
void pborrarorden(OrderKey order);
/// Puts the line from which a sub-order hangs, and its order, in progress. Commits.
void pmarcaencurso(LineKey parent, DateTime moment);
/// `pmarcaencurso` for the parent of an order, if it has one.
void markParentInProgress(OrderKey order, DateTime moment);

} // namespace talmira
