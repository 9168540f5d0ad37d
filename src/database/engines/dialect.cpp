/*
 * Maps number masks to column types, lends engines without a part of their own a shared empty one,
 * and picks the dialect for an engine.
 */
#include "database/engines/dialect.h"

#include "database/console/console_dialect.h"
#include "database/console/login_dialect.h"
#include "database/console/trail_dialect.h"
#include "database/engines/session_dialect.h"

namespace talmira {

QString Dialect::numberType(const Mask& mask)
{
    // The mask's width leaves out the decimals, but NUMERIC's precision counts them: width 10 with
    // 2 gives NUMERIC(12,2).
    if (mask.decimals > 0)
        return QString("NUMERIC(%1,%2)").arg(mask.width + mask.decimals).arg(mask.decimals);
    // Nines decide: 9999 fits SMALLINT, 99999 does not; nine digits fit INTEGER, ten may not.
    return mask.width <= 4 ? "SMALLINT" : mask.width <= 9 ? "INTEGER" : "BIGINT";
}

const ConsoleDialect& Dialect::console() const
{
    static const ConsoleDialect none;
    return none;
}

const LoginDialect& Dialect::logins() const
{
    static const LoginDialect none;
    return none;
}

const TrailDialect& Dialect::trail() const
{
    static const TrailDialect none;
    return none;
}

const SessionDialect& Dialect::session() const
{
    static const SessionDialect none;
    return none;
}

const Dialect& dialectOf(Engine engine)
{
    if (engine == Engine::Sqlite)
        return sqliteDialect();
    return engine == Engine::PostgreSql ? postgreSqlDialect() : sqlServerDialect();
}

} // namespace talmira
