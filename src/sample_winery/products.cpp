/*
 * Stores units of measure, then families, kinds and the products that refer to them, and lastly
 * two presentations. Lots, orders and specifications elsewhere use these product and unit codes,
 * so a code changed here has to change there as well.
 */
#include "database/tables/products.h"
#include "products/programs.h"
#include "sample_winery/parts.h"

namespace talmira {

void addSampleProducts()
{
    // Each unit names a base and the factor that leads to it: 3 hl are 300 of unit 1, and 27 mg/l
    // are 0.027 of unit 6, g/l. A unit that is its own base has factor 1.
    storeSample({MEDIDA.Cod_medida, MEDIDA.MediDes, MEDIDA.MediSimb, MEDIDA.MediBase, MEDIDA.MediFact,
                 MEDIDA.MediCant, MEDIDA.MediDosis, MEDIDA.MediAnalis},
                {{4, "Hectolitros", "hl", 1, 100, "S", "N", "N"},
                 {5, "Gramos por hectolitro", "g/hl", 5, 1, "N", "S", "N"},
                 {6, "Gramos por litro", "g/l", 6, 1, "N", "S", "S"},
                 {7, "Miligramos por litro", "mg/l", 6, 0.001_d, "N", "S", "S"},
                 {8, "Por ciento en volumen", "% vol", 8, 1, "N", "N", "S"},
                 {9, "Unidades de pH", "pH", 9, 1, "N", "N", "S"}});
    // Called once the rows are in, so that the units loaded include the new ones.
    reloadUnits();
    storeSample({FAMILIAS.FamiCod, FAMILIAS.FamiDes}, {{"VI", "Vinos"}, {"EN", "Productos enológicos"}});
    // A subfamily is known by its family and its own code together, and products give both.
    storeSample({SUBFAM.FamiCod, SUBFAM.SFamCod, SUBFAM.SFamDes}, {{"VI", "TI", "Tintos"},
                                                                   {"VI", "BL", "Blancos"},
                                                                   {"VI", "RO", "Rosados"},
                                                                   {"EN", "CL", "Clarificantes"},
                                                                   {"EN", "CO", "Conservantes"}});
    storeSample({SUPERTIP.STipoNro, SUPERTIP.STipoDes, SUPERTIP.STipoAbrv},
                {{1, "Vinos a granel", "GRAN"}, {2, "Insumos", "INS"}});
    // The wines are measured in unit 1 and the two supplies in unit 2. The supplies stop before
    // the last column and so have no colour.
    storeSample({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.ElabTipo, PRODUCTO.FamiCod1, PRODUCTO.SFamCod1,
                 PRODUCTO.STipoNro, PRODUCTO.Cod_medida, PRODUCTO.ElabElabs, PRODUCTO.ElabBaja,
                 PRODUCTO.IncETess, PRODUCTO.ElabColor},
                {{"TANNAT", "Tannat", "P", "VI", "TI", 1, 1, "S", "N", "N", 0x36165e},
                 {"MERLOT", "Merlot", "P", "VI", "TI", 1, 1, "S", "N", "N", 0x3a2496},
                 {"ROSADO", "Rosado", "P", "VI", "RO", 1, 1, "S", "N", "N", 0x968ce8},
                 {"CHARDO", "Chardonnay", "P", "VI", "BL", 1, 1, "S", "N", "N", 0x54bee2},
                 {"ALBARIÑO", "Albariño", "P", "VI", "BL", 1, 1, "S", "N", "N", 0x82d6d6},
                 {"METABISUL", "Metabisulfito de potasio", "M", "EN", "CO", 2, 2, "N", "N", "N"},
                 {"BENTONITA", "Bentonita sódica", "M", "EN", "CL", 2, 2, "N", "N", "N"}});
    // These numbers belong to presentations; the laboratory's specification 901 is unrelated.
    storeSample({PLLAPRES.PresNro, PLLAPRES.PresDes},
                {{901, "Botella de 750 ml, caja de 6"}, {902, "Bag in box de 3 litros"}});
}

} // namespace talmira
