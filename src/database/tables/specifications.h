#pragma once

#include "database/table.h"

namespace talmira {

/// Specifications: the stages that something goes through and what is done in each.
struct Specifications : Table {
    Specifications() : Table("ESPEC") { index({specTipo, SpecNro}); }
    Column<int> SpecNro = key("SpecNro", digits(4));
    Column<QString> specDes = column("specDes", chars(30));
    Column<QString> specObs = column("specObs", longText());
    Column<QString> specTipo = column("specTipo", chars(1)); ///< C field, M auxiliary material, P product.
    Column<QString> ElabEtap = column("ElabEtap", chars(8).upperCase()); ///< Initial stage.
};
extern const Specifications ESPEC;

/// The stages that specifications choose from.
struct Stages : Table {
    Stages() : Table("ETAPAS") { index({EtapClas, EtapCod}); }
    Column<QString> EtapCod = key("EtapCod", chars(8).upperCase());
    Column<QString> EtapNom = column("EtapNom", chars(30));
    Column<QString> EtapClas = column("EtapClas", chars(1)); ///< As specTipo.
    Column<QString> EtapIcono = column("EtapIcono", chars(10));
};
extern const Stages ETAPAS;

/// The stages of each specification.
struct SpecificationStages : Table {
    SpecificationStages() : Table("ESPETAP") { index({EtapCod}); }
    Column<int> SpecNro = key("SpecNro", digits(4));
    Column<QString> EtapCod = key("EtapCod", chars(8).upperCase());
    Column<int> EtapMeses = column("EtapMeses", digits(3)); ///< Its length, in months and days.
    Column<int> EtapDias = column("EtapDias", digits(3));
    Column<int> EtapOrden = column("EtapOrden", digits(2));
};
extern const SpecificationStages ESPETAP;

/// The operations of each stage of a specification.
struct StageOperations : Table {
    StageOperations() : Table("ESPOPER") { index({SpecOper}); }
    Column<int> SpecNro = key("SpecNro", digits(4));
    Column<QString> EtapCod = key("EtapCod", chars(8).upperCase());
    Column<QString> SpecOper = key("SpecOper", chars(6).upperCase());
    Column<int> OperVtoDia = column("OperVtoDia", digits(3));      ///< Validity in days.
    Column<int> OperFreq = column("OperFreq", digits(3));          ///< Frequency in days.
    Column<int> OperDia = column("OperDia", digits(2));            ///< Day of the month.
    Column<Decimal> OperValor = column("OperValor", digits(7, 4)); ///< Value or dose.
    Column<Decimal> specPiso = column("specPiso", digits(7, 4));   ///< Minimum.
    Column<Decimal> specTecho = column("specTecho", digits(7, 4)); ///< Maximum.
    Column<int> specSeq = column("specSeq", digits(4));
};
extern const StageOperations ESPOPER;

/// The ranges of an analysis in a stage, and the order templates that they call for.
struct AnalysisRanges : Table {
    AnalysisRanges() : Table("ESPRANG")
    {
        index({trabTipoC});
        index({trabTipoD});
    }
    Column<int> SpecNro = key("SpecNro", digits(4));
    Column<QString> EtapCod = key("EtapCod", chars(8).upperCase());
    Column<QString> SpecOper = key("SpecOper", chars(6).upperCase());
    Column<int> RangNro = key("RangNro", digits(3));
    Column<Decimal> RangDesde = column("RangDesde", digits(7, 4).withSign());
    Column<Decimal> RangHasta = column("RangHasta", digits(7, 4).withSign());
    Column<QString> trabTipoC = column("trabTipoC", chars(6).upperCase()); ///< In PLANTILL.
    Column<QString> trabTipoD = column("trabTipoD", chars(6).upperCase()); ///< In PLANTILL.
};
extern const AnalysisRanges ESPRANG;

} // namespace talmira
