#include "operations/operation_editor.h"

namespace talmira {

void tmovimientos(const QString& code, QChar type, Mode& mode)
{
    OperationEditor form(
        {.name = "TMovimientos", .title = "Trasiegos", .helpTopic = 78, .band = Band::UserAndDate}, code,
        type, mode);
    const auto isNotRecorded = [&] { return form[OPERA.OperRegLot] != u"S"; };

    form.addReference();
    form.field("Especificar en orígenes", OPERA.OperMov)
        .choices({{"P", "Porcentajes de mezcla"}, {"C", "Cantidades a mover"}, {"N", "Nada"}})
        .byDefault("C")
        .helpTopic(328342);
    form.addVoucher();
    form.field("Registrar en lote destino", OPERA.OperRegLot).checkBox().helpTopic(328909);
    form.addInheritable().skippedWhen(isNotRecorded);
    form.addExpiry().beside(false).skippedWhen(isNotRecorded);
    form.addDays().skippedWhen([&] { return isNotRecorded() || form[OPERA.OperVtoTie] != u"S"; });

    form.carry(OPERA.OperPonder);
    form.requireCodeAndDescription();
    form.beforeWrite([&] { form.set(OPERA.OperPonder, form[OPERA.OperHereda]); });
    // After another station's lock the typed values stay for the next confirm; its change shows the
    // operation as stored at once, as does its removal, which leaves nothing to change; a code that it stored
    // first keeps the new operation as typed.
    form.onConflict(AfterConflict::keepTypedShowChanges());
    mode = form.edit();
}

} // namespace talmira
