/*
 * Stores the sample vineyards, from the lookup tables of departments, soils, varieties and grower
 * groups to the growers, their terraces and their plots. Later rows refer to earlier ones by
 * number, so the literals have to agree across the calls. Terraces are stored before the plots
 * they belong to, because the closing loop ends each plot with a step that follows both.
 */
#include "database/tables/vineyard.h"
#include "sample_winery/parts.h"
#include "vineyard/programs.h"

namespace talmira {

void addSampleVineyard()
{
    storeSample({DEPART.DepaCod, DEPART.DepaNom}, {{1, "CANELONES"}, {2, "MALDONADO"}, {3, "COLONIA"}});
    storeSample({SUELOS.SuelNro, SUELOS.SuelDes},
                {{1, "Arcilloso"}, {2, "Calcáreo"}, {3, "Franco arenoso"}, {4, "Granítico"}});
    storeSample({VARIED.VariNro, VARIED.VariCod, VARIED.VariNom, VARIED.VariColor, VARIED.VariIcono},
                {{1, "TAN", "TANNAT", "T", "uva"},
                 {2, "MER", "MERLOT", "T", "uva"},
                 {3, "CHA", "CHARDONNAY", "B", "uva"},
                 {4, "ALB", "ALBARIÑO", "B", "uva"}});
    storeSample({GRPVITI.GrpVitiNro, GRPVITI.GrpVitiNom},
                {{1, "Viñedos propios"}, {2, "Cooperativa del Sur"}});
    storeSample({VITICU.VitiNro, VITICU.VitiNom, VITICU.VitiDir, VITICU.VitiPob, VITICU.VitInv,
                 VITICU.GrpVitiNro, VITICU.VitiBaja},
                {{1, "CERRO DEL ÑANDÚ", "Camino de las Viñas 1450", "Las Piedras", "A-10231", 1, "N"},
                 {2, "IBÁÑEZ, MARÍA ELENA", "Ruta 48, km 17", "El Colorado", "A-10877", 2, "N"},
                 {3, "HERMANOS PEIRANO", "Camino Folle 320", "Progreso", "B-20415", 2, "N"}});
    // Plants, spacing and surface agree in each row: 8400 plants at 2.5 x 1 metres take 21000
    // square metres, which is 2.1 hectares. Change one and the other two have to follow. The first
    // three numbers are grower, plot and terrace line; the line starts again at 1 in each plot.
    storeSample({CUAVAR.VitiNro, CUAVAR.CuadNro, CUAVAR.CuadLin, CUAVAR.BancCod, CUAVAR.VariNro,
                 CUAVAR.CuaVPlnts, CUAVAR.CuaVSup, CUAVAR.CuaVEdad, CUAVAR.CuaVMarc, CUAVAR.CuaVTipPln,
                 CUAVAR.CuaVPortaI, CUAVAR.CuaVPrev, CUAVAR.CuaVBaja},
                {{1, 1, 1, 11, 1, 8400, 2.1_d, 1998, "2,5 x 1", "Espaldera", "SO4", 21000, "N"},
                 {1, 1, 2, 12, 2, 5200, 1.3_d, 2006, "2,5 x 1", "Espaldera", "3309 C", 14300, "N"},
                 {1, 2, 1, 21, 4, 6100, 1.525_d, 2014, "2,5 x 1", "Lira", "101-14", 13700, "N"},
                 {2, 1, 1, 1, 3, 3300, 0.99_d, 2009, "3 x 1", "Espaldera", "SO4", 9900, "N"}});

    // Grower and plot together name a plot, since both growers have a plot 1. Each pair here
    // matches terraces stored above.
    const struct {
        int grower;
        int plot;
        const char* name;
        int soil;
    } plots[] = {{1, 1, "La Loma", 2}, {1, 2, "El Bajo", 1}, {2, 1, "Los Ceibos", 3}};
    for (const auto& [grower, plot, name, soil] : plots) {
        qint64 object = 0;
        // Comes before the plot's row, which stores the object number held in this variable as its
        // ObjCod.
        poparcela(grower, plot, object);
        storeSample({CUADROS.VitiNro, CUADROS.CuadNro, CUADROS.CuadDes, CUADROS.SuelNro, CUADROS.ObjCod,
                     CUADROS.CuadOrient, CUADROS.CuadPend, CUADROS.CuadAlt, CUADROS.CuadTrab,
                     CUADROS.CuadBaja},
                    {{grower, plot, name, soil, object, 1, 4, 62, grower == 1 ? "S" : "N", "N"}});
        // Runs last for each plot, when its row and its terraces are both stored.
        pfixsupplnts(grower, plot);
    }
}

} // namespace talmira
