/*
 * Pairs each program's name with its function; only functions without arguments are listed, so
 * pickers and queries are not.
 */
#include "stock/programs.h"

namespace talmira {

Programs stockPrograms()
{
    return {{"trazres", trazres},   {"wstock", wstock},  {"pmprodobj", pmprodobj}, {"wexpdbo", wexpdbo},
            {"wexppbo", wexppbo},   {"wexp", wexp},      {"wexpbo", wexpbo},       {"wesbodep", wesbodep},
            {"wesbopie", wesbopie}, {"wexubbo", wexubbo}};
}

} // namespace talmira
