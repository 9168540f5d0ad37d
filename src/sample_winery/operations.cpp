/*
 * Stores the catalogue of operations that other areas name by code: the analyses requested by the
 * laboratory and the corrections and rackings of the orders. Rows end at their last value, and the
 * columns after it stay unset.
 */
#include "database/tables/operations.h"
#include "sample_winery/parts.h"

namespace talmira {

void addSampleOperations()
{
    storeSample({OPERA.OperCod, OPERA.OperTipo, OPERA.OperDesc, OPERA.OperRef, OPERA.OperMedCod,
                 OPERA.OperDigito, OPERA.OperForm1, OPERA.OperTxtAbl, OPERA.OperPreVal, OPERA.OperVtoTie,
                 OPERA.OperProd, OPERA.OperAsoc},
                {{"ACIVOL", "A", "ACIDEZ VOLÁTIL", "En ácido acético", 6, 2, "M1", "N", "N", "N"},
                 {"ALCOH", "A", "GRADO ALCOHÓLICO", "Por destilación", 8, 2, "M1", "N", "N", "N"},
                 {"PH", "A", "PH", "Potenciómetro a 20 °C", 9, 2, "M1", "N", "N", "N"},
                 {"SO2LIB", "A", "SULFUROSO LIBRE", "Método Ripper", 7, 0, "M1", "N", "N", "N"},
                 {"MADUR", "N", "MADURACIÓN", "200 granos por parcela", 6, 1, "M1", "N", "N", "N"},
                 {"SULFIT", "C", "SULFITADO", "", 5, 4, "DOSIS", "N", "N", "N", "METABISUL", "SO2LIB"},
                 {"CLARIF", "C", "CLARIFICACIÓN", "", 5, 4, "DOSIS", "N", "N", "N", "BENTONITA"},
                 {"LAVADO", "F", "LAVADO DE DEPÓSITO"},
                 {"REMONT", "F", "REMONTAJE"},
                 {"PODA", "E", "PODA DE INVIERNO"}});
    // Stored apart because it needs OperMov and few other columns: values are matched by position,
    // so a column cannot be skipped in the middle of a row. The orders use DESBOR for a racking.
    storeSample({OPERA.OperCod, OPERA.OperTipo, OPERA.OperDesc, OPERA.OperMov},
                {{"DESBOR", "M", "DESBORRE", "C"}});
}

} // namespace talmira
