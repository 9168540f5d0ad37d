#include "forms/catalogue.h"

#include "forms/list.h"
#include "forms/transaction.h"

namespace talmira {

namespace {

void edit(const CatalogueEditor& editor, const Column<int>& number, const Column<QString>& name, int row)
{
    Transaction form(editor.info, *number.table());
    form.key("Número", number);
    form.field("Nombre", name).required("Debe indicar un nombre.");
    for (const auto& [label, column] : editor.moreFields)
        form.field(label, column);
    for (const auto& [column, description] : editor.usedBy)
        form.refuseDeleteIfUsedBy(column, description);
    form.forOneRecord();
    form.withoutMoves();
    form.run(row);
}

} // namespace

void pickFromCatalogue(ScreenInfo info, const Column<int>& number, const Column<QString>& name, int& chosen,
                       const std::optional<CatalogueEditor>& editor)
{
    const Table& table = *number.table();
    Picker picker(std::move(info), table);
    picker.filter("Nombre ::", startsWith(name));
    picker.column("Número", number);
    picker.column("Nombre", name);
    if (editor) {
        const auto add = [&] {
            const int next = from(table).value(maximumOf(number)) + 1;
            refuseIf(!number.mask().fits(next), "No quedan números libres.");
            edit(*editor, number, name, next);
            picker.reload();
            picker.goToRow([&](const Row& row) { return row[number] == next; });
        };
        picker.addAction(add, "Ingresar Datos", Reload::KeepingPosition);
        picker
            .rowAction(
                "modificar", [&](const Row& row) { edit(*editor, number, name, row[number]); },
                Reload::KeepingPosition)
            .button("modifica.bmp", "Modificar");
    }
    picker.choose(number, chosen);
}

} // namespace talmira
