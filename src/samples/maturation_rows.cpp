/*
 * Supplies the query and the list columns for maturation samples, so that its callers agree on
 * which samples count and how derived figures are worked out. The joins start from the sampled
 * terraces, so the values of a sample repeat on each of its rows. Berry weight and acidity are
 * computed per row from the stored measurements.
 */
#include "samples/maturation_rows.h"

#include "database/tables/vineyard.h"
#include "samples/sample_records.h"

namespace talmira {

Query maturationRows()
{
    return from(MUESMAD)
        .join(MUESTRAS, MUESTRAS.muesNro == MUESMAD.muesNro)
        .join(CUADROS, CUADROS.VitiNro == MUESMAD.VitiNro && CUADROS.CuadNro == MUESMAD.CuadNro)
        .join(CUAVAR, CUAVAR.VitiNro == MUESMAD.VitiNro && CUAVAR.CuadNro == MUESMAD.CuadNro
                          && CUAVAR.CuadLin == MUESMAD.CuadLin)
        .join(VARIED, VARIED.VariNro == CUAVAR.VariNro)
        .where(MUESTRAS.muesClas == maturationClass && MUESTRAS.muesStat == SampleState::published
               && MUESTRAS.muesUrg == normalSample);
}

Query maturationRowsInOrder()
{
    // The sample number follows the time, so that two samples requested at the same moment do not
    // mix their terraces.
    return maturationRows().orderBy(
        {MUESTRAS.muesFHOrd, MUESMAD.muesNro, MUESMAD.VitiNro, MUESMAD.CuadNro, MUESMAD.CuadLin});
}

void addMaturationColumns(List& list)
{
    list.column(" Número ", MUESTRAS.muesAbrv);
    list.column(" Fecha ", date().twoDigitYear(),
                [](const Row& row) { return Value(row[MUESTRAS.muesFHAna].date()); });
    list.column(" Parcela ", chars(25), [](const Row& row) { return Value(row[CUADROS.CuadDes].left(25)); });
    list.column(" Variedad ", VARIED.VariCod);
    // PesoMed is the weight of all the berries together: 180 over 120 berries shows 1.50. A count
    // of 0 gives a default value instead of a division by zero.
    list.column(" Peso ", digits(4, 2), [](const Row& row) {
        const int berries = row[MUESTRAS.PesoGranos];
        return Value(berries > 0 ? (row[MUESTRAS.PesoMed] / Decimal(berries)).rounded(2) : Decimal());
    });
    list.column(" Grado ", MUESTRAS.GradBe);
    // The factor is the one stored with the sample: 6.20 measured with 0.75 shows 4.65.
    list.column(" Acidez ", digits(3, 2), [](const Row& row) {
        return Value((row[MUESTRAS.AcidTotMed] * row[MUESTRAS.AnaAcidFac]).rounded(2));
    });
    list.column(" ph ", MUESTRAS.pH);
    list.column(" PT ", MUESTRAS.PT);
    list.column(" ANT ", MUESTRAS.ANT);
    list.column(" BT ", MUESTRAS.BT);
    // The computed cells above read fields that no column is bound to, such as PesoGranos and
    // CuadDes; a new computed cell needs its fields named here too.
    list.carry({MUESMAD.muesNro, MUESTRAS.muesFHAna, MUESTRAS.PesoMed, MUESTRAS.PesoGranos,
                MUESTRAS.AcidTotMed, MUESTRAS.AnaAcidFac, CUADROS.CuadDes});
}

} // namespace talmira
