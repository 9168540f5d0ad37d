#include "database/tables/fieldwork.h"
#include "fieldwork/editor_actions.h"
#include "fieldwork/programs.h"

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
    // The list has no letter column to mark rows with, so confirming has none to open: it only reloads.
    offerEditor(list, PERSONAS.PersCod, toperarios, "Debe seleccionar un operario.");
    list.run();
}

} // namespace talmira
