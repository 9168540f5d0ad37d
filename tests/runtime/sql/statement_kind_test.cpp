/*
 * Checks how a text of SQL is sorted into empty, a single read query, or anything else, using
 * PostgreSQL's rules for quoting. One table of texts goes through statementKind, and a text counts
 * as a read only if it is one statement that writes nothing by its own wording.
 */
#include "runtime/sql/statement_kind.h"

#include <gtest/gtest.h>

namespace talmira {

TEST(StatementKind, OnlyOneQueryThatChangesNothingIsARead)
{
    // Words and semicolons inside quotes, dollar quotes and comments do not count. In E'\'; DROP'
    // the backslash escapes the quote, so the string runs on past DROP, and an unclosed comment
    // swallows the rest. A closing semicolon starts no second statement, but a DELETE inside a
    // WITH makes the whole a write.
    const struct {
        const char* sql;
        StatementKind kind;
    } cases[] = {
        {"", StatementKind::Empty},
        {"  -- nada\n /* tampoco */ ;", StatementKind::Empty},
        {"SELECT * FROM USUARI", StatementKind::ReadQuery},
        {"select UsuaNom from USUARI;", StatementKind::ReadQuery},
        {"SELECT 'a; INTO b' AS x, \"into\" FROM USUARI -- ; DELETE", StatementKind::ReadQuery},
        {"SELECT $q$; DELETE FROM x$q$, E'\\'; DROP' FROM USUARI", StatementKind::ReadQuery},
        {"WITH u AS (SELECT * FROM USUARI) SELECT * FROM u", StatementKind::ReadQuery},
        {"SELECT nextval('s')", StatementKind::ReadQuery}, // a function's writes are the engine's to stop
        {"SELECT 1; DELETE FROM USUARI", StatementKind::Other},
        {"SELECT * INTO X FROM USUARI", StatementKind::Other},
        {"select/**/1;update USUARI set UsuaNom='X'", StatementKind::Other},
        {"WITH d AS (DELETE FROM AUDITO RETURNING *) SELECT * FROM d", StatementKind::Other},
        {"PRAGMA writable_schema=1", StatementKind::Other},
        {"ATTACH DATABASE 'x.db' AS x", StatementKind::Other},
        {"SELECT 'it''s'; DROP TABLE USUARI", StatementKind::Other},
        {"SELECT 1 /* unclosed ; DELETE", StatementKind::ReadQuery},
        {"UPDATE USUARI SET UsuaMail = ''", StatementKind::Other},
    };
    for (const auto& [sql, kind] : cases)
        EXPECT_EQ(statementKind(sql, Engine::PostgreSql), kind) << sql;
}

} // namespace talmira
