#pragma once

#include "database/table.h"

namespace talmira {

/// The winery's preferences, in row 0.
struct WineryPreferences : Table {
    WineryPreferences() : Table("PREFEREN") {}
    Column<int> prefCod = key("prefCod", digits(1));
    Column<int> PrfUnVoDep = column("PrfUnVoDep", digits(3)); ///< Unit of volumes in tanks.
    Column<int> PrfUnVoVas = column("PrfUnVoVas", digits(3)); ///< In vessels.
    Column<int> PrfUnVoTot = column("PrfUnVoTot", digits(3)); ///< In totals.
    Column<int> PrfVacMed = column("PrfVacMed", digits(3));   ///< Unit of PrfVacVol.
    Column<int> PrfTolMed = column("PrfTolMed", digits(3));   ///< Unit of PrfTolVol.
    Column<QDate> PrfFchCam = column("PrfFchCam", date());    ///< The day on which a campaign closes.
    /// A vessel's depreciation in its first year, %.
    Column<Decimal> PrfAmort1 = column("PrfAmort1", digits(4, 2));
    Column<Decimal> PrfAmort2 = column("PrfAmort2", digits(4, 2));
    Column<Decimal> PrfAmort3 = column("PrfAmort3", digits(4, 2));
    Column<Decimal> PrfAmort4 = column("PrfAmort4", digits(4, 2));
    Column<Decimal> PrfAmort5 = column("PrfAmort5", digits(4, 2));
    Column<int> PrfMermCod = column("PrfMermCod", digits(3)); ///< Cause of losses, in CAUSAS.
    /// Reason of work orders' reservations, in RAZRES.
    Column<int> PrfResNro = column("PrfResNro", digits(3));
    Column<Decimal> PrfMermDep = column("PrfMermDep", digits(4, 2)); ///< Yearly loss in other containers, %.
    Column<Decimal> PrfMermVas = column("PrfMermVas", digits(4, 2)); ///< Yearly loss in wooden vessels, %.
    Column<int> PrfAjusCod = column("PrfAjusCod", digits(3));        ///< Cause of adjustments, in CAUSAS.
    Column<Decimal> PrfAjusDep = column("PrfAjusDep", digits(4, 2)); ///< Adjustment in tanks, %.
    Column<Decimal> PrfAjusVas = column("PrfAjusVas", digits(4, 2)); ///< Adjustment in vessels, %.
    Column<Decimal> PrfVacVol = column("PrfVacVol", digits(8, 2));
    /// Levels closer than this count as equal.
    Column<Decimal> PrfTolVol = column("PrfTolVol", digits(8, 2));
    Column<QDate> PrfFchBloq = column("PrfFchBloq", date());   ///< Lock date.
    Column<QString> PrfChqCap = column("PrfChqCap", chars(1)); ///< S check capacities when fulfilling.
    Column<QString> PrfMemo = column("PrfMemo", chars(80));
    Column<QString> PrfIniSem = column("PrfIniSem", chars(10));   ///< Name of the week's first day.
    Column<QString> PrfCodProv = column("PrfCodProv", chars(6));  ///< ERP supplier code.
    Column<QString> PrfRzSocPr = column("PrfRzSocPr", chars(40)); ///< ERP supplier name.
    Column<QString> PrfDirExp = column("PrfDirExp", chars(50));   ///< Export folder.
    Column<QString> PrfDirExpR = column("PrfDirExpR", chars(50)); ///< Backup folder.
    Column<QString> PrfDepMov = column("PrfDepMov", chars(3));    ///< ERP warehouse for movements.
    Column<QString> PrfDepSal = column("PrfDepSal", chars(3));    ///< ERP warehouse for sales.
    Column<QString> PrfCodMonE = column("PrfCodMonE", chars(3));  ///< Foreign currency.
    Column<QString> PrfTipCam = column("PrfTipCam", chars(3));    ///< Exchange-rate type.
    Column<int> PrfBodeCom = column("PrfBodeCom", digits(3));     ///< Winery for purchases.
    Column<qint64> PrfDepoCom = column("PrfDepoCom", digits(10)); ///< Container for purchases.
    Column<int> PrfSuperTi = column("PrfSuperTi", digits(2));     ///< Super type for purchases.
    Column<Decimal> PrfTasaIva = column("PrfTasaIva", digits(4, 2));
    Column<QString> PrfTxtCont = column("PrfTxtCont", longText()); ///< Foot of contracts.
    Column<QString> PrfAllways = column("PrfAllways", chars(1)); ///< S always ask for machines and operators.
    Column<int> PrfDefaSpe = column("PrfDefaSpe", digits(4));    ///< Specification for purchases.
};
extern const WineryPreferences PREFEREN;

/// The laboratory's parameters, in row 0.
struct LaboratoryPreferences : Table {
    LaboratoryPreferences() : Table("PREFLABO") {}
    Column<int> LPrfCod = key("LPrfCod", digits(1));
    Column<QString> AgendaAuto = column("AgendaAuto", chars(1));
    /// S publish out-of-range samples automatically.
    Column<QString> LPrfPubAut = column("LPrfPubAut", chars(1));
    Column<QString> LPrfTrabAu = column("LPrfTrabAu", chars(1)); ///< S out-of-range values raise work orders.
    /// S an out-of-range set orders direct samples.
    Column<QString> LPrfMuesAu = column("LPrfMuesAu", chars(1));
    Column<Decimal> LaboFact = column("LaboFact", digits(1, 3)); ///< Acidity factor.
    /// Declared degree over adjusted degree.
    Column<Decimal> LPrfTenAzu = column("LPrfTenAzu", digits(3, 2));
    Column<Decimal> LPrfGrAlc = column("LPrfGrAlc", digits(1, 5)); ///< Alcohol coefficient.
    Column<QString> LPrfGrado = column("LPrfGrado", chars(1));     ///< B Baumé, X Brix.
    /// The three coefficients that adjust a measured degree.
    Column<Decimal> LPrfCoef1 = column("LPrfCoef1", digits(2, 4));
    Column<Decimal> LPrfCoef2 = column("LPrfCoef2", digits(2, 4));
    Column<Decimal> LPrfCoef3 = column("LPrfCoef3", digits(2, 4));
    /// Captions of the two subjective qualities.
    Column<QString> LPrfTxtCS1 = column("LPrfTxtCS1", chars(15));
    Column<QString> LPrfTxtCS2 = column("LPrfTxtCS2", chars(15));
};
extern const LaboratoryPreferences PREFLABO;

/// The layout of a sheet of sample labels, in row 0. Distances are in characters.
struct LabelPreferences : Table {
    LabelPreferences() : Table("PREFETIQ") {}
    Column<int> EPrfCod = key("EPrfCod", digits(1));
    Column<int> PrfEtCantH = column("PrfEtCantH", digits(2)); ///< Labels across.
    Column<int> PrfEtCantV = column("PrfEtCantV", digits(2)); ///< Labels down.
    Column<int> PrfEtEspH = column("PrfEtEspH", digits(2));   ///< Gaps.
    Column<int> PrfEtEspV = column("PrfEtEspV", digits(2));
    Column<int> PrfEtMarH = column("PrfEtMarH", digits(2)); ///< Margins.
    Column<int> PrfEtMarV = column("PrfEtMarV", digits(2));
    Column<int> PrfEtMaxL = column("PrfEtMaxL", digits(2)); ///< Analyses on a label.
};
extern const LabelPreferences PREFETIQ;

/// The field preferences.
struct FieldPreferences : Table {
    FieldPreferences() : Table("PREFCAMP") {}
    Column<int> CPrfNro = key("CPrfNro", digits(4));
    Column<int> CPrfSpecNr = column("CPrfSpecNr", digits(4)); ///< Specification, in ESPEC.
};
extern const FieldPreferences PREFCAMP;

/// The default movement types.
struct DefaultMovementTypes : Table {
    DefaultMovementTypes() : Table("TMOVDEF") {}
    Column<int> prfTMNro = key("prfTMNro", digits(4));
    Column<QString> prfTMDes = column("prfTMDes", chars(30));
    Column<int> TMovNro = column("TMovNro", digits(4));
};
extern const DefaultMovementTypes TMOVDEF;

} // namespace talmira
