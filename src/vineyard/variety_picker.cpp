#include "vineyard/common.h"

namespace talmira {

void wselvari(int& variety)
{
    Picker picker({.name = "WSelVari", .title = "Seleccionar Variedades", .helpTopic = 262258}, VARIED);
    picker.filter("Variedad   >=", atLeast(VARIED.VariNro));
    picker.filter("Código      ::", startsWith(VARIED.VariCod));
    picker.filter("Nombre     ::", startsWith(VARIED.VariNom));
    picker.column(" Variedad ", VARIED.VariNro);
    picker.column(" Cod ", VARIED.VariCod);
    picker.column("         Nombre  ", VARIED.VariNom);
    picker.addAction(
        [] {
            Mode mode = Mode::Insert;
            tvaried(0, mode);
        },
        "Ingresar Datos", Reload::FromTop);
    picker.choose(VARIED.VariNro, variety);
}

} // namespace talmira
