/*
 * Declares the form for one table of growers and then runs it. The calls before `run` set up its
 * fields, checks, refusals and conflict handling, so a new declaration belongs above it. The
 * company's words are read once, when the form is built.
 */
#include "database/tables/cellar.h"
#include "forms/transaction.h"
#include "vineyard/common.h"

namespace talmira {

void tviticu(int grower)
{
    const QString word = growerWord();
    Transaction form({.name = "TVitiCu", .title = word, .helpTopic = 41, .band = Band::UserAndDate}, VITICU);
    form.key("Número " + word, VITICU.VitiNro)
        .mask(digits(9))
        .helpTopic(327741)
        .required("No puede dejar el número del " + word + " vacío");
    form.field("Nombre", VITICU.VitiNom).helpTopic(327760);
    form.field("Dirección", VITICU.VitiDir);
    form.field("Localidad", VITICU.VitiPob);
    form.field("Nro. de Inscripción", VITICU.VitInv);
    form.field(groupWord(), VITICU.GrpVitiNro)
        .lookUp(GRPVITI, "No existe Grupo Viticultor.")
        .prompt(wselgrpviti);
    form.echo(GRPVITI.GrpVitiNom);
    form.field("Situación de Iva", VITICU.VitConIva);
    form.field("CUIT / RUC", VITICU.VitRuc);
    form.field("Ingresos Brutos", VITICU.VitIngBru);
    form.field("Caja Previsional", VITICU.VitCajPrev);
    form.field("Nro. Dir. Ind.", VITICU.VitDirInd);
    form.field("Sede Timbrado", VITICU.VitSedeTim);
    // This rule only warns, and only while inserting; marking an existing grower inactive passes
    // without a message. It captures `form` and `word` by reference, which holds because `run` is
    // called before they go out of scope.
    form.field("Inactivo", VITICU.VitiBaja).checkBox().keepingStoredUntilSet().rule([&] {
        if (form.mode() == Mode::Insert && form[VITICU.VitiBaja] == "S")
            warn("No debería crear un " + word + " en baja");
    });
    // These apply to new growers only, so one stored earlier with a blank INV number is not
    // stopped by them.
    form.requireOnInsert(VITICU.VitiNro, "No se permite dejar el Código Vacío");
    form.requireOnInsert(VITICU.VitiNom, "No se permite dejar el Nombre Vacío");
    form.requireOnInsert(VITICU.VitInv, "No se permite dejar el Nro. INV Vacío");

    // Each line names a column that holds a grower's number. A further table that refers to
    // growers needs its own line for this form to refuse the deletion on its account.
    form.refuseDeleteIfUsedBy(CONVINCI.VitiCiu, "Contratos-Vinos-Cius");
    form.refuseDeleteIfUsedBy(VIAJES.VitiNro, "Viaje de ingreso");
    form.refuseDeleteIfUsedBy(LOTES.VitiNro, "Lote");
    form.refuseDeleteIfUsedBy(CUADROS.VitiNro, "Parcela");

    form.chooseWith(wselviti);
    form.opensOn(Opening::AtOrAfter);
    // The list and the picker pass 0 to add a grower; another number limits the form to that
    // record.
    if (grower != 0)
        form.forOneRecord();
    // After another station's lock the typed values stay for the next confirm; its change or removal shows
    // the grower as stored at once, and a number that it stored first shows its grower.
    form.onConflict(AfterConflict::keepTypedShowStored());
    form.run(grower);
}

} // namespace talmira
