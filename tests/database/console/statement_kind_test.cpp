#include "database/console/statement_kind.h"

#include <gtest/gtest.h>

namespace talmira {

TEST(StatementKind, OnlyOneQueryThatChangesNothingIsARead)
{
    const struct {
        const char* sql;
        StatementKind kind;
    } cases[] = {
        {"", StatementKind::Empty},
        {"  -- nada\n /* tampoco */ ;", StatementKind::Empty},
        {"SELECT * FROM USUARI", StatementKind::ReadQuery},
        {"select UsuaNom from USUARI;", StatementKind::ReadQuery},
        {"SELECT 'a; INTO b' AS x, \"into\" FROM USUARI -- ; DELETE", StatementKind::ReadQuery},
        {"WITH u AS (SELECT * FROM USUARI) SELECT * FROM u", StatementKind::ReadQuery},
        {"SELECT nextval('s')", StatementKind::ReadQuery}, // a function's writes are the engine's to stop
        {"SELECT 1; DELETE FROM USUARI", StatementKind::Other},
        {"SELECT * INTO X FROM USUARI", StatementKind::Other},
        {"select/**/1;update USUARI set UsuaNom='X'", StatementKind::Other},
        {"WITH d AS (DELETE FROM AUDITO RETURNING *) SELECT * FROM d", StatementKind::Other},
        {"PRAGMA writable_schema=1", StatementKind::Other},
        {"ATTACH DATABASE 'x.db' AS x", StatementKind::Other},
        {"SELECT 'it''s'; DROP TABLE USUARI", StatementKind::Other},
        {"UPDATE USUARI SET UsuaMail = ''", StatementKind::Other},
    };
    for (const auto& [sql, kind] : cases) {
        for (const Engine engine : {Engine::Sqlite, Engine::PostgreSql, Engine::SqlServer})
            EXPECT_EQ(statementKind(sql, engine), kind) << sql << int(engine);
    }
    // What an engine makes of a byte order mark is its own.
    EXPECT_EQ(statementKind(QChar(0xfeff) + QString("SELECT 1"), Engine::PostgreSql), StatementKind::Other);
}

TEST(StatementKind, CommentsQuotesAndLineEndsAreReadAsEachEngineReadsThem)
{
    constexpr auto read = StatementKind::ReadQuery;
    constexpr auto other = StatementKind::Other;
    const struct {
        const char* sql;
        StatementKind sqlite, postgresql, sqlServer;
    } cases[] = {
        // The servers nest block comments; SQLite ends one at the first close.
        {"SELECT 1 /* /* */ ; DELETE FROM OPCION */", other, read, read},
        {"SELECT 1 /* /* */ [ */; COMMIT; DELETE FROM OPCION; SELECT ']'", read, other, other},
        // A carriage return ends a line comment on the servers only.
        {"SELECT 1 --\r; COMMIT; DELETE FROM OPCION", read, other, other},
        {"SELECT 1 --\n; DELETE FROM OPCION", other, other, other},
        // Brackets quote a name except on PostgreSQL, where they are a subscript.
        {"SELECT [a;DELETE] FROM t", read, other, read},
        // Dollar quotes and E'' strings are PostgreSQL's.
        {"SELECT $q$; DELETE FROM x$q$", other, read, other},
        {"SELECT E'\\'; DELETE FROM x; SELECT '", other, read, other},
        // Back quotes name a column on SQLite alone.
        {"SELECT `a;DELETE` FROM t", read, other, other},
        {"SELECT 1 /* unclosed ; DELETE", read, read, read},
    };
    for (const auto& [sql, sqlite, postgresql, sqlServer] : cases) {
        EXPECT_EQ(statementKind(sql, Engine::Sqlite), sqlite) << sql;
        EXPECT_EQ(statementKind(sql, Engine::PostgreSql), postgresql) << sql;
        EXPECT_EQ(statementKind(sql, Engine::SqlServer), sqlServer) << sql;
    }
}

} // namespace talmira
