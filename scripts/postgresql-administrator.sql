-- What a PostgreSQL server's administrator runs for the program, as a superuser, with psql:
--
--   psql -v login=orvenda -v password='otra clave' -v console=orvenda_consulta \
--        -v console_password='clave' -v writer=orvenda_sql -v writer_password='otra' \
--        -v database=talmira -f scripts/postgresql-administrator.sql
--
-- once before `./run --create-schema` and once after it; each run does what is not done yet. The first makes
-- the program's login, the SQL console's two logins (the read-only one of every user but the administrator,
-- and the administrator's) and the program's database, which the superuser keeps, so that no login of the
-- program can make a schema of its own in which a table of the same name would take the audit trail's place.
-- The second takes every object that the program's login made (its tables, indexes, sequences and functions)
-- for the superuser, and gives each login back only what it needs on rows: no text of the console then makes
-- or changes anything that another session runs (a trigger, a rule, a policy, a default, a view, a function,
-- an owner), and what the administrator's text sets on its own login (its settings, its password) reaches only
-- the console's sessions. A later version's schema change is run by the superuser: `./run --create-schema`
-- with the superuser's login as `user` and `password`, then this file once more.
\set ON_ERROR_STOP on

SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'login') AS new_login \gset
\if :new_login
    CREATE ROLE :"login" LOGIN PASSWORD :'password';
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'console') AS new_console \gset
\if :new_console
    CREATE ROLE :"console" LOGIN PASSWORD :'console_password';
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'writer') AS new_writer \gset
\if :new_writer
    CREATE ROLE :"writer" LOGIN PASSWORD :'writer_password';
\endif
-- The read-only login takes no write, and a query of either console login that sorts endless rows does not
-- fill the server's disk with temporary files: a bound set on their roles, which neither may set, so no text of
-- the console lifts it. The program's own statements run without it, as an earlier version of this file set
-- it there.
ALTER ROLE :"console" SET default_transaction_read_only = on;
ALTER ROLE :"console" SET temp_file_limit = '256MB';
ALTER ROLE :"writer" SET temp_file_limit = '256MB';
ALTER ROLE :"login" RESET temp_file_limit;
REVOKE SET ON PARAMETER temp_file_limit FROM :"login";
REVOKE SET ON PARAMETER temp_file_limit FROM :"writer";
SELECT NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'database') AS new_database \gset
\if :new_database
    CREATE DATABASE :"database";
\endif
-- Every login but the superusers is kept out of the server's own databases, where the functions below stay
-- everyone's: from there the console's login would still end or cancel the consoles' sessions. Do the same for
-- any other database of the server that lets every login in.
REVOKE CONNECT ON DATABASE postgres FROM PUBLIC;
REVOKE CONNECT ON DATABASE template1 FROM PUBLIC;

\connect :"database"
-- The one function with which a login that may only read still writes to the server's log, outside any
-- transaction and without limit, and the two with which one station's console would end or cancel another's,
-- since every console shares one login; the program's own login gets the first of those back, to end its own
-- sessions that a lost link left behind. The schema public is taken from the database's owner, who could
-- otherwise drop any table in it, and the program's login still creates its tables there.
REVOKE EXECUTE ON FUNCTION pg_logical_emit_message(boolean, text, text) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION pg_logical_emit_message(boolean, text, bytea) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION pg_terminate_backend(integer, bigint) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION pg_cancel_backend(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pg_terminate_backend(integer, bigint) TO :"login";
-- What every session of the server shares, and that a login that may only read would otherwise hold, fill or
-- leave behind: the locks of the server's own kind, which a single query takes by the thousand until no
-- session of the server finds room for its locks and no login gets in; the queue of notifications, whose
-- payloads the server keeps until every listener has read them; and the large objects, which a read-only
-- transaction still makes. The program uses none of them.
DO $$
DECLARE
    shared REGPROCEDURE;
BEGIN
    FOR shared IN
        SELECT p.oid FROM pg_catalog.pg_proc p
        WHERE p.pronamespace = 'pg_catalog'::regnamespace
          AND (p.proname LIKE 'pg\_advisory\_%' OR p.proname LIKE 'pg\_try\_advisory\_%'
               OR p.proname = 'pg_notify' OR p.proname LIKE 'lo\_%' OR p.proname IN ('lowrite', 'loread'))
    LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', shared);
    END LOOP;
END
$$;
ALTER SCHEMA public OWNER TO CURRENT_USER;
GRANT CREATE ON SCHEMA public TO :"login";

-- Once the tables are made, the program's login owns nothing: what it made is the superuser's, and it keeps
-- what it needs on rows, but no right to make triggers, to empty a table or to make anything in the schema.
-- The administrator's console login has the same rights on rows and the reading of every column, and calls
-- only the console's two functions. The audit trail both only read; the program adds its lines through a
-- function that takes each line's minute from the server's clock, which the console's logins may not call. The
-- program's functions run with a path of their own, so that nothing that a login puts in its path stands in for
-- what they call. What an earlier version of this file made for the console's sessions on the program's login
-- is dropped.
SELECT to_regclass('public.audito') IS NOT NULL AS tables_made \gset
\if :tables_made
    REASSIGN OWNED BY :"login" TO CURRENT_USER;
    REASSIGN OWNED BY :"writer" TO CURRENT_USER;
    REVOKE CREATE ON SCHEMA public FROM :"login";
    DROP FUNCTION IF EXISTS public.talmira_consola();
    DROP TABLE IF EXISTS public.talmira_consolas;
    GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO :"login", :"writer";
    GRANT SELECT, USAGE, UPDATE ON ALL SEQUENCES IN SCHEMA public TO :"login", :"writer";
    REVOKE ALL ON public.audito FROM :"login", :"writer";
    GRANT SELECT ON public.audito TO :"login", :"writer";
    GRANT EXECUTE ON FUNCTION public.talmira_consulta(TEXT) TO :"login", :"writer";
    GRANT EXECUTE ON FUNCTION public.talmira_filas(BIGINT, BIGINT, BIGINT, INTEGER) TO :"login", :"writer";
    DROP FUNCTION IF EXISTS public.talmira_auditar(DATE, TEXT, INTEGER, TEXT, TEXT);
    CREATE OR REPLACE FUNCTION public.talmira_auditar(usuario INTEGER, puesto TEXT, texto TEXT) RETURNS VOID LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp SET TimeZone FROM CURRENT AS $$ DECLARE momento TIMESTAMP := date_trunc('minute', LOCALTIMESTAMP); ultimo TIMESTAMP; BEGIN INSERT INTO public.audito (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) VALUES (CAST(momento AS DATE), to_char(momento, 'HH24:MI'), usuario, puesto, texto) ON CONFLICT DO NOTHING; IF FOUND THEN RETURN; END IF; SELECT CAST(AudiFecha AS TIMESTAMP) + CAST(trim(AudiHora) AS TIME) INTO ultimo FROM public.audito WHERE trim(AudiHora) ~ '^[0-2][0-9]:[0-5][0-9]$' ORDER BY AudiFecha DESC, AudiHora DESC LIMIT 1; IF ultimo > momento THEN momento := ultimo; END IF; FOR vuelta IN 1..1440 LOOP momento := momento + INTERVAL '1 minute'; INSERT INTO public.audito (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) VALUES (CAST(momento AS DATE), to_char(momento, 'HH24:MI'), usuario, puesto, texto) ON CONFLICT DO NOTHING; IF FOUND THEN RETURN; END IF; END LOOP; RAISE EXCEPTION 'la tabla AUDITO rechazó la línea como repetida en cada minuto de un día desde las %', to_char(LOCALTIMESTAMP, 'DD/MM/YYYY HH24:MI') USING ERRCODE = 'TM002'; END $$;
    REVOKE ALL ON FUNCTION public.talmira_auditar(INTEGER, TEXT, TEXT) FROM PUBLIC;
    GRANT EXECUTE ON FUNCTION public.talmira_auditar(INTEGER, TEXT, TEXT) TO :"login";
\else
    \echo 'Now run ./run --create-schema, and then this file once more.'
\endif
