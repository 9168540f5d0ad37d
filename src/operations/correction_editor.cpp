#include "database/tables/products.h"
#include "forms/action.h"
#include "operations/operation_editor.h"
#include "products/programs.h"

namespace talmira {

void tcorrecciones(const QString& code, QChar type, Mode& mode)
{
    const Alias<Operations> analysis("analisis");
    const Variable<QString> symbol(chars(6));
    const QChar analysisType = type == u'C' ? u'A' : type == u'R' ? u'N' : u' ';

    OperationEditor form(
        {.name = "TCorrecciones", .title = "Correcciones", .helpTopic = 76, .band = Band::UserAndDate}, code,
        type, mode);
    form.addUnit("Dosis se mide en", u'D');
    form.addReference();

    form.heading("Cálculo de dosis");
    const auto hasNoAnalysis = [&] { return form[OPERA.OperAsoc].isEmpty(); };
    form.field("A partir de análisis", OPERA.OperAsoc)
        .lookUpUnlessEmpty(analysis, "No existe el análisis asociado a la corrección.")
        .rule([&] {
            refuseIf(!hasNoAnalysis() && form[analysis.OperTipo] != analysisType,
                     "No puede asociar esa operación a la corrección.");
        })
        .prompt([&](QString& chosen) { wseloperxtipo(analysisType, chosen); });
    form.echo(analysis.OperDesc).upperCase(); // shown in capitals, as the correction's own texts are
    form.field("Con la fórmula", OPERA.OperForm2).upperCase().skippedWhen(hasNoAnalysis);

    form.heading("Tratar con");
    const auto hasNoMaterial = [&] { return form[OPERA.OperProd].isEmpty(); };
    const auto showSymbol = [&] {
        QString text;
        if (!hasNoMaterial())
            pgetsimbolo(form[PRODUCTO.Cod_medida], text);
        form.set(symbol, text);
    };
    form.field("Materia auxiliar", OPERA.OperProd)
        .lookUp(PRODUCTO, "No existe Producto/materia auxiliar.")
        .rule([&] { refuseIf(!find(MEDIDA, {form[PRODUCTO.Cod_medida]}), "No existe Medida."); })
        .rule(showSymbol)
        .prompt([](QString& chosen) { wselprodxtipo(u'M', chosen); });
    form.echo(PRODUCTO.ElabNom);
    form.echo(symbol).tip("Unidad de medida de la cantidad de la materia auxiliar");
    form.field("Fórmula de cálculo de cantidad", OPERA.OperForm1)
        .upperCase()
        .byDefault("DOSIS")
        .helpTopic(327893)
        .skippedWhen(hasNoMaterial);
    form.addVoucher();
    form.addInheritable();
    form.field("Ponderable", OPERA.OperPonder).checkBox().helpTopic(327765).beside();
    form.addExpiry();
    form.addDays();

    for (const Term& column :
         std::vector<Term>{OPERA.OperDigito, OPERA.OperTxtAbl, OPERA.OperPreVal, OPERA.MnpCd})
        form.carry(column);
    form.onNew([&] {
        form.set(OPERA.OperDigito, 4);
        form.set(OPERA.OperTxtAbl, "N");
        form.set(OPERA.OperPreVal, "N");
    });
    form.onLoad(showSymbol);

    const auto requireMaterial = [&] {
        refuseIf(hasNoMaterial(), "Debe Asignarse una Materia Auxiliar a la Corrección");
    };
    // With no unit marked for doses the list offers none, and the dose would be stored in no unit that
    // every later opening then reports as out of range: the definition waits until one is marked.
    const bool hasDoseUnits = !unitChoices(u'D').empty();
    form.requireCodeAndDescription();
    // What is only looked at keeps its program's name out of sight.
    form.action(Actions::programName).enabledWhen([&form] { return form.mode() != Mode::Display; });
    form.beforeWrite(requireMaterial);
    form.beforeWrite([&] { refuseIf(!hasDoseUnits, "Ninguna unidad de medida está marcada para dosis."); });
    form.beforeDelete(requireMaterial);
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
