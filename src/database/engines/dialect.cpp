#include "database/engines/dialect.h"

namespace talmira {

QString Dialect::numberType(const Mask& mask)
{
    if (mask.decimals > 0)
        return QString("NUMERIC(%1,%2)").arg(mask.width + mask.decimals).arg(mask.decimals);
    return mask.width <= 4 ? "SMALLINT" : mask.width <= 9 ? "INTEGER" : "BIGINT";
}

const Dialect& dialectOf(Engine engine)
{
    if (engine == Engine::Sqlite)
        return sqliteDialect();
    return engine == Engine::PostgreSql ? postgreSqlDialect() : sqlServerDialect();
}

} // namespace talmira
