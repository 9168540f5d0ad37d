/*
 * Leads from an operation's type to the editor that handles it, and lists operations for
 * maintenance or for picking. The maintenance list holds a single type and sends its actions
 * through `poperacion`, while the picker can span several types and so shows each one's name.
 */
#include "operations/operation_list.h"
#include "runtime/errors/errors.h"

namespace talmira {

// The editors write their closing mode into this function's own copy of `mode`, so the caller does
// not learn of it.
void poperacion(const QString& code, QChar type, Mode mode)
{
    // Each string is a set of letters, not a code: "CR" matches type C or type R.
    const auto among = [type](QStringView types) { return types.contains(type); };
    if (among(u"AN"))
        tanalisis(code, type, mode);
    else if (among(u"CR"))
        tcorrecciones(code, type, mode);
    else if (among(u"MT"))
        tmovimientos(code, type, mode);
    else if (among(u"FE"))
        tfaenas(code, type, mode);
    else
        perrorx(ErrorCode::UnknownOperationType, "POperacion", "Edición de operaciones");
}

void woperaciones(QChar type)
{
    List list({.name = "WOperaciones", .title = typeName(type)},
              from(OPERA).where(OPERA.OperTipo == QString(type)));
    listOperations(list);
    list.column(" Referencia ", OPERA.OperRef);

    const auto in = [type](Mode mode) {
        // Captured by copy, as the action runs long after this call's `mode` is gone.
        return [=](const Row& row) { poperacion(row[OPERA.OperCod], type, mode); };
    };
    list.withoutRow("Debe seleccionar una operación");
    // A new operation is not the current row, hence a reload from the top instead of one that
    // keeps the record.
    list.addAction([type] { poperacion({}, type, Mode::Insert); }, "Ingresar Datos", Reload::FromTop);
    list.rowAction("modificar", in(Mode::Update), Reload::KeepingRecord).button("modifica.bmp", "Modificar");
    list.rowAction("visualizar", in(Mode::Display), Reload::KeepingRecord)
        .button("Ver.bmp", "Ver Información");
    list.rowAction("eliminar", in(Mode::Delete), Reload::KeepingRecord)
        .button("Eliminar.bmp", "Eliminar Información");
    // Confirming a row does the same as the "Modificar" button.
    list.action(Actions::confirm).does([&] { list.dispatch("modificar"); });
    list.run();
}

void wseloper(const QString& types, QString& code)
{
    std::vector<Value> letters;
    // "AN" gives two values, "A" and "N"; a blank `types` gives none, and the list is then not
    // narrowed by type.
    for (const QChar type : types.trimmed())
        letters.emplace_back(QString(type));
    Picker picker({.name = "WSelOper", .title = "Seleccionar Operación"},
                  from(OPERA).where(letters.empty() ? Condition() : isOneOf(OPERA.OperTipo, letters)));
    listOperations(picker);
    // No column shows the raw type, but the computed one below reads it from the row.
    picker.carry({OPERA.OperTipo});
    // Padding to one character keeps `[0]` valid when the type is empty.
    picker.column(" Tipo ", chars(21),
                  [](const Row& row) { return typeName(padded(row[OPERA.OperTipo], 1)[0]); });
    picker.choose(OPERA.OperCod, code);
}

} // namespace talmira
