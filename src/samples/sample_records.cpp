/*
 * Holds the states, queries and texts that the sample screens and procedures share. The order of
 * sampleStates() decides which changes of state count as forward, and momentOfState ties each
 * state to its date. The queries build on one another: linesOfSample on withAnalyses,
 * describedSample on describedSamples.
 */
#include "samples/sample_records.h"

#include "cellar/programs.h"
#include "values/text.h"

namespace talmira {

const std::vector<Choice>& sampleStates()
{
    // A single static list, so iterators from two calls can be compared, as isBefore does. Moving
    // an entry changes which states a sample may advance to.
    static const std::vector<Choice> states = {
        {SampleState::requested, "Solicitada"}, {SampleState::programmed, "Programada"},
        {SampleState::taken, "Sacada"},         {SampleState::analysed, "Analizada"},
        {SampleState::published, "Publicada"},  {SampleState::cancelled, "Anulada"}};
    return states;
}

// Requested, cancelled and unknown letters all end at muesFHOrd, so check the state before writing
// through the result.
const Column<DateTime>& momentOfState(const QString& state)
{
    return state == SampleState::programmed  ? MUESTRAS.muesFHPen
           : state == SampleState::taken     ? MUESTRAS.muesFHSac
           : state == SampleState::analysed  ? MUESTRAS.muesFHAna
           : state == SampleState::published ? MUESTRAS.muesFHPub
                                             : MUESTRAS.muesFHOrd;
}

Query describedSamples()
{
    return from(MUESTRAS)
        .leftJoin(PRODUCTO, PRODUCTO.ElabNro == MUESTRAS.muesProd)
        .leftJoin(OBJETOS, OBJETOS.ObjCod == MUESTRAS.ObjCod);
}

Row describedSample(qint64 sample)
{
    const auto row = describedSamples().where(MUESTRAS.muesNro == sample).first();
    // Must come before the row is dereferenced, which is undefined for an empty result.
    refuseIf(!row, "La muestra ya no existe.");
    return *row;
}

Query withAnalyses(Query lines)
{
    // OPERA is joined first because the join of MEDIDA reads its OperMedCod. Left joins keep a
    // line whose analysis or unit is missing.
    return lines.leftJoin(OPERA, OPERA.OperCod == MUESLI.OperCod)
        .leftJoin(MEDIDA, MEDIDA.Cod_medida == OPERA.OperMedCod);
}

Query linesOfSample(qint64 sample)
{
    return withAnalyses(from(MUESLI)).where(MUESLI.muesNro == sample).orderBy({MUESLI.muesNroLin});
}

QString sampleLocation(const Row& sample, const QString& objectName)
{
    const QString kind = sample[OBJETOS.objTipo];
    // For kind "D" with a lot "Lote 1 ", object "CEN TK01" gives "CEN TK01 - Lote 1"; with a blank
    // lot it gives the bare name.
    if (kind == "D" && !isBlank(sample[MUESTRAS.muesLoteRe]))
        return objectName + " - " + sample[MUESTRAS.muesLoteRe].trimmed();
    // Positions 3 to 7 add " 3 - 7" to the name.
    if (kind == "E")
        return objectName + QString(" %1 - %2").arg(sample[MUESTRAS.muesOIni]).arg(sample[MUESTRAS.muesOFin]);
    return objectName;
}

QString sampleTitle(const Row& sample)
{
    QStringList parts = {QString::number(sample[MUESTRAS.muesAbrv]), sample[PRODUCTO.ElabNom],
                         sampleLocation(sample, placeName(sample[MUESTRAS.ObjCod]))};
    // Drops empty parts, so a sample without a product reads "12 - CEN TK01" and has no doubled
    // dash.
    parts.removeAll(QString());
    return parts.join(" - ");
}

void pgetpdat(const QString& product, QString& name, int& specification)
{
    // An unknown code falls back to an empty row, so both outputs are overwritten and no earlier
    // value survives.
    const Row row = find(PRODUCTO, {product}).value_or(Row(PRODUCTO));
    name = row[PRODUCTO.ElabNom];
    specification = row[PRODUCTO.SpecNro];
}

} // namespace talmira
