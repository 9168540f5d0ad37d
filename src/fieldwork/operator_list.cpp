#include "database/tables/fieldwork.h"
#include "fieldwork/programs.h"
#include "forms/list.h"

namespace talmira {

void woperarios()
{
    List list({.name = "WOperarios",
               .title = "Trabajar con operarios",
               .helpTopic = 262798,
               .dialogWord = "Diálogo",
               .userTip = "Nombre de Usuario para Orvenda"},
              from(PERSONAS).orderBy({PERSONAS.PersApelli, PERSONAS.PersNombre}));
    list.filter("Operario >=", atLeast(PERSONAS.PersCod));
    const Variable<QString> name(chars(40).upperCase(), "Nombre");
    list.filter("Nombre ::", name);
    list.where([&list, name] {
        const QString typed = list[name];
        return beginsWith(PERSONAS.PersNombre, typed) || beginsWith(PERSONAS.PersApelli, typed);
    });

    list.column(" Número ", PERSONAS.PersCod);
    list.column(" Nombre ", chars(40).upperCase(), [](const Row& row) {
        return Value(QString("%1, %2")
                         .arg(row[PERSONAS.PersApelli].trimmed(), row[PERSONAS.PersNombre].trimmed())
                         .left(40));
    });
    list.column(" Cuadrilla ", PERSONAS.PersCdrNro);
    list.carry({PERSONAS.PersApelli, PERSONAS.PersNombre});

    // The list has no letter column to mark rows with, so confirming has none to open: it only reloads.
    list.action(Actions::confirm).tip("Modifica el Item Seleccionado");
    list.withoutRow("Debe seleccionar un operario.");
    list.addAction([] { toperarios(0, Mode::Insert); }, "Ingresar Datos ->F6", Reload::KeepingPosition);
    const auto withOperator = [](Mode mode) {
        return [mode](const Row& row) {
            if (row[PERSONAS.PersCod] <= 0)
                refuse("Debe seleccionar un operario.");
            toperarios(row[PERSONAS.PersCod], mode);
        };
    };
    list.rowAction("eliminar", withOperator(Mode::Delete), Reload::FromTop)
        .button("Eliminar.bmp", "Eliminar Información");
    list.rowAction("modificar", withOperator(Mode::Update), Reload::KeepingPosition)
        .button("modifica.bmp", "Modificar");
    list.idleAction("visualizar", "Ver.bmp", "Ver Información");
    list.idleAction("elegir", "elegir.bmp", "Seleccionar ->F4");
    list.idleAction("imprimir", "Imprimir.bmp", "Emite Reportes ->F3");
    list.run();
}

} // namespace talmira
