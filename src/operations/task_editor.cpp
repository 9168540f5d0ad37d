#include "operations/operation_editor.h"

namespace talmira {

void tfaenas(const QString& code, QChar type, Mode& mode)
{
    OperationEditor form({.name = "TFaenas", .title = "Faenas", .helpTopic = 79, .picture = "faena"}, code,
                         type, mode);
    form.addReference();
    form.requireCodeAndDescription("No se puede dejar código en cero", "No se puede dejar Descripción Vacía");
    form.showMoveButtons();
    form.action(Actions::choose).button("Seleccio.bmp", "Panel de Selección");
    mode = form.edit();
}

} // namespace talmira
