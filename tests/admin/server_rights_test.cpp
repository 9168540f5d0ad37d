/*
 * Reads ownership and rights from PostgreSQL's own catalogs in one query, whose parts each turn a
 * finding into a line of text. The sorted lines are compared with a complete list, so a right too
 * many fails the test just as a missing one does. The login names come from the settings, both as
 * the query's parameters and as the start of the expected lines.
 */
#include "database/connection.h"
#include "database/console/console_dialect.h"
#include "support/database_fixture.h"

namespace talmira {
namespace {

using ServerRights = DatabaseTest;

/// What the server holds, after the README's lines, of who owns the program's schema and what its three
/// logins (the program's, and the console's read-only one and administrator's) may do there: every object of
/// the schema held by a superuser, and each right of the logins that would let a text make, change or fill
/// something that another session meets, as one line.
TEST_F(ServerRights, TheProgramsLoginOwnsNothingAndTheLoginsMayCallOnlyTheirOwn)
{
    if (onSqlite())
        GTEST_SKIP() << "A file has no logins";
    const QString login = settings().user;
    const QString console = settings().consoleUser;
    const QString writer = settings().writerUser;
    // Objects of a test's own are made for the login, and are none of the program's.
    const QString read =
        "WITH logins AS (SELECT oid, rolname FROM pg_roles WHERE rolname IN (CAST(? AS TEXT), CAST(? AS "
        "TEXT), CAST(? AS TEXT))), owned AS (SELECT 'relation' AS kind, relname AS name, relowner AS owner "
        "FROM pg_class "
        "WHERE relnamespace = 'public'::regnamespace UNION ALL SELECT 'function', proname, proowner FROM "
        "pg_proc WHERE pronamespace = 'public'::regnamespace UNION ALL SELECT 'type', typname, typowner FROM "
        "pg_type WHERE typnamespace = 'public'::regnamespace UNION ALL SELECT 'schema', nspname, nspowner "
        "FROM pg_namespace WHERE nspname = 'public' UNION ALL SELECT 'database', datname, datdba FROM "
        "pg_database WHERE datname = current_database()) "
        "SELECT 'owned by ' || pg_get_userbyid(owner) || ': ' || kind || ' ' || name FROM owned WHERE NOT "
        "(SELECT rolsuper FROM pg_roles WHERE oid = owner) AND name NOT ILIKE 'prueba\\_%' "
        "UNION ALL SELECT l.rolname || ' calls ' || CAST(CAST(p.oid AS REGPROCEDURE) AS TEXT) FROM pg_proc "
        "p, logins l WHERE (p.pronamespace = 'public'::regnamespace OR p.proname LIKE 'pg\\_advisory\\_%' "
        "OR p.proname LIKE 'pg\\_try\\_advisory\\_%' OR p.proname LIKE 'lo\\_%' OR p.proname IN "
        "('pg_notify', 'lowrite', 'loread', 'pg_logical_emit_message', 'pg_terminate_backend', "
        "'pg_cancel_backend')) AND has_function_privilege(l.oid, p.oid, 'EXECUTE') "
        "UNION ALL SELECT l.rolname || ' may ' || r.privilege || ' ' || c.relname FROM pg_class c, logins "
        "l, unnest(ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE', 'TRUNCATE', 'REFERENCES', 'TRIGGER']) "
        "r(privilege) WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'v', 'm') AND "
        "has_table_privilege(l.oid, c.oid, r.privilege) AND (r.privilege IN ('TRUNCATE', 'REFERENCES', "
        "'TRIGGER') OR c.relname = 'audito') "
        "UNION ALL SELECT l.rolname || ' may make objects in the schema' FROM logins l WHERE "
        "has_schema_privilege(l.oid, 'public', 'CREATE') "
        "UNION ALL SELECT l.rolname || ' may make schemas' FROM logins l WHERE "
        "has_database_privilege(l.oid, current_database(), 'CREATE') "
        "UNION ALL SELECT l.rolname || ' may set temp_file_limit' FROM logins l WHERE "
        "has_parameter_privilege(l.oid, 'temp_file_limit', 'SET') "
        "UNION ALL SELECT l.rolname || ' has ' || s.setting FROM logins l, pg_db_role_setting d, "
        "unnest(d.setconfig) s(setting) WHERE d.setrole = l.oid AND d.setdatabase = 0 "
        "ORDER BY 1";
    QStringList lines;
    // The parameters fill the three CASTs of the logins list. A name that the server does not know
    // yields no row there, and the comparison then fails for want of its lines.
    for (const auto& row : database()
                               .execute({.text = read,
                     .parameters = {login, console, writer},
                     .effect = Statement::Effect::Reads,
                     .columns = {longText()}})
                               .rows)
        lines << row.front().toText();
    rollback();
    // Built from the program's own constant, so the limit set on the server must agree with it,
    // unit included: a constant of 100 would expect "temp_file_limit=100MB".
    const QString tempFiles = QString(" has temp_file_limit=%1MB").arg(consoleTempFileMegabytes);
    // The order is that of ORDER BY 1 over the whole line: by login name first, then "calls",
    // "has", "may". A function newly granted to a login needs its line at its sorted place, with
    // its argument types as the server writes them. No line begins with "owned by", as no object
    // may belong to an ordinary login.
    const QStringList expected = {
        login + " calls pg_terminate_backend(integer,bigint)",
        login + " calls talmira_auditar(integer,text,text)",
        login + " calls talmira_consulta(text)",
        login + " calls talmira_filas(bigint,bigint,bigint,integer)",
        login + " may SELECT audito",
        console + " calls talmira_consulta(text)",
        console + " calls talmira_filas(bigint,bigint,bigint,integer)",
        console + " has default_transaction_read_only=on",
        console + tempFiles,
        console + " may SELECT audito",
        writer + " calls talmira_consulta(text)",
        writer + " calls talmira_filas(bigint,bigint,bigint,integer)",
        writer + tempFiles,
        writer + " may SELECT audito",
    };
    EXPECT_EQ(lines, expected) << lines.join('\n').toStdString();
}

} // namespace
} // namespace talmira
