#pragma once

#include "forms/list.h"
#include "forms/rules/mode.h"

namespace talmira {

/// What a list over an editor of numbered records offers: "agregar", "eliminar" and "modificar", each
/// followed by a reload, and the idle "visualizar", "elegir" and "imprimir". A row numbered 0 is not handed
/// to the editor, which would take it for a new record.
void offerEditor(List& list, const Expression<int>& number, void (*editor)(int, Mode),
                 const QString& withoutRow);

} // namespace talmira
