#pragma once

#include "forms/transaction.h"

namespace talmira {

struct Tallies : Table {
    Tallies() : Table("TALLIES") {}
    Column<qint64> number = key("tallyNumber", digits(10));
    Column<int> count = column("tallyCount", digits(6));
};
inline const Tallies TALLIES;

/// An editor that closes when it has saved.
inline void editTally(
    int number, const Hook& afterWrite = [] {})
{
    Transaction form({.name = "TTally", .title = "Cuentas"}, TALLIES);
    form.onConflict(AfterConflict::always(AfterConflict::TryAgain));
    form.key("Número", TALLIES.number);
    form.field("Cuenta", TALLIES.count);
    form.forOneRecord();
    form.afterWrite(afterWrite);
    form.run(number);
}

} // namespace talmira
