#pragma once

#include "forms/transaction.h"

namespace talmira {

/// A table of the tests alone; see `DatabaseTest::useTables`.
namespace test_tables {

struct Tallies : Table {
    Tallies() : Table("PRUEBA_TALLIES") {}
    Column<qint64> number = key("tallyNumber", digits(10));
    Column<int> count = column("tallyCount", digits(6));
};
inline const Tallies TALLIES;

} // namespace test_tables

using namespace test_tables;

/// An editor that closes when it has saved.
inline void editTally(
    int number, const Hook& afterWrite = [] {})
{
    Transaction form({.name = "TTally", .title = "Cuentas"}, TALLIES);
    form.onConflict(AfterConflict::keepTypedReadAgain());
    form.key("Número", TALLIES.number);
    form.field("Cuenta", TALLIES.count);
    form.forOneRecord();
    form.afterWrite(afterWrite);
    form.run(number);
}

} // namespace talmira
