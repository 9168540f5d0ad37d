#include "admin/programs.h"
#include "database/query.h"
#include "database/tables/security.h"
#include "platform/station.h"

namespace talmira {

void paudit(int user, const QString& text)
{
    const auto storeAt = [&](DateTime moment) {
        return insertIfNew(AUDITO, {{AUDITO.AudiFecha, moment.date()},
                                    {AUDITO.AudiHora, moment.time().toString("HH:mm")},
                                    {AUDITO.UsuaCod, user},
                                    {AUDITO.LogiWkSt, machineName()},
                                    {AUDITO.AudiTexto, text}});
    };
    // A minute holds one line, whoever writes it.
    DateTime moment = now();
    while (!storeAt(moment))
        moment = moment.addSeconds(60);
    commit();
}

} // namespace talmira
