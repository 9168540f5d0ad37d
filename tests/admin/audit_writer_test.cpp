#include "admin/programs.h"
#include "database/tables/security.h"
#include "platform/station.h"
#include "support/database_fixture.h"

namespace talmira {
namespace {

using AuditWriter = DatabaseTest;

TEST_F(AuditWriter, ALineWhoseMinuteIsTakenMovesOnAndCommitsWhatWasPending)
{
    setClock(DateTime(QDate(2024, 3, 15), QTime(23, 59, 59)));
    paudit(3, "Salida");
    insert(USUARI, {{USUARI.UsuaCod, 4}});
    paudit(4, QString(45, u'ñ'));

    const QString station = machineName().left(10);
    EXPECT_EQ(committed(AUDITO.columns()),
              (Rows{{QDate(2024, 3, 15), "23:59", 3, station, "Salida"},
                    {QDate(2024, 3, 16), "00:00", 4, station, QString(40, u'ñ')}}));
    EXPECT_EQ(committed({USUARI.UsuaCod}), Rows{{4}});
}

} // namespace
} // namespace talmira
