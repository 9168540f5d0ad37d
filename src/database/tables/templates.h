#pragma once

#include "database/table.h"

namespace talmira {

/// Work-order templates.
struct OrderTemplates : Table {
    OrderTemplates() : Table("PLANTILL") {}
    Column<QString> TempCod = key("TempCod", chars(6).upperCase());
    Column<QString> TempDes = column("TempDes", chars(30));
    Column<QString> TempObs = column("TempObs", longText());
};
extern const OrderTemplates PLANTILL;

/// The commands of each template.
struct TemplateLines : Table {
    TemplateLines() : Table("PLALIN") { index({OperCod}); }
    Column<QString> TempCod = key("TempCod", chars(6).upperCase());
    Column<int> TempNroLin = key("TempNroLin", digits(3));
    /// CO correction, MO racking, TR transfer, FA tasks, SA draw-off, OR order, CS to FC a sub-order, PC to
    /// FP a loop; PP, PO and PA ask for a product, an object and a quantity.
    Column<QString> TempTipLin = column("TempTipLin", chars(2));
    Column<QString> OperCod = column("OperCod", chars(6).upperCase());
};
extern const TemplateLines PLALIN;

/// The parameters of each template line; the type says which value column counts.
struct TemplateParameters : Table {
    TemplateParameters() : Table("PLAPAR") {}
    Column<QString> TempCod = key("TempCod", chars(6).upperCase());
    Column<int> TempNroLin = key("TempNroLin", digits(3));
    Column<int> ParNro = key("ParNro", digits(3));
    Column<QString> ParTipo = key("ParTipo", chars(2));
    Column<QString> ParProd = column("ParProd", chars(9).upperCase());
    Column<QString> ParEtap = column("ParEtap", chars(8).upperCase());
    Column<qint64> ParObj = column("ParObj", digits(10));
    Column<QString> ParVar = column("ParVar", chars(10)); ///< A variable, in place of a value.
    Column<QString> ParTxt = column("ParTxt", chars(100));
    Column<QString> ParOper = column("ParOper", chars(6).upperCase());
    Column<Decimal> ParCant = column("ParCant", digits(8, 4));
    Column<int> ParMed = column("ParMed", digits(3)); ///< Unit of ParCant.
};
extern const TemplateParameters PLAPAR;

} // namespace talmira
