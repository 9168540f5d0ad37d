#pragma once

// Programs of the wider application that the console's commands call, and that we have no version of.

#include "platform/map_control/map_object.h"

namespace talmira {

void pexplorarobjeto(qint64 object, QChar direction);
void wsetposicion(qint64 location);
void wpxdepdep(qint64 model, const std::vector<qint64>& targets);
void wvelbrunvendimia(const std::vector<MapKey>& objects);
void wvelbruncostesbod(qint64 object);
void wfichalote(qint64 lot, QChar mode);
void wlegajo(qint64 lot);
void wasignaraof(qint64 lot);
void wreservas(MapKey object);
void wagendabodega(qint64 winery);
void wagendagrupo(const std::vector<MapKey>& groups);
void pentprod();
void psalprod();
void pentvas();
void psalvas();
void pcrorm(const QString& operation, const std::vector<MapKey>& origins, qint64 destination);
void pcrort(const QString& operation, const std::vector<MapKey>& origins, qint64 destination);
void wcrorpre(QChar type, const std::vector<MapKey>& objects);
void wvelbrune3(qint64 origin, qint64 destination, qint64 lot);
void wvelbrundescube(const std::vector<qint64>& origins, const std::vector<qint64>& destinations);
void wsacadepiernas(const std::vector<MapKey>& legs);
/// Finds the containers of a map that meet a filter; `adds` them to the selection, or replaces it.
void pfiltraobjetoui(qint64 map, std::vector<qint64>& containers, bool& adds, int& error);

} // namespace talmira
