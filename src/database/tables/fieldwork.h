#pragma once

#include "database/table.h"

namespace talmira {

/// The operators who do field work.
struct Operators : Table {
    Operators() : Table("PERSONAS") { orderIndex({PersApelli, PersNombre}); }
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
    CostCentres() : Table("CTROCOST") {}
    Column<int> CtrCst = key("CtrCst", digits(6));
    Column<QString> CtrDsc = column("CtrDsc", chars(30));
    Column<QString> CtrTess = column("CtrTess", chars(4)); ///< The ERP's code.
};
extern const CostCentres CTROCOST;

/// The objects on which each line of a work part was done.
struct WorkLineObjects : Table {
    WorkLineObjects() : Table("TRABLIOB") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<qint64> ObjCod = key("ObjCod", digits(10));
};
extern const WorkLineObjects TRABLIOB;

/// The objects that bear the cost of each line.
struct WorkCostObjects : Table {
    WorkCostObjects() : Table("TRABOBJC") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<qint64> ObjCod = key("ObjCod", digits(10));
};
extern const WorkCostObjects TRABOBJC;

/// The operators who worked on each line.
struct OperatorHours : Table {
    OperatorHours() : Table("TRABOPEH") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<int> PersCod = key("PersCod", digits(4));
};
extern const OperatorHours TRABOPEH;

/// The machines used on each line.
struct MachineHours : Table {
    MachineHours() : Table("TRABMAQH") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<int> MqCod = key("MqCod", digits(5));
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
