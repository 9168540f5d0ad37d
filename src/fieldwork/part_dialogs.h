#pragma once

// The small dialogs of the part editor. Each gives true when the user answered, and leaves its arguments
// alone otherwise.

#include "cellar/programs.h"
#include "fieldwork/part_edit.h"

namespace talmira {

/// One quantity, from 0 on, in one of the units of its use. The answer starts as the proposal.
bool waskcantidad(const QString& prompt, AskedQuantity kind, Quantity& answer);
/// The hours of each person on each task; an hour not yet entered reads 0.
bool waskpershoras(const std::vector<PartPerson>& people, const std::vector<PartTask>& tasks,
                   std::vector<HoursWorked>& hours);
/// The description, date and notes of a part; its type stays as it is.
bool waskdatostrab(FieldPart& part);

} // namespace talmira
