#pragma once

#include "database/table.h"

namespace talmira {

/// What can be ordered or analysed. Flags are S or N.
struct Operations : Table {
    Operations() : Table("OPERA") { index({OperTipo, OperCod}); }
    Column<QString> OperCod = key("OperCod", chars(6).upperCase());
    Column<QString> OperHereda = column("OperHereda", chars(1)); ///< Inheritable.
    Column<QString> OperPonder = column("OperPonder", chars(1)); ///< Weighted in a blend.
    Column<QString> OperVtoTie = column("OperVtoTie", chars(1)); ///< Expires.
    /// Formula of an analysis, or of a correction's quantity.
    Column<QString> OperForm1 = column("OperForm1", chars(50));
    Column<int> OperDigito = column("OperDigito", digits(1));    ///< Decimals of a result.
    Column<QString> OperTxtAbl = column("OperTxtAbl", chars(1)); ///< Results are not numbers.
    Column<QString> OperPreVal = column("OperPreVal", chars(1)); ///< Results come from OPVDETER.
    /// A analysis, C correction, F winery task, M racking, T transfer; N field sample, R field treatment, E
    /// field task.
    Column<QString> OperTipo = column("OperTipo", chars(1));
    Column<QString> OperDesc = column("OperDesc", chars(30));
    Column<int> OperVtoDef = column("OperVtoDef", digits(3)); ///< Default validity in days.
    Column<int> OperMedCod = column("OperMedCod", digits(3)); ///< Unit of a result or dose.
    Column<QString> OperRef = column("OperRef", chars(30));
    Column<Decimal> OperCosto = column("OperCosto", digits(10, 5)); ///< Notional cost.
    Column<QString> OperTcomp = column("OperTcomp", chars(3));      ///< Adjustment voucher.
    Column<QString> OperForm2 = column("OperForm2", chars(50));     ///< Formula of a dose.
    /// A correction's auxiliary material.
    Column<QString> OperProd = column("OperProd", chars(9).upperCase());
    /// Origins give P percentages, C quantities, N neither.
    Column<QString> OperMov = column("OperMov", chars(1));
    /// The analysis from which a dose is computed.
    Column<QString> OperAsoc = column("OperAsoc", chars(6).upperCase());
    Column<int> MnpCd = column("MnpCd", digits(3));
    Column<QString> OperRegLot = column("OperRegLot", chars(1)); ///< Recorded in the destination lot.
};
extern const Operations OPERA;

/// The results that an analysis offers for choosing.
struct PredeterminedResults : Table {
    PredeterminedResults() : Table("OPVDETER") {}
    Column<QString> OperCod = key("OperCod", chars(6).upperCase());
    Column<int> OpvLin = key("OpvLin", digits(3));
    Column<QString> OpvTexto = column("OpvTexto", chars(30));
};
extern const PredeterminedResults OPVDETER;

} // namespace talmira
