/*
 * Stores a small set of sample machines, a crew, its people and cost centres, each row giving its
 * values in the order of the columns listed before it.
 */
#include "database/tables/fieldwork.h"
#include "sample/parts.h"

namespace talmira {

void addSampleFieldwork()
{
    storeSample({MAQUINAS.MqCod, MAQUINAS.MqDsc, MAQUINAS.MqCostHora},
                {{1, "TRACTOR JOHN DEERE 5075E", 38.5_d}, {2, "PULVERIZADORA HARDI 600 L", 12}});
    storeSample({CUADRILL.CdrNro, CUADRILL.CdrDsc, CUADRILL.CdrClas}, {{1, "Cuadrilla de la Loma", "C"}});
    // The last value puts all three in crew 1, stored just above, so the two numbers must change
    // together.
    storeSample({PERSONAS.PersCod, PERSONAS.PersApelli, PERSONAS.PersNombre, PERSONAS.PersCdrNro},
                {{1, "FERNÁNDEZ", "JUAN CARLOS", 1}, {2, "PEREIRA", "LUCÍA", 1}, {3, "SOSA", "MARTÍN", 1}});
    storeSample({CTROCOST.CtrCst, CTROCOST.CtrDsc, CTROCOST.CtrTess, CTROCOST.CtrClas},
                {{10, "Viñedo propio", "V01", "C"}, {20, "Bodega", "B01", "B"}});
}

} // namespace talmira
