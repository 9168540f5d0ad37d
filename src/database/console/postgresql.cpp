#include "database/console/console_dialect.h"
#include "database/console/login_dialect.h"
#include "database/console/trail_dialect.h"

namespace talmira {

namespace {

class Console : public ConsoleDialect {
public:
    // The driver and its library receive a row whole, and a block of rows whole, before anything of them can
    // be counted; so the server counts, as it reads the text's cursor, never a statement made around the
    // text. A row is counted in its text form, as it is then sent and held, at two bytes a byte (a character
    // beyond the Basic Multilingual Plane takes four bytes there and two units here); a bytea as its
    // hexadecimal digits. The row that would pass the room or the most that one row may take is not sent: a
    // NULL in its place says that the rows were cut there. The bound on the server's temporary files, met as
    // a row is fetched, ends the reading with a last text of its state and words, which no row's text can be,
    // for that begins with its parenthesis. The server runs a command that writes and returns rows whole as
    // its cursor is first moved, which the function that opens it does: what stops it, such as that bound,
    // stops the opening; the words of an error there, or of one met as a row is fetched, which may quote a
    // value of any size, leave the server cut short, with the error's state. The cursor is opened and first
    // moved in blocks of their own, and one that failed as it moved is closed before the error goes on: a
    // write whose returned rows met that bound would otherwise meet it again as the block is undone, and the
    // server would send its error with warnings about the undoing, whose state the driver may give in its
    // place. The dates are written in the form that is read back. Each runs with a path of its own, in which
    // the server's functions come first, so that nothing that a login puts in its path stands in for one that
    // they call; the text's tables are found in the schema.
    QStringList textFunctions() const override
    {
        return {
            "CREATE OR REPLACE FUNCTION public.talmira_consulta(sentencia TEXT) RETURNS REFCURSOR LANGUAGE "
            "plpgsql SECURITY INVOKER SET search_path = pg_catalog, public, pg_temp AS $$ DECLARE resultado "
            "REFCURSOR := 'consulta'; motivo TEXT; BEGIN BEGIN OPEN resultado FOR EXECUTE sentencia; "
            "EXCEPTION WHEN invalid_cursor_definition THEN GET STACKED DIAGNOSTICS motivo = MESSAGE_TEXT; IF "
            "coalesce(substring(motivo FROM '[A-Z][A-Z ]*[A-Z]'), 'COPY') = 'COPY' THEN RAISE EXCEPTION "
            "USING ERRCODE = 'TM001', MESSAGE = motivo; END IF; RAISE; WHEN OTHERS THEN GET STACKED "
            "DIAGNOSTICS motivo = MESSAGE_TEXT; RAISE EXCEPTION USING ERRCODE = SQLSTATE, MESSAGE = CASE "
            "WHEN "
            "length(motivo) > 2000 THEN left(motivo, 2000) || '…' ELSE motivo END; END; BEGIN MOVE FORWARD 0 "
            "IN resultado; EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS motivo = MESSAGE_TEXT; BEGIN "
            "CLOSE resultado; EXCEPTION WHEN OTHERS THEN NULL; END; RAISE EXCEPTION USING ERRCODE = "
            "SQLSTATE, "
            "MESSAGE = CASE WHEN length(motivo) > 2000 THEN left(motivo, 2000) || '…' ELSE motivo END; END; "
            "RETURN resultado; END $$",
            "CREATE OR REPLACE FUNCTION public.talmira_filas(sitio BIGINT, mayor BIGINT, bloque BIGINT, "
            "cuantas INTEGER) RETURNS SETOF TEXT LANGUAGE plpgsql SECURITY INVOKER SET search_path = "
            "pg_catalog, pg_temp AS $$ DECLARE resultado "
            "REFCURSOR := 'consulta'; fila RECORD; texto TEXT; tamano BIGINT; usado BIGINT := 0; motivo "
            "TEXT; "
            "BEGIN "
            "PERFORM set_config('DateStyle', 'ISO, YMD', true); BEGIN FOR vuelta IN 1..cuantas LOOP FETCH "
            "resultado INTO fila; EXIT WHEN NOT FOUND; texto := CAST(fila AS TEXT); tamano := 2 * "
            "octet_length(texto); IF tamano > mayor OR usado + tamano > sitio THEN RETURN NEXT NULL; "
            "RETURN; END IF; RETURN NEXT texto; usado := usado + tamano; EXIT WHEN usado >= bloque; END "
            "LOOP; EXCEPTION WHEN configuration_limit_exceeded THEN RETURN NEXT SQLSTATE || ' ' || SQLERRM; "
            "WHEN OTHERS THEN GET STACKED DIAGNOSTICS motivo = MESSAGE_TEXT; RAISE EXCEPTION USING ERRCODE = "
            "SQLSTATE, MESSAGE = CASE WHEN length(motivo) > 2000 THEN left(motivo, 2000) || '…' ELSE motivo "
            "END; END; END $$",
            "REVOKE ALL ON FUNCTION public.talmira_consulta(TEXT) FROM PUBLIC",
            "REVOKE ALL ON FUNCTION public.talmira_filas(BIGINT, BIGINT, BIGINT, INTEGER) FROM PUBLIC"};
    }
    QString schemaTaken() const override
    {
        return "SELECT count(*) FROM pg_proc WHERE oid = to_regprocedure('public.talmira_consulta(text)') "
               "AND "
               "proowner <> (SELECT oid FROM pg_roles WHERE rolname = current_user)";
    }
    // The server opens no cursor on several statements, nor on one that gives no rows, and says so before
    // anything of the text runs, naming in its words the command that it parsed (untranslated, in capitals),
    // or none for several statements. The function above keeps that state for one command that gives no rows;
    // several statements, which may give rows, and a COPY, whose rows would come outside any query, get a
    // state of their own.
    bool notACursor(const QString& sqlState) const override { return sqlState == u"42P11"; }
    bool unmeasurable(const QString& sqlState) const override { return sqlState == u"TM001"; }

    std::optional<TextCursor> textCursor() const override
    {
        return TextCursor{.open = "SELECT public.talmira_consulta(?)",
                          .describe = "FETCH FORWARD 0 IN consulta",
                          .readMeasured = "SELECT public.talmira_filas(CAST(? AS BIGINT), CAST(? AS BIGINT), "
                                          "CAST(? AS BIGINT), CAST(? AS INTEGER))",
                          .readAll = "FETCH ALL IN consulta"};
    }

    bool pastTempFiles(const QString& sqlState) const override { return sqlState == u"53400"; }
};

class Logins : public LoginDialect {
public:
    QStringList readOnlyLoginCreation(const QString& login, const QString& password) const override
    {
        return {
            QString("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(login, QString(password).replace("'", "''")),
            QString("ALTER ROLE %1 SET default_transaction_read_only = on").arg(login),
            // A query that sorts or keeps endless rows would otherwise fill the server's disk with temporary
            // files until the console's time-out; only a superuser may set it.
            QString("ALTER ROLE %1 SET temp_file_limit = '%2MB'").arg(login).arg(consoleTempFileMegabytes)};
    }

    QString readOnlyLoginCount() const override { return "SELECT count(*) FROM pg_roles WHERE rolname = ?"; }

    QStringList readOnlyLoginGrants(const QString& login,
                                    const std::vector<ReadableTable>& tables) const override
    {
        QStringList statements;
        for (const ReadableTable& table : tables) {
            // A grant on the whole table would open the hidden columns too.
            statements << QString("REVOKE ALL ON %1 FROM %2").arg(table.name, login);
            statements << (table.hidden.isEmpty() ? QString("GRANT SELECT ON %1 TO %2").arg(table.name, login)
                                                  : QString("GRANT SELECT (%1) ON %2 TO %3")
                                                        .arg(table.columns.join(", "), table.name, login));
        }
        // The server parses the text as it opens the cursor, and refuses more than one statement, or one that
        // gives no rows, before anything of it runs. They run with the rights of whoever calls them.
        statements << QString("GRANT EXECUTE ON FUNCTION public.talmira_consulta(TEXT) TO %1").arg(login)
                   << QString("GRANT EXECUTE ON FUNCTION public.talmira_filas(BIGINT, BIGINT, BIGINT, "
                              "INTEGER) TO %1")
                          .arg(login);
        return statements;
    }

    // Every role may write to the server's log with the first two, outside any transaction and without limit,
    // so that a login that may only read could still fill the disk; and end or cancel with the others the
    // sessions of its own role, which every station's console shares. The program's own login ends with the
    // first its own sessions that a lost link left behind: a superuser, who alone may take it back, keeps it,
    // and the README has the server's administrator give it back to any other.
    QStringList serverRevocations() const override
    {
        return {"REVOKE EXECUTE ON FUNCTION pg_logical_emit_message(boolean, text, text) FROM PUBLIC",
                "REVOKE EXECUTE ON FUNCTION pg_logical_emit_message(boolean, text, bytea) FROM PUBLIC",
                "REVOKE EXECUTE ON FUNCTION pg_terminate_backend(integer, bigint) FROM PUBLIC",
                "REVOKE EXECUTE ON FUNCTION pg_cancel_backend(integer) FROM PUBLIC"};
    }

    QString ownsTable() const override
    {
        return "SELECT count(*) FROM pg_class WHERE oid = to_regclass(CAST(? AS TEXT)) AND relowner = "
               "(SELECT "
               "oid FROM pg_roles WHERE rolname = current_user)";
    }
};

class Trail : public TrailDialect {
public:
    // The line's minute is taken by the function from the server's clock; the server's administrator makes
    // it, and lets only the program's own login call it.
    QString auditLine() const override
    {
        return "SELECT public.talmira_auditar(CAST(? AS INTEGER), CAST(? AS TEXT), CAST(? AS TEXT))";
    }
    bool missingCall(const QString& sqlState) const override { return sqlState == u"42883"; }
};

} // namespace

const ConsoleDialect& postgreSqlConsole()
{
    static const Console console;
    return console;
}

const LoginDialect& postgreSqlLogins()
{
    static const Logins logins;
    return logins;
}

const TrailDialect& postgreSqlTrail()
{
    static const Trail trail;
    return trail;
}

} // namespace talmira
