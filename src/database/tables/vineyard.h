#pragma once

#include "database/table.h"

namespace talmira {

/// Grape varieties.
struct Varieties : Table {
    Varieties() : Table("VARIED") {}
    Column<int> VariNro = key("VariNro", digits(3));
    Column<QString> VariIcono = column("VariIcono", chars(10));
    Column<QString> VariCod = column("VariCod", chars(4).upperCase());
    Column<QString> VariNom = column("VariNom", chars(22).upperCase());
    Column<QString> VariColor = column("VariColor", chars(1)); ///< T red, B white.
};
extern const Varieties VARIED;

/// Soil types.
struct Soils : Table {
    Soils() : Table("SUELOS") {}
    Column<int> SuelNro = key("SuelNro", digits(3));
    Column<QString> SuelDes = column("SuelDes", chars(15));
};
extern const Soils SUELOS;

/// Provinces.
struct Provinces : Table {
    Provinces() : Table("DEPART") {}
    Column<int> DepaCod = key("DepaCod", digits(2));
    Column<QString> DepaNom = column("DepaNom", chars(20).upperCase());
};
extern const Provinces DEPART;

/// Groups of growers.
struct GrowerGroups : Table {
    GrowerGroups() : Table("GRPVITI") {}
    Column<int> GrpVitiNro = key("GrpVitiNro", digits(9).withSign());
    Column<QString> GrpVitiNom = column("GrpVitiNom", chars(35));
};
extern const GrowerGroups GRPVITI;

/// Growers.
struct Growers : Table {
    Growers() : Table("VITICU") { index({GrpVitiNro}); }
    Column<int> VitiNro = key("VitiNro", digits(9).withSign());
    Column<QString> VitiBaja = column("VitiBaja", chars(1)); ///< S inactive.
    Column<QString> VitiNom = column("VitiNom", chars(35).upperCase());
    Column<QString> VitiDir = column("VitiDir", chars(40));
    Column<QString> VitiPob = column("VitiPob", chars(40)); ///< Town.
    Column<QString> VitInv = column("VitInv", chars(7));    ///< INV registration.
    Column<QString> VitRuc = column("VitRuc", chars(15));   ///< Tax number.
    Column<QString> VitIngBru = column("VitIngBru", chars(15));
    Column<QString> VitCajPrev = column("VitCajPrev", chars(50));
    Column<QString> VitDirInd = column("VitDirInd", chars(50));
    Column<QString> VitConIva = column("VitConIva", chars(25));
    Column<QString> VitSedeTim = column("VitSedeTim", chars(50));
    Column<int> GrpVitiNro = column("GrpVitiNro", digits(9).withSign());
};
extern const Growers VITICU;

/// The plots of each grower.
struct Plots : Table {
    Plots() : Table("CUADROS")
    {
        index({SuelNro});
        index({ObjCod});
    }
    Column<int> VitiNro = key("VitiNro", digits(9));
    Column<int> CuadNro = key("CuadNro", digits(6));
    Column<QString> CuadBaja = column("CuadBaja", chars(1)); ///< S inactive.
    Column<qint64> ObjCod = column("ObjCod", digits(10));
    Column<int> CuadUltLin = column("CuadUltLin", digits(3)); ///< The line number of the next terrace.
    Column<QString> CuadDes = column("CuadDes", chars(30));
    Column<int> SuelNro = column("SuelNro", digits(3));
    Column<QString> CuadConReg = column("CuadConReg", chars(15)); ///< Code at the regulatory council.
    Column<QString> CuadTrab = column("CuadTrab", chars(1));      ///< S maintained by the company.
    Column<QString> CuadObs = column("CuadObs", longText());
    Column<int> CuadOrient = column("CuadOrient", digits(1));  ///< 1 north, clockwise to 8 north-west.
    Column<int> CuadAlt = column("CuadAlt", digits(4));        ///< Altitude in metres.
    Column<int> CuadPend = column("CuadPend", digits(2));      ///< Slope, %.
    Column<Decimal> CuadSup = column("CuadSup", digits(6, 4)); ///< Hectares, summed from its terraces.
    Column<int> CuadPlnts = column("CuadPlnts", digits(9));    ///< Plants, likewise.
};
extern const Plots CUADROS;

/// The terraces of each plot, each planted with one variety.
struct Terraces : Table {
    Terraces() : Table("CUAVAR") { index({VariNro}); }
    Column<int> VitiNro = key("VitiNro", digits(9));
    Column<int> CuadNro = key("CuadNro", digits(6));
    Column<int> CuadLin = key("CuadLin", digits(3));
    Column<QString> CuaVBaja = column("CuaVBaja", chars(1)); ///< S inactive.
    Column<int> BancCod = column("BancCod", digits(6));      ///< The code that users see.
    Column<int> VariNro = column("VariNro", digits(3));
    Column<int> CuaVPlnts = column("CuaVPlnts", digits(5));    ///< Plants.
    Column<Decimal> CuaVSup = column("CuaVSup", digits(6, 4)); ///< Hectares.
    Column<int> CuaVEdad = column("CuaVEdad", digits(4));      ///< Planting year.
    Column<QString> CuaVMarc = column("CuaVMarc", chars(10));  ///< Planting frame.
    Column<Decimal> CuaVGrad = column("CuaVGrad", digits(4, 2));
    Column<int> CuaVProd = column("CuaVProd", digits(6));
    Column<QString> CuaVTipPln = column("CuaVTipPln", chars(9)); ///< Planting type.
    Column<QString> CuaVObs = column("CuaVObs", chars(25));
    Column<QString> CuaVClon = column("CuaVClon", chars(15));
    Column<QString> CuaVPortaI = column("CuaVPortaI", chars(15)); ///< Rootstock.
    Column<Decimal> CuaVPrev = column("CuaVPrev", digits(7, 2));  ///< Expected kilograms.
    Column<Decimal> CuaVDone = column("CuaVDone", digits(7, 2));
};
extern const Terraces CUAVAR;

/// The campaigns for which a plot has data.
struct PlotCampaigns : Table {
    PlotCampaigns() : Table("CUADCAMP") {}
    Column<int> VitiNro = key("VitiNro", digits(9));
    Column<int> CuadNro = key("CuadNro", digits(6));
    Column<int> CuadCamp = key("CuadCamp", digits(4));
};
extern const PlotCampaigns CUADCAMP;

/// The trips in which growers delivered grapes.
struct GrapeDeliveries : Table {
    GrapeDeliveries() : Table("VIAJES") { index({VitiNro}); }
    Column<qint64> ViajNro = key("ViajNro", digits(10));
    Column<int> VitiNro = column("VitiNro", digits(9));
};
extern const GrapeDeliveries VIAJES;

/// The wines contracted with each grower.
struct WineContracts : Table {
    WineContracts() : Table("CONVINCI") { index({VitiCiu}); }
    Column<int> VinoCod = key("VinoCod", digits(9));
    Column<int> VitiCiu = key("VitiCiu", digits(9)); ///< The grower.
};
extern const WineContracts CONVINCI;

/// The headers of ALC and AEXP documents.
struct AlcHeaders : Table {
    AlcHeaders() : Table("ALCAEXP") { index({AlcAVariNr}); }
    Column<qint64> LcNroInt = key("LcNroInt", digits(10));
    Column<int> AlcAVariNr = column("AlcAVariNr", digits(3)); ///< Variety.
};
extern const AlcHeaders ALCAEXP;

} // namespace talmira
