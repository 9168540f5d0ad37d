/*
 * Answers lookups on operations and their types; the type names live in one fixed table of
 * letters.
 */
#include "operations/programs.h"

#include "database/query.h"
#include "database/tables/operations.h"

namespace talmira {

Programs operationPrograms()
{
    return {{"ptraslados", [] { woperaciones(u'T'); }}};
}

void pexistetipooper(QChar type, bool& exists)
{
    // Existence is read off the name: u'M' finds a text and gives true, u'X' finds none and gives
    // false. A type listed with an empty name would therefore count as missing.
    QString name;
    pdesctipooper(type, name);
    exists = !name.isEmpty();
}

void pdesctipooper(QChar type, QString& name)
{
    static const QHash<QChar, QString> names = {{u'A', "Análisis"},           {u'C', "Correcciones"},
                                                {u'F', "Faenas de Bodega"},   {u'M', "Tipos de Trasiegos"},
                                                {u'T', "Tipos de Traslados"}, {u'R', "Tratamientos de Campo"},
                                                {u'N', "Muestras de Campo"},  {u'E', "Faenas de Campo"}};
    name = names.value(type);
}

void pgetoperdat(const QString& code, QString& description, QString& type, bool& missing)
{
    const auto row = find(OPERA, {code});
    missing = !row;
    description = row ? (*row)[OPERA.OperDesc] : QString();
    type = row ? (*row)[OPERA.OperTipo] : QString();
}

} // namespace talmira
