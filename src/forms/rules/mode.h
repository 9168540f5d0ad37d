#pragma once

#include <QString>

namespace talmira {

/// What a screen does with its record. A caller may fix it for the screen's whole life.
enum class Mode { Insert, Update, Delete, Display };

/// "Insertar", "Modificar", "Eliminar" or "Visualizar".
QString modeName(Mode mode);

} // namespace talmira
