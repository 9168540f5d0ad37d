#pragma once

#include "platform/map_control/map_object.h"

#include <QStringList>

namespace talmira {

// Map objects travel on the clipboard as lines of text: a marker, the kind that they share, and their codes.

/// What the clipboard holds. It is outside input: check each code against the database before using it.
struct PastedMapObjects {
    QString kind; ///< A kind's letter, "*" for several kinds, or anything at all.
    std::vector<qint64> codes;
};

/// The letter of the kind that all share; "*" when they differ, and empty when there are none.
QString commonKindOf(const MapObjectList& objects);

/// Null entries are skipped.
void copiarSeleccion(const MapObjectList& objects);
/// True when the clipboard's text begins with the marker.
bool pegadoEsValido();
/// Lines that do not begin with a number above 0 are skipped.
PastedMapObjects pegarSeleccion();

/// The lines of a dropped text that are not blank, unchanged.
QStringList dropDataArray(const QString& text);

} // namespace talmira
