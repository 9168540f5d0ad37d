/*
 * Lets the user pick an operation of one type, or enter a new one from the same list, and puts the
 * chosen OperCod in code.
 */
#include "operations/operation_list.h"

namespace talmira {

void wseloperxtipo(QChar type, QString& code)
{
    Picker picker({.name = "WSelOperxTipo", .title = "Selección de " + typeName(type), .helpTopic = 262776},
                  from(OPERA).where(OPERA.OperTipo == QString(type)));
    listOperations(picker);
    picker.addAction([type] { poperacion({}, type, Mode::Insert); }, "Ingresar Datos", Reload::FromTop);
    picker.choose(OPERA.OperCod, code);
}

} // namespace talmira
