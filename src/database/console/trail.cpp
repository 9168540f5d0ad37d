#include "database/console/trail.h"

#include "database/console/login_dialect.h"
#include "database/console/trail_dialect.h"
#include "database/query.h"
#include "database/tables/security.h"

namespace talmira {

void addAuditLine(int user, const QString& station, const QString& text)
{
    // On a server whose administrator holds the trail, a line goes in through the call that the server's
    // administrator gave the program's login alone, which takes the line's minute from the server's clock.
    const QString call = database().dialect().trail().auditLine();
    bool called = !call.isEmpty();
    const QString from = fitted(station, 10);
    const QString words = fitted(text, 40);
    const auto storeAt = [&](DateTime moment) {
        if (called) {
            const Result result = database().send(
                {.text = call, .parameters = {user, from, words}, .effect = Statement::Effect::Writes});
            if (result.succeeded())
                return true;
            if (!database().dialect().trail().missingCall(result.sqlState))
                throw DatabaseError(result);
            called = false; // a trail that its administrator has not taken over: the login adds lines itself
        }
        return insertIfNew(AUDITO, {{AUDITO.AudiFecha, moment.date()},
                                    {AUDITO.AudiHora, moment.time().toString("HH:mm")},
                                    {AUDITO.UsuaCod, user},
                                    {AUDITO.LogiWkSt, from},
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
}

QString ownedKeptTables(Connection& connection, const std::vector<const Table*>& tables)
{
    const Dialect& dialect = connection.dialect();
    if (dialect.logins().ownsTable().isEmpty())
        return {};
    QStringList owned;
    for (const Table* table : tables) {
        if (!table->keepsRows())
            continue;
        try {
            const Result answer = connection.execute({.text = dialect.logins().ownsTable(),
                                                      .parameters = {dialect.keptTable(table->name())},
                                                      .effect = Statement::Effect::Reads,
                                                      .columns = {digits(1)}});
            if (!answer.rows.empty() && answer.rows.front().front() == 1)
                owned << table->name();
        } catch (const DatabaseError&) {
            // Nothing can be told.
        }
        connection.rollback();
    }
    if (owned.isEmpty())
        return {};
    return QString(
               "La tabla %1 del registro de auditoría es del usuario %2 del programa: el texto del "
               "administrador en la consola SQL puede cambiar, quitar o añadir sus líneas. Un administrador "
               "del servidor debe ejecutar otra vez scripts/postgresql-administrator.sql, como indica el "
               "manual.")
        .arg(owned.join(", "), connection.settings().user);
}

} // namespace talmira
