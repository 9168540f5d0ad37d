/*
 * Stores the general and the laboratory preferences, each as a single row with code 0. The winery
 * and tank they point to are looked up, so the cellar has to be filled first.
 */
#include "database/tables/settings.h"
#include "database/tables/cellar.h"
#include "sample_winery/parts.h"

namespace talmira {

void addSampleSettings()
{
    const int winery = from(BODEGAS).orderBy({BODEGAS.bodeNro}).value(BODEGAS.bodeNro);
    const qint64 tank = from(DEPOSITO).where(DEPOSITO.PileCod == "TK01").value(DEPOSITO.PileNro);
    // In the laboratory's row further down, the coefficient of 0.2 makes a sample at 22.5 degrees
    // differ by 2.5 * 0.2 = 0.5.
    storeSample({PREFEREN.prefCod, PREFEREN.PrfBodeCom, PREFEREN.PrfDepoCom, PREFEREN.PrfSuperTi,
                 PREFEREN.PrfMermVas, PREFEREN.PrfMermDep, PREFEREN.PrfTasaIva, PREFEREN.PrfRzSocPr},
                {{0, winery, tank, 1, 1.5_d, 0.5_d, 21_d, "Cerro del Ñandú S.A."}});
    // The adjusted degree corrects two tenths for each degree of temperature above 20.
    storeSample({PREFLABO.LPrfCod, PREFLABO.AgendaAuto, PREFLABO.LPrfPubAut, PREFLABO.LPrfTrabAu,
                 PREFLABO.LPrfMuesAu, PREFLABO.LaboFact, PREFLABO.LPrfGrado, PREFLABO.LPrfCoef1,
                 PREFLABO.LPrfCoef2, PREFLABO.LPrfCoef3, PREFLABO.LPrfTenAzu},
                {{0, "S", "S", "N", "N", 1.5_d, "B", 1_d, 0_d, 0.2_d, 1_d}});
}

} // namespace talmira
