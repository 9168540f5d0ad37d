/*
 * Turns a period and a set of optional filters into one export of maturation samples. The shared
 * query from maturationRows is narrowed and sorted first, while the column list is built beside
 * it, and both go to sendRows together. The choice of one line per plot has to change query and
 * columns alike, so the two are settled in the same branch.
 */
#include "admin/programs.h"
#include "database/tables/vineyard.h"
#include "samples/maturation_rows.h"
#include "samples/programs.h"

namespace talmira {

void rmumxdia(QDate& from, QDate& to, int& grower, int& plot, int& variety, const QString& file,
              const QString& format, const QString& output, const QString& onePerPlot)
{
    // The upper bound is the start of the day after `to`, because muesFHAna carries a time: with
    // `to` on 31 March, a sample of 23:59 that day is still in.
    Query rows = maturationRows().where(MUESTRAS.muesFHAna >= DateTime(from)
                                        && MUESTRAS.muesFHAna < DateTime(to.addDays(1)));
    // In each of the three filters 0 means no restriction. Plots are keyed by grower and number,
    // so a plot given without a grower matches that number under every grower.
    if (grower != 0)
        rows.where(MUESMAD.VitiNro == grower);
    if (plot != 0)
        rows.where(MUESMAD.CuadNro == plot);
    if (variety != 0)
        rows.where(CUAVAR.VariNro == variety);

    std::vector<OutputColumn> columns{{"Fecha", MUESTRAS.muesFHAna},
                                      {"Número", MUESTRAS.muesAbrv},
                                      {"Viticultor", MUESMAD.VitiNro},
                                      {"Parcela", MUESMAD.CuadNro},
                                      {"Descripción", CUADROS.CuadDes}};
    // One line per plot: a sample's terraces of one plot are told once, without their lines and varieties.
    rows.orderBy({MUESTRAS.muesFHAna, MUESTRAS.muesAbrv, MUESMAD.VitiNro, MUESMAD.CuadNro});
    if (onePerPlot == u"S") {
        rows.distinct();
    } else {
        rows.orderBy({MUESMAD.CuadLin});
        columns.insert(columns.end(), {{"Bancal", MUESMAD.CuadLin}, {"Variedad", VARIED.VariCod}});
    }
    columns.insert(columns.end(), {{"Granos", MUESTRAS.PesoGranos},
                                   {"Peso", MUESTRAS.PesoMed},
                                   {"Temperatura", MUESTRAS.muesTemp},
                                   {"Grado medido", MUESTRAS.GradRefrac},
                                   {"Ajustado", MUESTRAS.GradBe},
                                   {"Acidez medida", MUESTRAS.AcidTotMed},
                                   {"Factor", MUESTRAS.AnaAcidFac},
                                   {"pH", MUESTRAS.pH},
                                   {"PT", MUESTRAS.PT},
                                   {"ANT", MUESTRAS.ANT},
                                   {"BT", MUESTRAS.BT}});
    const QString title = "Muestras de maduración por día";
    // The title stands in as file name only for "FIL" with no name given; otherwise `file` is
    // passed on as it came, even empty.
    sendRows(title, rows, columns,
             {.file = output == u"FIL" && file.isEmpty() ? title : file, .format = format, .output = output});
}

} // namespace talmira
