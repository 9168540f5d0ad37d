/*
 * Builds the part that the operation editors share, on top of `Transaction`. The constructor sets
 * up the key, the description, the delete refusals and the fixed mode; an editor then adds its
 * fields, and `edit` comes last because it gathers the columns from the fields declared by then.
 * The caller's code and type are kept throughout, and updates are checked against them.
 */
#include "operations/operation_editor.h"

#include "database/tables/cellar.h"
#include "database/tables/orders.h"
#include "database/tables/samples.h"
#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"

namespace talmira {

OperationEditor::OperationEditor(ScreenInfo info, const QString& code, QChar type, Mode mode)
    : Transaction(std::move(info), OPERA), m_code(code), m_type(type)
{
    key("Código", OPERA.OperCod).helpTopic(327695).rule([this] { keepToCallersOperation(); });
    field("Descripción", OPERA.OperDesc).upperCase().helpTopic(327770);
    // The type has no field of its own, so a new operation gets it here; `m_carried` starts with
    // its column.
    onNew([this] { set(OPERA.OperTipo, m_type); });

    // An operation whose code is still named in one of these tables is not deleted, which would
    // leave those rows pointing at nothing.
    refuseDeleteIfUsedBy(ESPOPER.SpecOper, "Análisis/corrección en especif");
    refuseDeleteIfUsedBy(TFAENAS.trabFaena, "Faenas de orden de trabajo");
    refuseDeleteIfUsedBy(TLINEAS.trabOper, "Línea de orden de trabajo");
    refuseDeleteIfUsedBy(LOTANA.OperCod, "Registro de análisis de lote");
    refuseDeleteIfUsedBy(PLALIN.OperCod, "Línea de Planilla");
    refuseDeleteIfUsedBy(MUESLI.OperCod, "Línea de la muestra");
    refuseDeleteIfUsedBy(OPVDETER.OperCod, "Valor Predeterminado");

    fixMode(mode);
    if (mode == Mode::Display)
        action(Actions::help).disabled();
}

/// The moves show any operation, but an update is only ever of the caller's, and of the caller's type.
void OperationEditor::keepToCallersOperation()
{
    if (mode() != Mode::Update)
        return;
    // With the mode fixed to update there is nothing else to do here, so the editor closes;
    // otherwise only this code is refused and another can be entered.
    if ((*this)[OPERA.OperTipo] != m_type) {
        warn("No puede modificar este tipo de operación desde este diálogo.");
        if (fixedMode() == Mode::Update)
            close();
        refuse();
    }
    // Opened to update "A1", the editor refuses "B2" and goes back to "A1", unless the user keeps
    // unsaved changes.
    if (fixedMode() == Mode::Update && value(OPERA.OperCod) != Value(m_code)) {
        if (mayDiscard())
            showRecord({m_code});
        refuse();
    }
}

void OperationEditor::requireCodeAndDescription(const QString& noCode, const QString& noDescription)
{
    requireOnInsert(OPERA.OperCod, noCode);
    requireOnInsert(OPERA.OperDesc, noDescription);
}

void OperationEditor::addUnit(const QString& label, QChar use)
{
    const std::vector<Choice> units = unitChoices(use);
    field(label, OPERA.OperMedCod)
        .choices(units)
        .byDefault(units.empty() ? Value(0) : units.front().value)
        .rule([this] {
            // Zero passes, since it is the default when no unit is on offer.
            refuseIf((*this)[OPERA.OperMedCod] < 0, "Campo Unid. Med. Análisis/Dosis fuera del rango");
        });
    // A stored unit that is not on offer gives way to the first that is: with 3 and 5 offered, a
    // stored 9 becomes 3, with a warning. A record opened for deletion is left as stored. `units`
    // is captured by copy because this runs after `addUnit` has returned.
    onLoad([this, units] {
        if (units.empty() || fixedMode() == Mode::Delete
            || std::ranges::count(units, value(OPERA.OperMedCod), &Choice::value))
            return;
        setValue(OPERA.OperMedCod, units.front().value);
        warn("Unid. Med. Análisis/Dosis fuera de rango");
    });
}

void OperationEditor::addReference()
{
    field("Referencia", OPERA.OperRef).helpTopic(328064);
}

void OperationEditor::addVoucher()
{
    field("Código de Comprobante de Ajuste", OPERA.OperTcomp).upperCase();
}

Field& OperationEditor::addInheritable()
{
    return field("Heredable", OPERA.OperHereda).checkBox().helpTopic(327874);
}

Field& OperationEditor::addExpiry()
{
    // Returned so that an editor can adjust it, as the movement editor does to undo `beside`.
    return field("Tiene vencimiento a los", OPERA.OperVtoTie).checkBox().helpTopic(327730).beside();
}

Field& OperationEditor::addDays()
{
    // The mask lets a sign be typed, so -5 gets as far as the range check and is refused there.
    return field({}, OPERA.OperVtoDef)
        .mask(digits(3).withSign())
        .suffix("días")
        .helpTopic(328214)
        .beside()
        .skippedWhen([this] { return (*this)[OPERA.OperVtoTie] == u"N"; })
        .within(0, 999, "Campo Días de vigencia por defecto fuera del rango");
}

Mode OperationEditor::edit()
{
    QString typeName;
    pdesctipooper(m_type, typeName);
    if (typeName.isEmpty()) {
        perrorx(ErrorCode::UnknownOperationType, info().name, info().title,
                "En parámetro de definición de operaciones.");
        // Nothing was run, so the caller gets back the mode that the constructor fixed.
        return *fixedMode();
    }
    setTitle(typeName);
    for (const Field& shown : fields())
        carry(shown.term());
    keepOnly(m_carried);
    run(m_code);
    return modeAtClosing();
}

} // namespace talmira
