/*
 * Equips a list with the insert, delete and update actions of an editor, plus three idle buttons.
 * Inserting calls the editor with number 0, while both row actions go through one guard that reads
 * the number from the row first.
 */
#include "fieldwork/editor_actions.h"

namespace talmira {

void offerEditor(List& list, const Expression<int>& number, void (*editor)(int, Mode),
                 const QString& withoutRow)
{
    list.action(Actions::confirm).tip("Modifica el Item Seleccionado");
    list.withoutRow(withoutRow);
    list.addAction([editor] { editor(0, Mode::Insert); }, "Ingresar Datos ->F6", Reload::KeepingPosition);
    // Both lambdas capture by copy, because the list runs them after this call has returned.
    const auto inMode = [=](Mode mode) {
        return [=](const Row& row) {
            refuseIf(row[number] <= 0, withoutRow);
            editor(row[number], mode);
        };
    };
    list.rowAction("eliminar", inMode(Mode::Delete), Reload::FromTop)
        .button("Eliminar.bmp", "Eliminar Información");
    list.rowAction("modificar", inMode(Mode::Update), Reload::KeepingPosition)
        .button("modifica.bmp", "Modificar");
    list.idleAction("visualizar", "Ver.bmp", "Ver Información");
    list.idleAction("elegir", "elegir.bmp", "Seleccionar ->F4");
    list.idleAction("imprimir", "Imprimir.bmp", "Emite Reportes ->F3");
}

} // namespace talmira
