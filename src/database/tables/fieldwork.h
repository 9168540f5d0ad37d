#pragma once

#include "database/table.h"

namespace talmira {

/// The operators who do field work.
struct Operators : Table {
    Operators() : Table("PERSONAS")
    {
        orderIndex({PersApelli, PersNombre});
        index({PersCdrNro});
    }
    Column<int> PersCod = key("PersCod", digits(4));
    Column<QString> PersApelli = column("PersApelli", chars(30));
    Column<QString> PersNombre = column("PersNombre", chars(30));
    Column<int> PersCdrNro = column("PersCdrNro", digits(3)); ///< Crew.
    Column<QDate> PersFinCto = column("PersFinCto", date());  ///< End of contract, empty while open.
};
extern const Operators PERSONAS;

/// Machines.
struct Machines : Table {
    Machines() : Table("MAQUINAS") {}
    Column<int> MqCod = key("MqCod", digits(5));
    Column<QString> MqDsc = column("MqDsc", chars(40));
    Column<Decimal> MqCostHora = column("MqCostHora", digits(5, 2));
};
extern const Machines MAQUINAS;

/// Cost centres.
struct CostCentres : Table {
    CostCentres() : Table("CTROCOST") { index({CtrClas, CtrCst}); }
    Column<int> CtrCst = key("CtrCst", digits(6));
    Column<QString> CtrDsc = column("CtrDsc", chars(30));
    Column<QString> CtrTess = column("CtrTess", chars(4)); ///< The ERP's code.
    Column<QString> CtrClas = column("CtrClas", chars(1)); ///< C field, B winery.
};
extern const CostCentres CTROCOST;

/// Crews of operators; an operator's crew is PERSONAS.PersCdrNro.
struct Crews : Table {
    Crews() : Table("CUADRILL") { index({CdrClas, CdrNro}); }
    Column<int> CdrNro = key("CdrNro", digits(3));
    Column<QString> CdrDsc = column("CdrDsc", chars(30));
    Column<QString> CdrClas = column("CdrClas", chars(1)); ///< C field, B winery.
};
extern const Crews CUADRILL;

/// Who holds a field part open in its editor. A committed row, so that a station that dies leaves it behind
/// for the next one to report and break.
struct PartLocks : Table {
    PartLocks() : Table("BLOQPART") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<QString> BlqPuesto = column("BlqPuesto", chars(10)); ///< The work station.
    Column<int> BlqUsua = column("BlqUsua", digits(3));
    Column<DateTime> BlqFecha = column("BlqFecha", dateTime());
};
extern const PartLocks BLOQPART;

/// The crews of a field part.
struct PartCrews : Table {
    PartCrews() : Table("TRABCUAD") { index({CdrNro}); }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TcuLin = key("TcuLin", digits(3)); ///< Its place in the part.
    Column<int> CdrNro = column("CdrNro", digits(3));
};
extern const PartCrews TRABCUAD;

/// The hours of each person on each task of a field part.
struct PersonHours : Table {
    PersonHours() : Table("TRABHORA") { index({PersCod}); }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> ThoLin = key("ThoLin", digits(4));
    Column<int> PersCod = column("PersCod", digits(4));
    Column<QString> trabFaena = column("trabFaena", chars(6).upperCase()); ///< In OPERA.
    Column<Decimal> ThoHoras = column("ThoHoras", digits(3, 2));
};
extern const PersonHours TRABHORA;

/// The auxiliary materials that a field part consumes.
struct PartMaterials : Table {
    PartMaterials() : Table("TRABMATE") { index({ElabNro}); }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TmaLin = key("TmaLin", digits(3));
    Column<QString> ElabNro = column("ElabNro", chars(9).upperCase());
    Column<Decimal> TmaCant = column("TmaCant", digits(9, 4)); ///< To consume.
    Column<int> TmaMed = column("TmaMed", digits(3));
    Column<Decimal> TmaCalc = column("TmaCalc", digits(9, 4)); ///< Worked out from the doses.
    Column<int> TmaCalcMed = column("TmaCalcMed", digits(3));
};
extern const PartMaterials TRABMATE;

/// The lots from which each material of a field part is taken.
struct PartMaterialLots : Table {
    PartMaterialLots() : Table("TRABMLOT") { index({LoteNro}); }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TmaLin = key("TmaLin", digits(3));
    Column<int> TmlLin = key("TmlLin", digits(3));
    Column<qint64> LoteNro = column("LoteNro", digits(10));
    Column<Decimal> TmlCant = column("TmlCant", digits(9, 4));
    Column<int> TmlMed = column("TmlMed", digits(3));
    Column<QString> TmlRef = column("TmlRef", chars(15)); ///< The lot's reference.
};
extern const PartMaterialLots TRABMLOT;

/// The objects on which each line of a work part was done.
struct WorkLineObjects : Table {
    WorkLineObjects() : Table("TRABLIOB") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<qint64> ObjCod = key("ObjCod", digits(10));
    Column<QString> ObjDes = column("ObjDes", chars(30));
    Column<QString> ObjTipo = column("ObjTipo", chars(1));
    Column<Decimal> TliDosis = column("TliDosis", digits(9, 4)); ///< The dose on this object.
    Column<int> TliMed = column("TliMed", digits(3));
};
extern const WorkLineObjects TRABLIOB;

/// The objects that bear the cost of each line.
struct WorkCostObjects : Table {
    WorkCostObjects() : Table("TRABOBJC") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<qint64> ObjCod = key("ObjCod", digits(10));
    Column<QString> ObjDes = column("ObjDes", chars(30));
    Column<QString> ObjTipo = column("ObjTipo", chars(1));
};
extern const WorkCostObjects TRABOBJC;

/// The operators who worked on each line.
struct OperatorHours : Table {
    OperatorHours() : Table("TRABOPEH") { index({PersCod}); }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<int> PersCod = key("PersCod", digits(4));
};
extern const OperatorHours TRABOPEH;

/// The machines used on each line.
struct MachineHours : Table {
    MachineHours() : Table("TRABMAQH") { index({MqCod}); }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<int> MqCod = key("MqCod", digits(5));
    Column<Decimal> TmqHoras = column("TmqHoras", digits(3, 2));
};
extern const MachineHours TRABMAQH;

/// The costs booked for order lines.
struct CostEntries : Table {
    CostEntries() : Table("REGCOSTE") { index({trabNro, trabSNro, TrabLin}); }
    Column<qint64> RgcNro = key("RgcNro", digits(10));
    Column<int> trabNro = column("trabNro", digits(8));
    Column<int> trabSNro = column("trabSNro", digits(3));
    Column<int> TrabLin = column("TrabLin", digits(3));
};
extern const CostEntries REGCOSTE;

} // namespace talmira
