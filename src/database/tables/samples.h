#pragma once

#include "database/table.h"

namespace talmira {

/// Winery samples and grape maturation samples.
struct Samples : Table {
    Samples() : Table("MUESTRAS")
    {
        index({muesClas, muesStat, muesUrg, muesFHOrd});
        index({muesLote});
        index({ObjCod});
        index({LaboNro});
    }
    Column<qint64> muesNro = key("muesNro", digits(10));
    Column<QString> muesClas = column("muesClas", chars(1)); ///< B winery, M maturation.
    Column<int> UsuaCod = column("UsuaCod", digits(3));
    /// O requested, P programmed, S taken, A analysed, U published, N cancelled.
    Column<QString> muesStat = column("muesStat", chars(1));
    Column<qint64> muesLote = column("muesLote", digits(10));
    Column<int> muesUrg = column("muesUrg", digits(1));                 ///< 0 urgent, 9 normal.
    Column<DateTime> muesFHAna = column("muesFHAna", dateTime());       ///< Analysed.
    Column<DateTime> muesFHOrd = column("muesFHOrd", dateTime());       ///< Requested.
    Column<DateTime> muesFHPen = column("muesFHPen", dateTime());       ///< Programmed.
    Column<DateTime> muesFHSac = column("muesFHSac", dateTime());       ///< Taken.
    Column<DateTime> muesFHPub = column("muesFHPub", dateTime());       ///< Published.
    Column<Decimal> GradBe = column("GradBe", digits(3, 2).withSign()); ///< Adjusted degree.
    Column<Decimal> AnaAcidFac = column("AnaAcidFac", digits(1, 3));    ///< Factor of AcidTotMed.
    Column<int> muesAbrv = column("muesAbrv", digits(6));               ///< The number that users see.
    Column<int> muesCamp = column("muesCamp", digits(4));               ///< Campaign.
    Column<QString> muesObs = column("muesObs", longText());
    Column<Decimal> muesTemp = column("muesTemp", digits(2, 2));
    Column<Decimal> AcidTotMed = column("AcidTotMed", digits(2, 2)); ///< Measured total acidity.
    Column<Decimal> pH = column("pH", digits(1, 2));
    Column<Decimal> PT = column("PT", digits(3, 2));
    Column<Decimal> ANT = column("ANT", digits(3, 2));
    Column<Decimal> BT = column("BT", digits(3, 2));
    Column<Decimal> PesoMed = column("PesoMed", digits(4, 2));       ///< Weight of the berries weighed.
    Column<int> PesoGranos = column("PesoGranos", digits(4));        ///< How many were weighed.
    Column<Decimal> GradRefrac = column("GradRefrac", digits(3, 2)); ///< Measured degree.
    Column<qint64> ObjCod = column("ObjCod", digits(10));            ///< Where a winery sample was taken.
    Column<QString> muesProd = column("muesProd", chars(9).upperCase());
    Column<QString> muesTipo = column("muesTipo", chars(1));
    Column<QString> muesEtap = column("muesEtap", chars(8).upperCase());
    Column<int> muesUltLin = column("muesUltLin", digits(3)); ///< Last line number given.
    Column<int> muesBode = column("muesBode", digits(3));
    Column<int> muesCTM = column("muesCTM", digits(3)); ///< The CR winery of muesBode.
    Column<int> LaboNro = column("LaboNro", digits(3));
    Column<Decimal> muesCant = column("muesCant", digits(9, 2));
    Column<int> muesMed = column("muesMed", digits(3));
    Column<int> MuesUbic = column("MuesUbic", digits(9));
    Column<QString> CalidSubj1 = column("CalidSubj1", chars(3));
    Column<QString> CalidSubj2 = column("CalidSubj2", chars(3));
    Column<QString> muesLoteRe = column("muesLoteRe", chars(15)); ///< The lot's reference.
    /// First and last position of a range within the object.
    Column<int> muesOIni = column("muesOIni", digits(4));
    Column<int> muesOFin = column("muesOFin", digits(4));
};
extern const Samples MUESTRAS;

/// The analyses requested for each sample, and their measurements.
struct SampleLines : Table {
    SampleLines() : Table("MUESLI") { index({OperCod, muesStatLi}); }
    Column<qint64> muesNro = key("muesNro", digits(10));
    Column<int> muesNroLin = key("muesNroLin", digits(3));
    Column<QString> OperCod = column("OperCod", chars(6).upperCase());
    Column<QString> muesStatLi = column("muesStatLi", chars(1)); ///< O open, C closed.
    Column<Decimal> muesMed1 = column("muesMed1", digits(7, 4).withSign());
    Column<Decimal> muesMed2 = column("muesMed2", digits(7, 4).withSign());
    Column<Decimal> muesMed3 = column("muesMed3", digits(7, 4).withSign());
};
extern const SampleLines MUESLI;

/// The terraces from which each maturation sample was taken.
struct SampledTerraces : Table {
    SampledTerraces() : Table("MUESMAD")
    {
        index({VitiNro, CuadNro, CuadLin});
        index({AnaNro});
    }
    Column<qint64> muesNro = key("muesNro", digits(10));
    Column<int> VitiNro = key("VitiNro", digits(9));
    Column<int> CuadNro = key("CuadNro", digits(6));
    Column<int> CuadLin = key("CuadLin", digits(3));
    Column<int> AnaNro = column("AnaNro", digits(9)); ///< In MUESUVA; 0 in the rows of MUESTRAS.
};
extern const SampledTerraces MUESMAD;

/// Grape samples of the older model, which can only be deleted.
struct GrapeSamples : Table {
    GrapeSamples() : Table("MUESUVA") {}
    Column<int> AnaNro = key("AnaNro", digits(9));
};
extern const GrapeSamples MUESUVA;

/// Laboratories.
struct Laboratories : Table {
    Laboratories() : Table("LABORATO") {}
    Column<int> LaboNro = key("LaboNro", digits(3));
    Column<QString> LaboAbrv = column("LaboAbrv", chars(5).upperCase());
    Column<QString> LaboNom = column("LaboNom", chars(30));
    Column<QString> LaboDir = column("LaboDir", chars(40));
    Column<QString> LaboTel = column("LaboTel", chars(20));
};
extern const Laboratories LABORATO;

} // namespace talmira
