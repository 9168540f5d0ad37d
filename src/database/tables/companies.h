#pragma once

#include "database/table.h"

namespace talmira {

/// The companies ("núcleos") whose books are kept; one is chosen at login.
struct Companies : Table {
    Companies() : Table("EMPRESA") { orderIndex({EmprNom}); }
    Column<int> EmprNro = key("EmprNro", digits(2)); ///< 1 to 9.
    Column<QString> EmprNom = column("EmprNom", chars(30));
    Column<QString> EmprDir = column("EmprDir", chars(30));
    Column<QString> EmprTel = column("EmprTel", chars(20));
    Column<QString> EmprRUC = column("EmprRUC", chars(15));   ///< Tax number.
    Column<int> EmprVitNro = column("EmprVitNro", digits(9)); ///< The company as a grower, in VITICU.
    Column<int> EmprBodeNr = column("EmprBodeNr", digits(4)); ///< Establishment number.
    Column<QString> EmpInv = column("EmpInv", chars(7));      ///< INV registration.
    Column<QString> EmpIngBru = column("EmpIngBru", chars(15));
    Column<QString> EmpCajPrev = column("EmpCajPrev", chars(50));
    Column<QString> EmpDirInd = column("EmpDirInd", chars(50));
    Column<Decimal> EmpCondIva = column("EmpCondIva", digits(3, 2));
    Column<QString> EmpSedeTim = column("EmpSedeTim", chars(50));
    Column<QString> EmpCodPais = column("EmpCodPais", chars(2));
    Column<QString> EmpSitIva = column("EmpSitIva", chars(25));
    Column<QString> EmprDenVitiN = column("EmprDenVitiN", chars(10)); ///< The company's word for a grower.
    Column<QString> EmprDenGrpN = column("EmprDenGrpN", chars(10));   ///< And for a group of growers.
};
extern const Companies EMPRESA;

/// The last number issued of each kind of document or object.
struct Numerators : Table {
    Numerators() : Table("NUMERA") {}
    Column<int> NumCod = key("NumCod", digits(2));
    Column<QString> NumDes = column("NumDes", chars(30));
    Column<qint64> NumUlt = column("NumUlt", digits(10));
};
extern const Numerators NUMERA;

/// The last number issued by the numerators that start again with each campaign.
struct CampaignNumerators : Table {
    CampaignNumerators() : Table("NUMCAMP") {}
    Column<int> NumCod = key("NumCod", digits(2));
    Column<int> NumCamp = key("NumCamp", digits(4));
    Column<qint64> NumUlt = column("NumUlt", digits(10));
};
extern const CampaignNumerators NUMCAMP;

/// The owners, with their addresses.
struct Owners : Table {
    Owners() : Table("PROPIETA") {}
    Column<int> PropNro = key("PropNro", digits(3));
    Column<QString> PropNom = column("PropNom", chars(30));
    Column<QString> PropDir = column("PropDir", chars(40));
    Column<QString> PropTel = column("PropTel", chars(20));
    Column<Decimal> PropPCaj = column("PropPCaj", digits(3, 1));
    Column<Decimal> PropPPal = column("PropPPal", digits(3, 1));
    Column<QString> PropBaja = column("PropBaja", chars(1)); ///< S inactive.
    Column<QString> PropAbrv = column("PropAbrv", chars(5));
};
extern const Owners PROPIETA;

/// Cost concepts.
struct CostConcepts : Table {
    CostConcepts() : Table("COSTCONC") {}
    Column<QString> ConcCod = key("ConcCod", chars(10));
    Column<QString> ConcDes = column("ConcDes", chars(30));
    Column<QString> ConcTipo = column("ConcTipo", chars(1));
    Column<QString> ConTcomp = column("ConTcomp", chars(3));
};
extern const CostConcepts COSTCONC;

} // namespace talmira
