#pragma once

// Made-up tables on which the shapes are tested.

#include "support/screen_fixture.h"

namespace talmira {

/// Tables of the tests alone: their own namespace keeps a screen's table of the same name from sharing their
/// definition, and their stored names, which the program's cannot take, from meeting its table.
namespace test_tables {

struct Corks : Table {
    Corks() : Table("PRUEBA_CORCHOS") {}
    Column<int> CorcNro = key("CorcNro", digits(3));
    Column<QString> CorcNom = column("CorcNom", chars(30));
    Column<Decimal> CorcDiam = column("CorcDiam", digits(4, 1));
    Column<QDate> CorcAlta = column("CorcAlta", date());
    Column<QString> CorcBaja = column("CorcBaja", chars(1));
    Column<QString> CorcObs = column("CorcObs", chars(20));
    Column<int> CorcProx = column("CorcProx", digits(1));
    Column<DateTime> CorcRevi = column("CorcRevi", dateTime()); ///< When it was last looked at.
};
inline const Corks CORCHOS;

struct Bottles : Table {
    Bottles() : Table("PRUEBA_BOTELLAS") {}
    Column<int> CorcNro = key("CorcNro", digits(3));
    Column<int> BoteLin = key("BoteLin", digits(1));
    Column<QString> BoteNom = column("BoteNom", chars(20));
    Column<int> BoteAlt = column("BoteAlt", digits(3)); ///< Another cork that fits.
};
inline const Bottles BOTELLAS;

} // namespace test_tables

using namespace test_tables;

class CorksTest : public ScreenTest {
protected:
    CorksTest()
    {
        useTables({&CORCHOS, &BOTELLAS});
        given({CORCHOS.CorcNro, CORCHOS.CorcNom}, {{1, "NATURAL"}, {3, "ÑANDÚ"}, {7, "AGLOMERADO"}});
    }

    Rows corks() { return committed({CORCHOS.CorcNro, CORCHOS.CorcNom}); }

    void renameAtOtherStation(int number, const QString& name)
    {
        atOtherStation([&] {
            update(CORCHOS, {{CORCHOS.CorcNom, name}}, CORCHOS.CorcNro == number);
            commit();
        });
    }
};

} // namespace talmira
