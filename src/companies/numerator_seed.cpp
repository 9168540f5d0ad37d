/*
 * Brings the rows of NUMERA into line with a fixed list of codes and descriptions, showing a
 * status message meanwhile. Missing rows are inserted, the others only get their description
 * again, and one commit at the end stores it all.
 */
#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/companies.h"
#include "forms/messages.h"

#include <QScopeGuard>

namespace talmira {

namespace {

// The codes are the keys of the stored rows and must agree with `Numerator`, which names only some
// of them. A changed code would start another series instead of renaming one.
constexpr std::pair<int, const char*> numerators[] = {
    {1, "Muestras (global)"},
    {2, "ORDTs (global)"},
    {3, "Muestras de uva (campaña)"},
    {4, "Inventario (global)"},
    {5, "Lote (global)"},
    {6, "Objeto (global)"},
    {7, "Recipiente (global)"},
    {8, "Especificación (global)"},
    {9, "Máquinas (global)"},
    {10, "Viajes (global)"},
    {11, "Nº viaje en vendimia (N/C)"},
    {12, "Cuadrilla (global)"},
    {13, "Plantilla de fraccionado"},
    {14, "Coste (global)"},
    {15, "Nº de muestra de vendimia"},
    {16, "Nº de muestra de bodega"},
    {17, "Centro de coste"},
    {18, "Nº ORDTs de bodega"},
    {19, "Nº ORDTs de campo"},
    {20, "Operarios (global)"},
    {21, "Movimientos de operarios"},
    {22, "Registro de costes"},
    {23, "MOVIMIENTO DE PRODUCTOS"},
    {24, "Plantilla de rendimiento"},
    {25, "Nº de muestra de maduración"},
    {26, "Tipos de movimientos"},
    {27, "Destinos"},
    {28, "ULTIMO NUMERO PEDINRO"},
    {29, "NUMERO CAMP.-PROV.-SUPT"},
    {30, "NUMERO CAMP.-DEST.-SUPT"},
    {31, "NUMERO DE ENVASADO"},
    {32, "NUMERO CAMP.-PROV P/VAS"},
    {33, "NUMERO CAMP.-DEST P/VAS"},
    {39, "MOVIMIENTO DE VASIJAS"},
    {40, "PLANTILLA DE PRESENTACION"},
    {41, "TIPOS DE CALIFICACIONES"},
    {42, "NUMERO DE CONTRATO"},
    {43, "TIPO MOVIMIENTO LTS DE TERCERO"},
    {44, "CERTIFICACIONES DE VINOS"},
    {45, "ALC / AEXP"},
};

} // namespace

void pmantnum()
{
    showStatus("Generando descripciones de numeradores...");
    // Clears the message however the function ends, also when a statement throws.
    const auto clearStatus = qScopeGuard([] { showStatus({}); });
    for (const auto& [code, description] : numerators) {
        if (insertIfNew(NUMERA, {{NUMERA.NumCod, code}, {NUMERA.NumDes, description}}))
            continue;
        // Only the description is written, so a series in use keeps its last number and the
        // function can be run again at any time.
        update(NUMERA, {{NUMERA.NumDes, description}}, NUMERA.NumCod == code);
        if (cancelRequested())
            break;
    }
    // Reached after a cancel too: the rows done so far are kept, and another run completes the
    // rest.
    commit();
}

} // namespace talmira
