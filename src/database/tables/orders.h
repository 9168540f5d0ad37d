#pragma once

#include "database/table.h"

namespace talmira {

/// Work orders, their sub-orders, and field work parts.
struct WorkOrders : Table {
    WorkOrders() : Table("TRABAJOS")
    {
        index({trabStat, trabClas, trabTipo, trabUrg, trabFHIniP});
        index({trabClas, trabTipo, trabCamp, trabAbrv});
        index({TempCod});
    }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));             ///< Sub-order.
    Column<int> trabCTM = column("trabCTM", digits(3).withSign()); ///< The CR winery of trabBode.
    Column<int> trabAbrv = column("trabAbrv", digits(6));          ///< The number that users see.
    Column<int> trabUrg = column("trabUrg", digits(1));            ///< 0 urgent, 9 normal.
    /// -2 cancelled, -1 draft, 0 programmed, 1 in progress, 2 finished.
    Column<int> trabStat = column("trabStat", digits(2).withSign());
    Column<QString> trabDes = column("trabDes", chars(30));
    Column<DateTime> trabFHIniP = column("trabFHIniP", dateTime()); ///< Planned start and end.
    Column<DateTime> trabFHFinP = column("trabFHFinP", dateTime());
    Column<DateTime> trabFHIniR = column("trabFHIniR", dateTime()); ///< Real start and end.
    Column<DateTime> trabFHFinR = column("trabFHFinR", dateTime());
    Column<QString> trabObs = column("trabObs", longText());
    Column<int> trabBode = column("trabBode", digits(3));
    Column<int> trabUltLin = column("trabUltLin", digits(3)); ///< Last line number given.
    Column<QString> trabTipo = column("trabTipo", chars(1));  ///< O order, P field work part.
    Column<int> trabCreaUs = column("trabCreaUs", digits(3)); ///< Created by.
    Column<int> trabModiUs = column("trabModiUs", digits(3)); ///< Last changed by.
    Column<QString> TempCod = column("TempCod", chars(6).upperCase());
    Column<int> trabSPadr = column("trabSPadr", digits(3)); ///< Parent sub-order and line.
    Column<int> trabLPadr = column("trabLPadr", digits(3));
    Column<DateTime> trabFHCrea = column("trabFHCrea", dateTime());
    Column<DateTime> trabFHProg = column("trabFHProg", dateTime()); ///< When programmed.
    Column<int> trabCamp = column("trabCamp", digits(4));           ///< Campaign.
    Column<QString> trabClas = column("trabClas", chars(1));        ///< B winery, C field.
    Column<int> CtrCst = column("CtrCst", digits(6));               ///< Cost centre, in CTROCOST.
};
extern const WorkOrders TRABAJOS;

/// The lines of each work order.
struct OrderLines : Table {
    OrderLines() : Table("TLINEAS") { index({trabOper}); }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<int> trabLiStat = column("trabLiStat", digits(2).withSign()); ///< As trabStat.
    Column<QString> trabOper = column("trabOper", chars(6).upperCase());
    Column<Decimal> trabCant = column("trabCant", digits(9, 4));
    Column<int> trabLiMed = column("trabLiMed", digits(3)); ///< Unit of trabCant.
    Column<QString> trabDado = column("trabDado", chars(1));
    Column<QString> trabLiInfo = column("trabLiInfo", longText()); ///< Notes.
    Column<int> trabAnio = column("trabAnio", digits(4));
    Column<QString> trabProd = column("trabProd", chars(9).upperCase());
    Column<QString> TrabEtap = column("TrabEtap", chars(8).upperCase());
    Column<QString> trabLiAten = column("trabLiAten", chars(1)); ///< S needs attention.
};
extern const OrderLines TLINEAS;

/// The origins and destinations of each order line.
struct OrderLineObjects : Table {
    OrderLineObjects() : Table("TOBJETOS")
    {
        index({ObjCod});
        index({LoteNro});
    }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<int> tobjNro = key("tobjNro", digits(4));
    Column<QString> tobjRol = column("tobjRol", chars(1)); ///< O origin, D destination.
    Column<qint64> ObjCod = column("ObjCod", digits(10));
    /// First and last position of a range within the object.
    Column<int> tobjIni = column("tobjIni", digits(4));
    Column<int> tobjFin = column("tobjFin", digits(4));
    Column<qint64> LoteNro = column("LoteNro", digits(10)); ///< 0 whatever the object holds.
};
extern const OrderLineObjects TOBJETOS;

/// What fulfilling each line moved, kept so that it can be undone.
struct OrderMovements : Table {
    OrderMovements() : Table("TMOVIM")
    {
        index({movLoteOri, movNro});
        index({movLoteDes, movNro});
        index({movVasija, movNro});
    }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    /// Rises across all orders, so it tells what came later.
    Column<qint64> movNro = key("movNro", digits(10));
    Column<QString> movTipo = column("movTipo", chars(1)); ///< M wine, T a vessel.
    Column<DateTime> movFecha = column("movFecha", dateTime());
    /// The container, or the vessel's location, before.
    Column<qint64> movObjOri = column("movObjOri", digits(10));
    Column<qint64> movObjDes = column("movObjDes", digits(10)); ///< And after.
    Column<qint64> movVasija = column("movVasija", digits(10)); ///< The vessel moved.
    Column<qint64> movLoteOri = column("movLoteOri", digits(10));
    /// movLoteOri again when the whole lot was relocated.
    Column<qint64> movLoteDes = column("movLoteDes", digits(10));
    /// Taken from movLoteOri, in its unit.
    Column<Decimal> movCant = column("movCant", digits(9, 2).withSign());
    /// Added to movLoteDes, in its unit.
    Column<Decimal> movCantDes = column("movCantDes", digits(9, 2).withSign());
};
extern const OrderMovements TMOVIM;

/// The tasks of each work order.
struct OrderTasks : Table {
    OrderTasks() : Table("TFAENAS") { index({trabFaena}); }
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<QString> trabFaena = key("trabFaena", chars(6).upperCase()); ///< The task, in OPERA.
};
extern const OrderTasks TFAENAS;

/// The objects that each order line transforms.
struct OrderTransformations : Table {
    OrderTransformations() : Table("TTRANSF") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<qint64> ObjCod = key("ObjCod", digits(10));
};
extern const OrderTransformations TTRANSF;

/// The vessels that each order line moves.
struct OrderVesselMoves : Table {
    OrderVesselMoves() : Table("TTRASLA") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<qint64> ObjCod = key("ObjCod", digits(10));
};
extern const OrderVesselMoves TTRASLA;

/// The auxiliary materials that each order line consumes.
struct OrderConsumptions : Table {
    OrderConsumptions() : Table("TRABCONS") {}
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<QString> ElabNro = key("ElabNro", chars(9).upperCase());
};
extern const OrderConsumptions TRABCONS;

} // namespace talmira
