#include "database/connection.h"
#include "database/query.h"
#include "database/tables/samples.h"
#include "forms/messages.h"
#include "samples/programs.h"

namespace talmira {

void pborrama(int sample)
{
    // The terraces of an older sample are known by AnaNro alone; those of the current samples carry 0 there,
    // so 0 names none of them.
    if (sample != 0 && findForUpdate(MUESUVA, {sample})) {
        removeWhere(MUESMAD, MUESMAD.AnaNro == sample);
        removeWhere(MUESUVA, MUESUVA.AnaNro == sample);
        // The removal stands whatever the answer: there is nothing left to stop.
        cancelRequested();
    }
    commit();
}

} // namespace talmira
