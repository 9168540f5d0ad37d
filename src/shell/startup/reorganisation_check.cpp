/*
 * Compares the reorganisations recorded in the database with those this program needs. The main
 * window calls pvur when it is shown and closes itself if problems comes back above zero.
 */
#include "database/query.h"
#include "database/tables/security.h"
#include "forms/messages.h"
#include "runtime/session/session.h"
#include "shell/programs.h"

namespace talmira {

namespace {

struct Reorganisation {
    QDate day;
    QString time;
};

/// Those that this version of the program needs, oldest first.
const std::vector<Reorganisation> needed = {};

} // namespace

void pvur(int& problems)
{
    problems = 0;
    const Query records = from(REORGDB).where(REORGDB.ExeType == "QARDO").orderBy({REORGDB.ExeFDate});
    // Cancelling adds a problem as it answers: from 0, ++problems gives 1, which is true, so the
    // caller returns with a count that fails the check.
    const auto cancelled = [&] {
        return cancelRequested() && ++problems;
    }; // an unfinished check does not pass

    for (const auto& [day, time] : needed) {
        for (const Row& record :
             Query(records).where(REORGDB.ExeFDate == day && REORGDB.ExeFTime == time).all()) {
            if (record[REORGDB.reorgDone] != 1) {
                warn("Está pendiente la Reorganización de Fecha " + date().format(day));
                ++problems;
            }
            if (cancelled())
                return;
        }
    }
    if (problems > 0)
        return;

    // While needed is empty, latest is an invalid date and the condition is empty, so all the
    // QARDO records are looked at.
    const QDate latest = needed.empty() ? QDate() : needed.back().day;
    for (const Row& record :
         Query(records).where(latest.isValid() ? REORGDB.ExeFDate > latest : Condition()).all()) {
        if (record[REORGDB.reorgDone] == 1) {
            warn("Este ejecutable está desactualizado con respecto a la Reorganización de Fecha "
                 + date().format(record[REORGDB.ExeFDate]));
            problems = 1;
        }
        if (problems > 0 || cancelled())
            return;
    }
    setLocals("reorgBD", date().format(latest));
}

} // namespace talmira
