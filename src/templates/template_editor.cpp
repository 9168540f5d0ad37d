#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "forms/transaction.h"
#include "operations/programs.h"
#include "products/programs.h"
#include "templates/programs.h"

namespace talmira {

namespace {

const std::vector<Choice> commands = {{"CO", "Corrección"},
                                      {"MO", "Trasiego"},
                                      {"TR", "Traslado"},
                                      {"FA", "Faenas"},
                                      {"SA", "Saca"},
                                      {"CS", "Crear suborden"},
                                      {"FC", "Fin crear"},
                                      {"PC", "Para cada elemento"},
                                      {"FP", "Fin para"},
                                      {"PP", "Preguntar producto"},
                                      {"PO", "Preguntar objeto"},
                                      {"PA", "Preguntar cantidad"},
                                      {"OR", "Orden"}};

void declareHeader(Transaction& form, bool isCodeGiven)
{
    form.key("Código", PLANTILL.TempCod).helpTopic(327970);
    form.field("Descripción", PLANTILL.TempDes);
    form.requireOnInsert(PLANTILL.TempCod, "No se permite dejar el Código Vacío");
    form.requireOnInsert(PLANTILL.TempDes, "No se permite dejar la Descripción vacía");
    form.refuseDeleteIfUsedBy(ESPRANG.trabTipoC, "Rangos de análisis en especifi");
    form.refuseDeleteIfUsedBy(ESPRANG.trabTipoD, "Rangos de análisis en especifi");
    form.refuseDeleteIfUsedBy(TRABAJOS.TempCod, "Orden de trabajo");
    form.refuseDeleteIfUsedBy(PLALIN.TempCod, "Línea de Planilla");
    form.opensOn(Opening::AtOrAfter);
    form.chooseWith(wselplan);
    form.showMoveButtons();
    if (isCodeGiven) {
        // The code given stays; a template just made under it is shown again, now stored.
        form.fixKey();
        form.afterwards({.insert = Then::Stay, .update = Then::Stay, .erase = Then::ShowNext});
    } else {
        form.afterwards({.insert = Then::Clear, .update = Then::Stay, .erase = Then::ShowNext});
    }
}

/// Deleting a line takes its parameters with it, each as soon as no other station holds it.
void deleteParametersOf(const RecordForm& line)
{
    const Key of = {line[PLALIN.TempCod], line[PLALIN.TempNroLin]};
    const auto parameters = from(PLAPAR)
                                .select({PLAPAR.ParNro, PLAPAR.ParTipo})
                                .where(hasKey(PLAPAR, of))
                                .orderBy({PLAPAR.ParNro, PLAPAR.ParTipo})
                                .all();
    for (const Row& parameter : parameters) {
        const Key key = {of[0], of[1], parameter[PLAPAR.ParNro], parameter[PLAPAR.ParTipo]};
        while (tryLock(PLAPAR, key).outcome == Outcome::Locked) {
            if (!offerRetry("PLAPAR   reservado por otro"))
                refuse();
        }
        removeWhere(PLAPAR, hasKey(PLAPAR, key));
    }
}

void declareLine(RecordForm& line)
{
    line.key("Comando", PLALIN.TempNroLin);
    line.field({}, PLALIN.TempTipLin)
        .choices(commands)
        .byDefault("CO")
        .showingFirstChoiceForOthers()
        .beside();
    line.field({}, PLALIN.OperCod)
        .beside()
        .helpTopic(327695)
        .lookUpUnlessEmpty(OPERA, "No existe Operación.")
        .prompt([](QString& operation) { wseloper("CMT", operation); });
    // Said once for each line shown, not again when the same line is read back.
    line.onLoad([&line, shown = Key()]() mutable {
        const bool isListed = std::ranges::any_of(
            commands, [&](const Choice& command) { return command.value == line.value(PLALIN.TempTipLin); });
        if (std::exchange(shown, line.key()) != line.key() && !isListed)
            warn("Comando en Línea de Plantilla fuera de rango");
    });
    line.afterwards({.insert = Then::Clear, .update = Then::Stay, .erase = Then::ShowNext});
    // What was typed stays, no longer counted as typed, until the next confirm reads the line again: that
    // one shows it as stored and writes nothing.
    line.onConflict(AfterConflict::always(AfterConflict::ReadAgain));
    line.deleteQuestion("Eliminar toda la informacion en  Línea de Planilla ?");
    line.beforeDelete([&line] { deleteParametersOf(line); });
}

void declareParameters(Grid& parameters)
{
    // A refused row keeps what was typed, and the cursor stays in it, until the next confirm of the row shows
    // what is stored.
    parameters.onConflict(AfterConflict::keepTypedReadAgain());
    parameters.key(" # ", PLAPAR.ParNro);
    parameters.key(" Tipo ", PLAPAR.ParTipo).upperCase();
    parameters.column(" Producto ", PLAPAR.ParProd).prompt(wselprod);
    parameters.column(" Objeto ", PLAPAR.ParObj).prompt(pselobj);
    parameters.column(" Etapa ", PLAPAR.ParEtap).prompt(wseletapold);
    parameters.column(" Variable ", PLAPAR.ParVar).upperCase();
    parameters.column(" Tarea ", PLAPAR.ParOper).prompt([](QString& task) { wseloper("CMFT", task); });
    parameters.column(" Cant/Dosis ", PLAPAR.ParCant).mask(digits(7, 4));
    parameters.column(" Unidad ", PLAPAR.ParMed)
        .mask(digits(3).withSign()) // so that a minus typed meets the range refusal
        .prompt(wselmedi)
        .within(0, 999, "Campo Unidad de Medida del Parámetro fuera del rango");
    parameters.column(" Texto del Parámetro ", PLAPAR.ParTxt);
}

} // namespace

void tplantilla(QString& code)
{
    Transaction form({.name = "TPlantilla",
                      .title = "Definición de Plantillas",
                      .helpTopic = 108,
                      .band = Band::StationAndDate,
                      .picture = "planilla"},
                     PLANTILL);
    declareHeader(form, !isBlank(code));
    // After another station's lock the typed header stays for the next confirm; its change, removal or taken
    // code shows the header again as it is stored now, in place of what was typed.
    form.onConflict(AfterConflict::keepTypedShowStored());
    RecordForm& line = form.level(PLALIN);
    declareLine(line);
    declareParameters(line.grid(PLAPAR));
    form.run(code);
}

} // namespace talmira
