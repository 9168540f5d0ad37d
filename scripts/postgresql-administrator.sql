-- What a PostgreSQL server's administrator runs for the program, as a superuser, with psql:
--
--   psql -v login=orvenda -v password='otra clave' -v console=orvenda_consulta \
--        -v console_password='clave' -v database=talmira -f scripts/postgresql-administrator.sql
--
-- once before `./run --create-schema` and once after it; each run does what is not done yet. The first makes
-- the program's login, the console's read-only login and the program's database, which the superuser keeps, so
-- that the program's login, and the administrator's text in the SQL console, can make no schema of its own in
-- which a table of the same name would take the audit trail's place. The second hands the audit trail over.
\set ON_ERROR_STOP on

SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'login') AS new_login \gset
\if :new_login
    CREATE ROLE :"login" LOGIN PASSWORD :'password';
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'console') AS new_console \gset
\if :new_console
    CREATE ROLE :"console" LOGIN PASSWORD :'console_password';
\endif
-- The console's login takes no write, and a query that sorts endless rows does not fill the server's disk with
-- temporary files: the program's login sets the same bound in the console's session.
ALTER ROLE :"console" SET default_transaction_read_only = on;
ALTER ROLE :"console" SET temp_file_limit = '256MB';
GRANT SET ON PARAMETER temp_file_limit TO :"login";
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
ALTER SCHEMA public OWNER TO CURRENT_USER;
GRANT CREATE ON SCHEMA public TO :"login";

-- Once the tables are made: the program's login only reads the audit trail, and adds the program's lines
-- through a function that refuses a session that the console has marked as its own.
SELECT to_regclass('public.audito') IS NOT NULL AS tables_made \gset
\if :tables_made
    ALTER TABLE public.audito OWNER TO CURRENT_USER;
    REVOKE ALL ON public.audito FROM :"login";
    GRANT SELECT ON public.audito TO :"login";
    CREATE TABLE IF NOT EXISTS public.talmira_consolas (pid INTEGER, comienzo TIMESTAMPTZ, PRIMARY KEY (pid, comienzo));
    CREATE OR REPLACE FUNCTION public.talmira_consola() RETURNS VOID LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$ DELETE FROM public.talmira_consolas c WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = c.pid AND a.backend_start = c.comienzo); INSERT INTO public.talmira_consolas SELECT pid, backend_start FROM pg_stat_activity WHERE pid = pg_backend_pid() ON CONFLICT DO NOTHING $$;
    CREATE OR REPLACE FUNCTION public.talmira_auditar(fecha DATE, hora TEXT, usuario INTEGER, puesto TEXT, texto TEXT) RETURNS VOID LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$ BEGIN IF EXISTS (SELECT 1 FROM public.talmira_consolas c JOIN pg_stat_activity a ON a.pid = c.pid AND a.backend_start = c.comienzo WHERE a.pid = pg_backend_pid()) THEN RAISE EXCEPTION 'la consola SQL no añade líneas de auditoría' USING ERRCODE = '42501'; END IF; INSERT INTO public.audito (AudiFecha, AudiHora, UsuaCod, LogiWkSt, AudiTexto) VALUES (fecha, hora, usuario, puesto, texto); END $$;
    REVOKE ALL ON FUNCTION public.talmira_consola() FROM PUBLIC;
    REVOKE ALL ON FUNCTION public.talmira_auditar(DATE, TEXT, INTEGER, TEXT, TEXT) FROM PUBLIC;
    GRANT EXECUTE ON FUNCTION public.talmira_consola() TO :"login";
    GRANT EXECUTE ON FUNCTION public.talmira_auditar(DATE, TEXT, INTEGER, TEXT, TEXT) TO :"login";
\else
    \echo 'Now run ./run --create-schema, and then this file once more.'
\endif
