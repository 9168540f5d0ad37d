#include "cellar/programs.h"
#include "database/query.h"
#include "database/tables/cellar.h"
#include "forms/list.h"

// Groups are map objects of kind G that hold only a name. The controls know a group by a code of eight
// capitals: the start of its name.

namespace talmira {

namespace {

QString codeOf(const QString& name)
{
    return name.left(8).trimmed().toUpper();
}

} // namespace

void pgetgrupo(QString& code, qint64& group)
{
    group = 0;
    const QString wanted = code.trimmed().toUpper();
    for (const Row& row : from(OBJETOS)
                              .select({OBJETOS.ObjCod, OBJETOS.objDesV})
                              .where(OBJETOS.objTipo == "G")
                              .orderBy({OBJETOS.ObjCod})
                              .all())
        if (codeOf(row[OBJETOS.objDesV]) == wanted) {
            group = row[OBJETOS.ObjCod];
            code = wanted;
            return;
        }
}

void wselgrupo(qint64& group, QString& code)
{
    Picker picker({.name = "WSelGrupo", .title = "Seleccionar Grupo"}, OBJETOS);
    picker.where([] { return OBJETOS.objTipo == "G"; });
    picker.filter("Nombre ::", startsWith(OBJETOS.objDesV));
    picker.column(" Grupo ", OBJETOS.ObjCod);
    // The code is what a group field takes; the number alone would send the user to type the wrong thing.
    picker.column(" Código ", chars(8), [](const Row& row) { return Value(codeOf(row[OBJETOS.objDesV])); });
    picker.column(" Nombre ", OBJETOS.objDesV);
    picker.disabledAddAction("Ingresar Datos", Reload::FromTop);
    if (const auto row = picker.choose()) {
        group = (*row)[OBJETOS.ObjCod];
        code = codeOf((*row)[OBJETOS.objDesV]);
    }
}

} // namespace talmira
