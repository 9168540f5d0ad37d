#include "database/engines/dialect.h"

namespace talmira {

QString Dialect::numberType(const Mask& mask)
{
    if (mask.decimals > 0)
        return QString("NUMERIC(%1,%2)").arg(mask.width + mask.decimals).arg(mask.decimals);
    return mask.width <= 4 ? "SMALLINT" : mask.width <= 9 ? "INTEGER" : "BIGINT";
}

QString Dialect::refusalLead(const QString& sqlState) const
{
    if (unmeasurable(sqlState))
        return "La consulta no se puede leer por partes, y podría pasar la memoria del programa: no se "
               "ejecutó. "
               "Envíe cada sentencia por separado, y las filas con una consulta sola (SELECT ...).";
    if (pastTempFiles(sqlState))
        return QString(
                   "La sentencia necesitó en el servidor más archivos temporales de los %1 MB que permite "
                   "la consola, y el servidor la detuvo.")
            .arg(consoleTempFileMegabytes);
    return "El servidor de la base de datos rechazó la operación.";
}

const Dialect& dialectOf(Engine engine)
{
    if (engine == Engine::Sqlite)
        return sqliteDialect();
    return engine == Engine::PostgreSql ? postgreSqlDialect() : sqlServerDialect();
}

} // namespace talmira
