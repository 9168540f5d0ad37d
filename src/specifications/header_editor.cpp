/*
 * Edits the header of one specification in a mode fixed by the caller, and closes once the record
 * is stored or deleted. The type decides the title and is given to new records, which take their
 * number from freeNumber. After a store, the number goes back to the caller through the reference
 * argument.
 */
#include "companies/programs.h"
#include "database/tables/products.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "forms/transaction.h"
#include "specifications/programs.h"

namespace talmira {

namespace {

/// The next number of the numerator that no specification holds yet: some were entered by hand.
Value freeNumber()
{
    // Numbers already taken are used up and skipped: if the numerator gives 12 and specifications
    // 12 and 13 exist, the result is 14.
    qint64 number = 0;
    do
        number = nextNumber(Numerator::Specification);
    while (find(ESPEC, {int(number)}));
    return int(number);
}

Mode modeNamed(const QString& name)
{
    // Any name other than "INS" or "DLT", an empty one included, means update.
    return name == u"INS" ? Mode::Insert : name == u"DLT" ? Mode::Delete : Mode::Update;
}

} // namespace

void tespecificacion(int& specification, QChar& type, const QString& mode)
{
    QString description;
    pdesctipospec(type, description);
    Transaction form(
        {.name = "TEspecificacion", .title = "Especificación" + description, .band = Band::UserAndDate},
        ESPEC);
    form.key("Número", ESPEC.SpecNro).mask(digits(4).blankWhenZero());
    form.field("Descripción", ESPEC.specDes).requiredOnInsert("Debe indicar una descripción.");
    form.field("Observaciones", ESPEC.specObs).notes();
    // Its type is the list's, and its initial stage the stage editor's.
    form.keepOnly({ESPEC.specDes, ESPEC.specObs});
    // The type has no field on the screen, so a new record gets it here.
    form.onNew([&] { form.set(ESPEC.specTipo, QString(type)); });
    form.numberedBy(freeNumber);

    form.refuseDeleteIfUsedBy(PREFEREN.PrfDefaSpe, "Preferencias de Orvenda");
    form.refuseDeleteIfUsedBy(TIPOVINO.TVinSpec, "TipoVino");
    form.refuseDeleteIfUsedBy(PREFCAMP.CPrfSpecNr, "Preferencias de campo");
    form.refuseDeleteIfUsedBy(PRODUCTO.SpecNro, "Producto/materia auxiliar");
    form.refuseDeleteIfUsedBy(ESPETAP.SpecNro, "Etapa en especificación");

    form.fixMode(modeNamed(mode));
    form.fixKey();
    form.afterwards({.insert = Then::Close, .update = Then::Close, .erase = Then::Close});
    form.afterStored([&](Mode) { specification = form[ESPEC.SpecNro]; });
    form.onConflict(AfterConflict::keepTypedShowChanges());
    form.run(specification);
}

} // namespace talmira
