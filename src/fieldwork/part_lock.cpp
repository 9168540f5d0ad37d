#include "database/query.h"
#include "database/tables/fieldwork.h"
#include "database/tables/orders.h"
#include "fieldwork/part.h"
#include "platform/station.h"
#include "runtime/session/session.h"

namespace talmira {

// The lock is a row of its own, committed as it is taken, rather than a lock of the database: it outlives the
// editor's transactions, shows who holds the part, and a station that dies leaves it for the user to break.

QString holderText(const PartHolder& holder)
{
    return QString("el puesto %1 desde el %2 %3")
        .arg(holder.station, holder.since.date().toString(u"dd/MM/yyyy"),
             holder.since.time().toString(u"hh:mm"));
}

std::optional<PartHolder> partHolder(int number)
{
    const auto row = find(BLOQPART, {number});
    if (!row)
        return std::nullopt;
    return PartHolder{(*row)[BLOQPART.BlqPuesto], (*row)[BLOQPART.BlqFecha]};
}

LockOutcome lockPart(int number)
{
    const auto header = from(TRABAJOS).where(TRABAJOS.trabNro == number && TRABAJOS.trabSNro == 0).first();
    if (!header)
        return {LockOutcome::NotADraft, OrderStatus::Cancelled};
    const int status = (*header)[TRABAJOS.trabStat];
    if (status != OrderStatus::Draft)
        return {LockOutcome::NotADraft, status};
    const bool taken = insertIfNew(BLOQPART, {{BLOQPART.trabNro, number},
                                              {BLOQPART.BlqPuesto, machineName()},
                                              {BLOQPART.BlqUsua, currentUser()},
                                              {BLOQPART.BlqFecha, now()}});
    commit();
    if (taken)
        return {LockOutcome::Granted, status};
    const auto holder = partHolder(number);
    if (!holder || holder->station == machineName())
        return {LockOutcome::Granted, status}; // Left behind by this station, or freed meanwhile.
    return {LockOutcome::Held, status, *holder};
}

void breakPartLock(int number)
{
    removeWhere(BLOQPART, BLOQPART.trabNro == number);
    insert(BLOQPART, {{BLOQPART.trabNro, number},
                      {BLOQPART.BlqPuesto, machineName()},
                      {BLOQPART.BlqUsua, currentUser()},
                      {BLOQPART.BlqFecha, now()}});
    commit();
}

void unlockPart(int number)
{
    removeWhere(BLOQPART, BLOQPART.trabNro == number && BLOQPART.BlqPuesto == machineName());
    commit();
}

} // namespace talmira
