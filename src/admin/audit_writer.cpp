#include "admin/programs.h"
#include "database/connection.h"
#include "database/console/trail_dialect.h"
#include "database/query.h"
#include "database/tables/security.h"
#include "platform/station.h"

namespace talmira {

void paudit(int user, const QString& text)
{
    // On a server whose administrator holds the trail, a line goes in through the call that the server's
    // administrator gave the program's login, which takes the line's minute from the server's clock and
    // refuses the console's session.
    const QString call = database().dialect().trail().auditLine();
    bool called = !call.isEmpty();
    const QString station = fitted(machineName(), 10);
    const QString words = fitted(text, 40);
    const auto storeAt = [&](DateTime moment) {
        if (called) {
            const Result result = database().send(
                {.text = call, .parameters = {user, station, words}, .effect = Statement::Effect::Writes});
            if (result.succeeded())
                return true;
            if (!database().dialect().trail().missingCall(result.sqlState))
                throw DatabaseError(result);
            called = false; // a trail that its administrator has not taken over: the login adds lines itself
        }
        return insertIfNew(AUDITO, {{AUDITO.AudiFecha, moment.date()},
                                    {AUDITO.AudiHora, moment.time().toString("HH:mm")},
                                    {AUDITO.UsuaCod, user},
                                    {AUDITO.LogiWkSt, station},
                                    {AUDITO.AudiTexto, words}});
    };
    // A minute holds one line, whoever writes it. A day of minutes all taken is no trail that grows, but an
    // index or a rule that refuses the line wherever it goes.
    constexpr int minutesOfADay = 24 * 60;
    const DateTime first = now();
    DateTime moment = first;
    for (int tried = 0; !storeAt(moment); ++tried) {
        if (tried == minutesOfADay)
            throw DatabaseError(
                QString("No se pudo escribir la línea de auditoría \"%1\": la tabla AUDITO la "
                        "rechazó como repetida en cada minuto de un día desde el %2. Algo en "
                        "la base de datos, un índice o una regla, impide toda línea así; el "
                        "administrador debe quitarlo.")
                    .arg(text.left(40),
                         first.date().toString("dd/MM/yyyy") + " a las " + first.time().toString("HH:mm")));
        moment = moment.addSeconds(60);
    }
    commit();
}

} // namespace talmira
