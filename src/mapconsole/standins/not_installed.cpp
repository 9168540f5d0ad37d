/*
 * Stands in for programs that the console's commands call, so that those commands still link and
 * run. Each function ignores its arguments and hands `__func__`, its own name, to `notInstalled`,
 * so a function has to keep the name that is to be reported. Only the last one has results to give
 * back, and it reports an error as well.
 */
#include "mapconsole/standins/not_installed.h"

#include "forms/program.h"
#include "runtime/errors/errors.h"

namespace talmira {

// clang-format off
void pexplorarobjeto(qint64, QChar) { notInstalled(__func__); }
void wsetposicion(qint64) { notInstalled(__func__); }
void wpxdepdep(qint64, const std::vector<qint64>&) { notInstalled(__func__); }
void wvelbrunvendimia(const std::vector<MapKey>&) { notInstalled(__func__); }
void wvelbruncostesbod(qint64) { notInstalled(__func__); }
void wfichalote(qint64, QChar) { notInstalled(__func__); }
void wlegajo(qint64) { notInstalled(__func__); }
void wasignaraof(qint64) { notInstalled(__func__); }
void wreservas(MapKey) { notInstalled(__func__); }
void wagendabodega(qint64) { notInstalled(__func__); }
void wagendagrupo(const std::vector<MapKey>&) { notInstalled(__func__); }
void pentprod() { notInstalled(__func__); }
void psalprod() { notInstalled(__func__); }
void pentvas() { notInstalled(__func__); }
void psalvas() { notInstalled(__func__); }
void pcrorm(const QString&, const std::vector<MapKey>&, qint64) { notInstalled(__func__); }
void pcrort(const QString&, const std::vector<MapKey>&, qint64) { notInstalled(__func__); }
void wcrorpre(QChar, const std::vector<MapKey>&) { notInstalled(__func__); }
void wvelbrune3(qint64, qint64, qint64) { notInstalled(__func__); }
void wvelbrundescube(const std::vector<qint64>&, const std::vector<qint64>&) { notInstalled(__func__); }
void wsacadepiernas(const std::vector<MapKey>&) { notInstalled(__func__); }
// clang-format on

void pfiltraobjetoui(qint64, std::vector<qint64>&, bool&, int& error)
{
    // The error tells the caller that no filtering took place; `containers` and `adds` keep what
    // the caller put in them, so they are no result to act on.
    notInstalled(__func__);
    error = recordError(1, {"PFiltraObjetoUI", "Filtra recipientes"}, "El programa no está instalado.");
}

} // namespace talmira
