#include "vineyard/common.h"

namespace talmira {

void wselcuad(int& grower, int& plot)
{
    const QString word = growerWord().trimmed();
    Picker picker({.name = "WSelCuad", .title = "Seleccionar Parcelas", .helpTopic = 262237},
                  plotsWithGrowers());
    picker.filter(word + " >=", atLeast(CUADROS.VitiNro));
    picker.filter("Parcela >=", atLeast(CUADROS.CuadNro));
    picker.filter("Descripción ::", startsWith(CUADROS.CuadDes));
    addPlotStatusFilter(picker);
    picker.reloadOnLeavingFilter();
    picker.fillsAPageAtATime();
    picker.column(word, CUADROS.VitiNro);
    picker.column(" Nombre ", VITICU.VitiNom);
    picker.column(" Parcela ", CUADROS.CuadNro);
    picker.column(" Descripción ", CUADROS.CuadDes);
    picker.addAction([&] { tcuadros(picker.current()[CUADROS.VitiNro], 0); }, "Ingresar Datos",
                     Reload::FromTop);
    if (const auto row = picker.choose()) {
        grower = (*row)[CUADROS.VitiNro];
        plot = (*row)[CUADROS.CuadNro];
    }
}

void wselvipa(int grower, int& plot)
{
    Picker picker({.name = "WSelViPa", .title = "Seleccionar Parcela", .helpTopic = 262260},
                  from(CUADROS).where(CUADROS.VitiNro == grower));
    picker.filter(growerWord().trimmed() + " =", CUADROS.VitiNro).byDefault(grower).readOnly();
    picker.filter("Parcela >=", atLeast(CUADROS.CuadNro));
    picker.statusFilter("Ver", CUADROS.CuadBaja);
    picker.reloadOnLeavingFilter();
    picker.fillsAPageAtATime();
    picker.column(" Parcela ", CUADROS.CuadNro);
    picker.column(" Descripción ", CUADROS.CuadDes);
    picker.addAction([grower] { tcuadros(grower, 0); }, "Ingresar Datos", Reload::FromTop);
    picker.choose(CUADROS.CuadNro, plot);
}

void wselvacu(int grower, int plot, int& variety)
{
    Picker picker({.name = "WSelVaCu", .title = "Selección de variedad en parcela", .helpTopic = 262238},
                  from(CUAVAR)
                      .leftJoin(VARIED, VARIED.VariNro == CUAVAR.VariNro)
                      .where(hasKey(CUAVAR, {grower, plot}) && CUAVAR.CuaVBaja != "S"));
    picker.field(growerWord(), CUAVAR.VitiNro).byDefault(grower).readOnly().lookUp(VITICU);
    picker.echo(VITICU.VitiNom);
    picker.field("Parcela", CUAVAR.CuadNro)
        .byDefault(plot)
        .readOnly()
        .width(9)
        .lookUp(CUADROS, {CUAVAR.VitiNro, CUAVAR.CuadNro});
    picker.echo(CUADROS.CuadDes);
    picker.column(" Bancal ", CUAVAR.BancCod);
    picker.column(" Variedad ", CUAVAR.VariNro);
    picker.column(" Nombre ", VARIED.VariNom);
    picker.column(" Año ", CUAVAR.CuaVEdad);
    picker.addAction([grower] { tcuadros(grower, 0); }, "Ingresar Datos", Reload::FromTop);
    picker.choose(CUAVAR.VariNro, variety);
}

} // namespace talmira
