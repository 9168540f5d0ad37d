#pragma once

#include "database/table.h"

namespace talmira {

/// Products and auxiliary materials. The row with a blank code stands for "none".
struct Products : Table {
    Products() : Table("PRODUCTO")
    {
        index({ElabTipo, ElabNro});
        index({FamiCod1, SFamCod1});
        index({Cod_medida});
        index({SpecNro});
        index({STipoNro});
        orderIndex({ElabTipo, ElabNom});
    }
    Column<QString> ElabNro = key("ElabNro", chars(9).upperCase());
    Column<QString> FamiCod1 = column("FamiCod1", chars(2).upperCase()); ///< Type, in FAMILIAS.
    Column<QString> SFamCod1 = column("SFamCod1", chars(2).upperCase()); ///< Subtype, in SUBFAM.
    Column<QString> ElabNom = column("ElabNom", chars(30));
    Column<int> Cod_medida = column("Cod_medida", digits(3));
    Column<Decimal> factorLitr = column("factorLitr", digits(6, 4));
    Column<int> ElabColor =
        column("ElabColor", digits(8)); ///< Not the wine's colour: the one the map fills its lots with.
    Column<Decimal> ElabMin = column("ElabMin", digits(8, 2));
    Column<QString> FamiCod2 = column("FamiCod2", chars(2).upperCase());
    Column<QString> SFamCod2 = column("SFamCod2", chars(2).upperCase());
    Column<QString> ElabBaja = column("ElabBaja", chars(1)); ///< S inactive.
    Column<QString> ElabLotes = column("ElabLotes", chars(1));
    Column<QString> ElabElabs = column("ElabElabs", chars(1)); ///< S followed per vintage.
    Column<QString> ElabTipo = column("ElabTipo", chars(1));   ///< P product, M auxiliary material.
    Column<int> SpecNro = column("SpecNro", digits(4));        ///< 0 none.
    Column<Decimal> PrdCapEnv = column("PrdCapEnv", digits(4, 3));
    Column<int> CalifNro = column("CalifNro", digits(3));
    Column<int> PrdCapMed = column("PrdCapMed", digits(3));
    Column<QString> ElabIcono = column("ElabIcono", chars(10));
    Column<int> STipoNro = column("STipoNro", digits(2));
    Column<QString> IncETess = column("IncETess", chars(1)); ///< S reported to the ERP.
    Column<QString> ClasProd = column("ClasProd", chars(3));
    Column<int> VinoCod = column("VinoCod", digits(9));
};
extern const Products PRODUCTO;

/// Units of measure.
struct Units : Table {
    Units() : Table("MEDIDA") {}
    Column<int> Cod_medida = key("Cod_medida", digits(3));
    Column<QString> MediSimb = column("MediSimb", chars(6));
    Column<Decimal> MediFact = column("MediFact", digits(6, 4)); ///< Base units in one of this.
    Column<QString> MediDes = column("MediDes", chars(30));
    Column<int> MediBase = column("MediBase", digits(3));        ///< The base unit.
    Column<QString> MediCant = column("MediCant", chars(1));     ///< S serves for quantities.
    Column<QString> MediDosis = column("MediDosis", chars(1));   ///< S for doses.
    Column<QString> MediAnalis = column("MediAnalis", chars(1)); ///< S for analyses.
    Column<QString> MedETess = column("MedETess", chars(3));     ///< The ERP's code.
};
extern const Units MEDIDA;

/// Product types.
struct ProductTypes : Table {
    ProductTypes() : Table("FAMILIAS") {}
    Column<QString> FamiCod = key("FamiCod", chars(2).upperCase());
    Column<QString> FamiDes = column("FamiDes", chars(30));
};
extern const ProductTypes FAMILIAS;

/// The subtypes of each product type.
struct ProductSubtypes : Table {
    ProductSubtypes() : Table("SUBFAM") {}
    Column<QString> FamiCod = key("FamiCod", chars(2).upperCase());
    Column<QString> SFamCod = key("SFamCod", chars(2).upperCase());
    Column<QString> SFamDes = column("SFamDes", chars(30));
};
extern const ProductSubtypes SUBFAM;

/// Product super types.
struct ProductSuperTypes : Table {
    ProductSuperTypes() : Table("SUPERTIP") {}
    Column<int> STipoNro = key("STipoNro", digits(2));
    Column<QString> STipoDes = column("STipoDes", chars(30));
    Column<QString> STipoAbrv = column("STipoAbrv", chars(5));
};
extern const ProductSuperTypes SUPERTIP;

/// Presentation templates.
struct PresentationTemplates : Table {
    PresentationTemplates() : Table("PLLAPRES") {}
    Column<int> PresNro = key("PresNro", digits(9));
    Column<QString> PresDes = column("PresDes", chars(40));
};
extern const PresentationTemplates PLLAPRES;

/// Wine types.
struct WineTypes : Table {
    WineTypes() : Table("TIPOVINO") { index({TVinSpec}); }
    Column<int> VinoCod = key("VinoCod", digits(9));
    Column<int> TVinSpec = column("TVinSpec", digits(4)); ///< Specification, in ESPEC.
};
extern const WineTypes TIPOVINO;

} // namespace talmira
