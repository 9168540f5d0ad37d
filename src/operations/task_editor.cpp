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
    // After another station's lock the typed values stay for the next confirm; its change shows the
    // operation as stored at once, as does its removal, which leaves nothing to change; a code that it stored
    // first keeps the new operation as typed.
    form.onConflict(AfterConflict::keepTypedShowChanges());
    mode = form.edit();
}

} // namespace talmira
