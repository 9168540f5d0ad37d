#pragma once

// Work-order templates: the list, the editor and the pickers that it opens.

#include "forms/program.h"

namespace talmira {

Programs templatePrograms();

/// "Trabajar con Plantillas": the templates, from which they are edited, copied, checked and taken.
void wplantil(QString& code);
/// "Definición de Plantillas": a template's header, its command lines and each line's parameters. An empty
/// code opens on the first template, and lets the user type another.
void tplantilla(QString& code);

// Pickers. Leaving one leaves its argument as it was.

void wselplan(QString& code);
void wseletapold(QString& stage);
void pselobj(qint64& object);
void wselmedi(int& unit);

} // namespace talmira
