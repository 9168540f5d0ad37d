#include "forms/action.h"
#include "operations/operation_editor.h"

namespace talmira {

void tanalisis(const QString& code, QChar type, Mode& mode)
{
    OperationEditor form({.name = "TAnalisis",
                          .title = "Análisis",
                          .helpTopic = 77,
                          .band = Band::UserAndDate,
                          .picture = "analisis"},
                         code, type, mode);
    const std::vector<Choice> yesOrNo = {{"S", "Si"}, {"N", "No"}};
    const auto givesTexts = [&] { return form[OPERA.OperTxtAbl] == u"S"; };

    form.addUnit("Unidad de medida", u'A');
    form.field("Resultados no Numéricos", OPERA.OperTxtAbl).choices(yesOrNo).byDefault("N");
    form.field("Decimales", OPERA.OperDigito)
        .byDefault(4)
        .beside()
        .skippedWhen(givesTexts)
        .within(0, 4, "Campo Decimales Significativos fuera del rango");
    form.field("Predeterminados", OPERA.OperPreVal).choices(yesOrNo).byDefault("N").beside().skippedWhen([&] {
        return form[OPERA.OperTxtAbl] == u"N";
    });
    form.addReference();
    form.field("Fórmula", OPERA.OperForm1).upperCase().byDefault("M1");
    form.addInheritable();
    form.field("Ponderable", OPERA.OperPonder).checkBox().beside().skippedWhen(givesTexts);
    form.addExpiry();
    form.addDays();
    form.field("Costo Ficto por Análisis", OPERA.OperCosto).mask(digits(9, 5));
    form.addVoucher();

    form.requireCodeAndDescription();
    // What is only looked at keeps its program's name out of sight.
    form.action(Actions::programName).enabledWhen([&form] { return form.mode() != Mode::Display; });
    form.afterCommit([&](Mode done) {
        if (done != Mode::Delete && form[OPERA.OperPreVal] == u"S")
            topvdet(form[OPERA.OperCod]);
    });
    // After another station's lock the typed values stay for the next confirm; its change shows the
    // operation as stored at once; its removal closes the editor; a code that it stored first keeps the new
    // operation as typed until the next confirm, which refuses the code as passing it does.
    form.onConflict({.locked = AfterConflict::TryAgain,
                     .changed = AfterConflict::ShowStored,
                     .removed = AfterConflict::Close,
                     .keyTaken = AfterConflict::ReadAgain});
    mode = form.edit();
    if (form.deleteMetConflict())
        mode = Mode::Delete;
}

} // namespace talmira
