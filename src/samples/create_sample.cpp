/*
 * Creates a requested sample with one line for each analysis asked for. sampleOf first settles
 * what is sampled, filling from the lot whatever the caller left open, and createSample then adds
 * the number, campaign, user and request before it inserts the header and the lines. Subjects that
 * cannot be sampled are refused before a number is drawn. The header and its lines are written
 * under one savepoint.
 */
#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/tables/specifications.h"
#include "runtime/session/session.h"
#include "samples/sample_records.h"

namespace talmira {

namespace {

/// The lot that stands for what is sampled: the one named, or the first that is there.
Lot lotOf(const SampleSubject& subject)
{
    // A lot named by the caller has to exist and be in a container; container 0 means that it is
    // in none. Without this refusal the sample would get object 0.
    if (subject.lot > 0) {
        const auto lot = findLot(subject.lot);
        refuseIf(!lot || lot->container == 0,
                 QString("El lote %1 no está en ningún recipiente.").arg(subject.lot));
        return *lot;
    }
    // Empty containers are passed over, so an object whose first container is empty still gives
    // the first lot of a later one.
    for (const qint64 container : containersIn(subject.object)) {
        if (const auto lots = lotsIn(container); !lots.empty())
            return lots.front();
    }
    // With no lot anywhere the sample still goes on, and its product is then whatever the caller
    // named.
    return {};
}

// Goes from the product to its specification and takes that specification's ElabEtap. pgetpdat
// also hands back a name, which is not needed here.
QString initialStageOf(const QString& product)
{
    QString name;
    int specification = 0;
    pgetpdat(product, name, specification);
    return from(ESPEC).where(ESPEC.SpecNro == specification).value(ESPEC.ElabEtap);
}

/// The columns that say what is sampled and where.
Row sampleOf(const SampleSubject& subject)
{
    const Lot lot = lotOf(subject);
    // A named lot decides the place: its container replaces any object the caller gave.
    const qint64 object = subject.lot > 0 ? lot.container : subject.object;
    refuseIf(!find(OBJETOS, {object}), "El objeto del que se pide la muestra ya no existe.");
    const QString product = subject.product.isEmpty() ? lot.elaboration.product : subject.product;
    // The test for more than 0 keeps an object number of 0 from matching a winery. When none
    // matches, an empty row supplies the winery columns.
    const Row winery = from(BODEGAS)
                           .where(BODEGAS.ObjCod == wineryHolding(object) && BODEGAS.ObjCod > 0)
                           .first()
                           .value_or(Row(BODEGAS));

    Row sample(MUESTRAS,
               {{MUESTRAS.ObjCod, object},
                {MUESTRAS.muesOIni, subject.first},
                {MUESTRAS.muesOFin, subject.last},
                {MUESTRAS.muesProd, product},
                {MUESTRAS.muesEtap, subject.stage.isEmpty() ? initialStageOf(product) : subject.stage},
                {MUESTRAS.muesBode, winery[BODEGAS.bodeNro]},
                {MUESTRAS.muesCTM, winery[BODEGAS.bodeCTM]}});
    // A sample of several containers is no one lot's.
    if (lot.container == object)
        sample.set(MUESTRAS.muesLote, lot.number)
            .set(MUESTRAS.muesLoteRe, QString("Lote %1").arg(lot.number));
    return sample;
}

} // namespace

void psummnum(qint64& number)
{
    psumnum(Numerator::Sample, number);
}

qint64 createSample(const SampleSubject& subject, const SampleRequest& request)
{
    // keep() is reached only after the last line is inserted, so a refusal or a failed insert on
    // the way leaves the savepoint unkept.
    Savepoint savepoint;
    Row sample = sampleOf(subject);
    qint64 number = 0;
    psummnum(number);
    int campaign = 0;
    pgetcamp(today(), campaign);
    insert(MUESTRAS, sample.set(MUESTRAS.muesNro, number)
                         .set(MUESTRAS.muesAbrv, nextNumber(Numerator::WinerySample))
                         .set(MUESTRAS.muesClas, wineryClass)
                         .set(MUESTRAS.muesStat, SampleState::requested)
                         .set(MUESTRAS.muesFHOrd, now())
                         .set(MUESTRAS.muesCamp, campaign)
                         .set(MUESTRAS.UsuaCod, currentUser())
                         .set(MUESTRAS.muesUrg, request.urgency)
                         .set(MUESTRAS.LaboNro, request.laboratory)
                         .set(MUESTRAS.muesUltLin, std::ssize(request.analyses)));
    int line = 0;
    for (const QString& analysis : request.analyses) {
        insert(MUESLI, {{MUESLI.muesNro, number},
                        {MUESLI.muesNroLin, ++line},
                        {MUESLI.OperCod, analysis},
                        {MUESLI.muesStatLi, SampleLineState::open}});
    }
    savepoint.keep();
    return number;
}

} // namespace talmira
