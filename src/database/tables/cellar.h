#pragma once

#include "database/table.h"

namespace talmira {

/// Everything that stands on a map, as a tree under object 1.
struct MapObjects : Table {
    MapObjects() : Table("OBJETOS")
    {
        index({objPadre, objTipo});
        // A map reads the objects of one kind in the span of its legs' codes.
        index({objTipo, objPadre});
        index({PileNro});
    }
    Column<qint64> ObjCod = key("ObjCod", digits(10));
    /// M root, N company, B winery, P leg, E level, U location, D container, R press, G group, T and H
    /// labels, A plot, S and C sets.
    Column<QString> objTipo = column("objTipo", chars(1));
    Column<int> objX = column("objX", digits(4).withSign());
    Column<int> objY = column("objY", digits(4).withSign());
    Column<int> objAncho = column("objAncho", digits(4));
    Column<int> objAlto = column("objAlto", digits(4));
    Column<int> objForma = column("objForma", digits(1)); ///< Shape.
    Column<qint64> objPadre = column("objPadre", digits(10));
    Column<int> objEmpr = column("objEmpr", digits(2));
    Column<int> ImagNro = column("ImagNro", digits(9));     ///< 0 none.
    Column<QString> objDesV = column("objDesV", chars(30)); ///< The text shown.
    Column<qint64> PileNro = column("PileNro", digits(10)); ///< A container's row in DEPOSITO.
    Column<QString> ObjAlt = column("ObjAlt", chars(8));    ///< Short name.
};
extern const MapObjects OBJETOS;

/// The pictures that map objects can show.
struct MapImages : Table {
    MapImages() : Table("IMAGENES") {}
    Column<int> ImagNro = key("ImagNro", digits(9));
    Column<QString> ImagArch = column("ImagArch", chars(254)); ///< File.
};
extern const MapImages IMAGENES;

/// Wineries.
struct Wineries : Table {
    Wineries() : Table("BODEGAS") { index({ObjCod}); }
    Column<int> bodeNro = key("bodeNro", digits(3));
    Column<QString> bodeNom = column("bodeNom", chars(30));
    Column<int> bodeCTM = column("bodeCTM", digits(3)); ///< Its CR winery; a CR winery names itself.
    Column<QString> bodeAbrv = column("bodeAbrv", chars(8).upperCase()); ///< Short name.
    Column<qint64> ObjCod = column("ObjCod", digits(10));                ///< Its map object.
};
extern const Wineries BODEGAS;

/// Tanks, stores and vessels.
struct Containers : Table {
    Containers() : Table("DEPOSITO") { index({PileCod}); }
    Column<qint64> PileNro = key("PileNro", digits(10));
    Column<QString> PileCod = column("PileCod", chars(6).upperCase());
    Column<QString> PileTipo = column("PileTipo", chars(1));   ///< D tank, A store, V vessel.
    Column<QString> RblCd = column("RblCd", chars(6));         ///< A vessel's wood, blank when not of wood.
    Column<Decimal> PileCap = column("PileCap", digits(9, 2)); ///< Capacity, 0 not stated.
    Column<int> PileMed = column("PileMed", digits(3));        ///< Unit of PileCap.
    Column<QString> PileMulti = column("PileMulti", chars(1)); ///< S may hold several elaborations.
};
extern const Containers DEPOSITO;

/// Lots of wine. Company, vintage and product make a lot's elaboration.
struct Lots : Table {
    Lots() : Table("LOTES")
    {
        index({EmprNro, ElabFch, ElabNro});
        index({ElabNro, ElabFch});
        index({LotePile});
        index({VitiNro});
    }
    Column<qint64> LoteNro = key("LoteNro", digits(10));
    Column<int> EmprNro = column("EmprNro", digits(2));
    Column<int> ElabFch = column("ElabFch", digits(4)); ///< Vintage.
    Column<QString> ElabNro = column("ElabNro", chars(9).upperCase());
    Column<Decimal> LoteCant = column("LoteCant", digits(9, 2).withSign());
    Column<int> LoteMed = column("LoteMed", digits(3)); ///< Unit of LoteCant.
    Column<QDate> LoteFech = column("LoteFech", date());
    Column<qint64> LotePile = column("LotePile", digits(10)); ///< Its container, in DEPOSITO.
    Column<QString> LoteStat = column("LoteStat", chars(1));  ///< F finished: in no container.
    Column<int> VitiNro = column("VitiNro", digits(9));
};
extern const Lots LOTES;

/// Which lot stands in which container.
struct LotPlacements : Table {
    LotPlacements() : Table("LOTDEP")
    {
        index({ObjCod, LoteNro});
        index({loteObjPad});
        index({loteElabNr});
    }
    Column<qint64> LoteNro = key("LoteNro", digits(10));
    Column<qint64> ObjCod = key("ObjCod", digits(10));                       ///< The container's map object.
    Column<QString> loteElabNr = column("loteElabNr", chars(9).upperCase()); ///< Copy of the lot's product.
    Column<qint64> loteObjPad = column("loteObjPad", digits(10)); ///< Copy of the container's parent.
};
extern const LotPlacements LOTDEP;

/// The analyses recorded for each lot.
struct LotAnalyses : Table {
    LotAnalyses() : Table("LOTANA") { index({OperCod}); }
    Column<qint64> LoteNro = key("LoteNro", digits(10));
    Column<QString> OperCod = key("OperCod", chars(6).upperCase());
};
extern const LotAnalyses LOTANA;

/// The reasons for which a lot is reserved.
struct ReservationReasons : Table {
    ReservationReasons() : Table("RAZRES") {}
    Column<int> ResNro = key("ResNro", digits(3));
    Column<QString> ResDes = column("ResDes", chars(30));
};
extern const ReservationReasons RAZRES;

/// The lots that order lines have reserved.
struct LotReservations : Table {
    LotReservations() : Table("LOTRES")
    {
        index({trabNro, trabSNro, TrabLin});
        index({ResNro});
    }
    Column<qint64> LoteNro = key("LoteNro", digits(10));
    Column<int> trabNro = key("trabNro", digits(8));
    Column<int> trabSNro = key("trabSNro", digits(3));
    Column<int> TrabLin = key("TrabLin", digits(3));
    Column<int> ResNro = column("ResNro", digits(3));
};
extern const LotReservations LOTRES;

} // namespace talmira
