#include "forms/catalogue.h"

#include "forms/list.h"
#include "forms/next_free_number.h"
#include "forms/transaction.h"

namespace talmira {

namespace {

/// Edits the row of a number, or adds one for 0. A new row takes the number above the highest stored as it is
/// written, so that stations adding at once each get their own. Returns the number of the row written.
int edit(const CatalogueEditor& editor, const Column<int>& number, const Column<QString>& name, int row)
{
    const Table& table = *number.table();
    Transaction form(editor.info, table);
    form.key("Número", number).mask(number.mask().blankWhenZero());
    form.field("Nombre", name).required("Debe indicar un nombre.");
    for (const auto& [label, column] : editor.moreFields)
        form.field(label, column);
    for (const auto& [column, description] : editor.usedBy)
        form.refuseDeleteIfUsedBy(column, description);
    form.numberedAtWrite([&] { return Value(nextFreeNumber(number, "No quedan números libres.")); });
    if (editor.afterConflict)
        form.onConflict(*editor.afterConflict);
    form.forOneRecord();
    form.withoutMoves();
    form.afterStored([&](Mode) { row = form[number]; });
    form.run(row);
    return row;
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
            const int added = edit(*editor, number, name, 0);
            picker.reload();
            picker.goToRow([&](const Row& row) { return row[number] == added; });
        };
        picker.addAction(add, "Ingresar Datos", Reload::KeepingRecord);
        picker
            .rowAction(
                "modificar", [&](const Row& row) { edit(*editor, number, name, row[number]); },
                Reload::KeepingRecord)
            .button("modifica.bmp", "Modificar");
    }
    picker.choose(number, chosen);
}

} // namespace talmira
