#include "database/engines/dialect.h"

#include "database/console/console_dialect.h"
#include "database/console/login_dialect.h"
#include "database/console/trail_dialect.h"
#include "database/engines/session_dialect.h"

namespace talmira {

namespace {

class PostgreSqlSession : public SessionDialect {
public:
    static constexpr char sessionBeginning[] = "CAST(EXTRACT(EPOCH FROM backend_start) * 1000000 AS BIGINT)";
    // txid_current() gives the transaction an id if it had none, which any write has already done.
    // The beginning is read in microseconds, a number that no session setting of dates writes otherwise.
    QString transactionIdentity() const override
    {
        return QString("SELECT txid_current(), pid, %1 FROM pg_stat_activity WHERE pid = pg_backend_pid()")
            .arg(sessionBeginning);
    }
    QString transactionStatus() const override { return "SELECT txid_status(CAST(? AS BIGINT))"; }
    // It waits, a few seconds at most, for the session to be gone with its locks.
    QString endSession() const override
    {
        return QString("SELECT CAST(pg_terminate_backend(pid, 5000) AS INTEGER) FROM pg_stat_activity "
                       "WHERE pid = CAST(? AS INTEGER) AND %1 = CAST(? AS BIGINT)")
            .arg(sessionBeginning);
    }
    QString sessionIdentity() const override
    {
        return QString("SELECT pid, %1 FROM pg_stat_activity WHERE pid = pg_backend_pid()")
            .arg(sessionBeginning);
    }
};

class PostgreSql : public Dialect {
public:
    bool foldsNames() const override { return true; }

    QString columnType(const Mask& mask) const override
    {
        // With the C collation codes compare, and upper() works, the same whatever the server's locale.
        if (mask.isText())
            return (mask.width > 0 ? QString("VARCHAR(%1)").arg(mask.width) : "TEXT") + " COLLATE \"C\"";
        return mask.isNumber() ? numberType(mask) : mask.kind == Mask::Kind::Date ? "DATE" : "TIMESTAMP(0)";
    }

    // Without a cast the server gives a parameter its column's type, and fails on a wider number.
    QString operand(const Value& value) const override
    {
        return value.is<qint64>() ? "CAST(? AS BIGINT)" : value.is<Decimal>() ? "CAST(? AS NUMERIC)" : "?";
    }

    QString catalogue() const override
    {
        return "SELECT table_name::text, column_name::text FROM information_schema.columns "
               "WHERE table_schema = current_schema() UNION ALL "
               "SELECT tablename::text, indexname::text FROM pg_indexes WHERE schemaname = current_schema()";
    }

    QString nameOrder(const QString& column) const override
    {
        return QString("replace(replace(translate(upper(%1), '%2', '%3'), 'ñ', 'N~'), 'Ñ', 'N~')")
            .arg(column, accentedLetters, plainLetters);
    }

    QString missingFirst(bool descending) const override
    {
        return descending ? " NULLS LAST" : " NULLS FIRST";
    }

    QString like(const QString& column, int width) const override
    {
        return (width > 0 ? QString("rpad(%1, %2)").arg(column).arg(width) : column) + " LIKE ? ESCAPE ''";
    }

    QString afterQuery(const ReadHints& hints, const QString& table) const override
    {
        QString text = Dialect::afterQuery(hints, table);
        if (hints.locking >= Locking::Update)
            text += " FOR UPDATE OF " + table + (hints.locking == Locking::UpdateNoWait ? " NOWAIT" : "");
        return text;
    }

    QString productName() const override { return "PostgreSQL"; }

    // "-2": an error rolls back its own statement only. The driver writes a statement's values into its text,
    // quoted as the server reads them, and sends it with that savepoint in one message: over a network each
    // statement then costs one answer of the server, where one prepared there would cost two, and four the
    // first time on a link. Line ends and long texts are to pass unchanged.
    // The link is probed when idle, and given up when what was sent stays unacknowledged: a network that
    // drops it without a word ends it in half a minute instead of the system's quarter of an hour.
    QString connectionOptions() const override
    {
        // A driver list may turn the driver's log of all that it sends on, into a file that every user of the
        // machine may read.
        return "Protocol=7.4-2;UseServerSidePrepare=0;LFConversion=0;UseDeclareFetch=0;CommLog=0;Debug=0;"
               "pqopt={keepalives=1 "
               "keepalives_idle=15 "
               "keepalives_interval=5 keepalives_count=3 tcp_user_timeout=30000};";
    }
    // The driver then reads a result through a cursor of its own, so many rows at a time, each block whole;
    // the attributes given last are those that hold.
    QString blockFetchOptions() const override { return "UseDeclareFetch=1;Fetch=100;"; }
    // The Unicode driver speaks UTF-8 with the server.
    bool deliversUtf8Texts() const override { return true; }
    // Just over the second after which the server looks for deadlocks; a shorter wait would repeat for ever.
    QString lockTimeout() const override { return QString("SET lock_timeout = %1").arg(lockWait().count()); }
    std::chrono::milliseconds lockWait() const override { return std::chrono::milliseconds(1200); }
    // The share lock of a table read waits for no one, but an administrator's change of the table waits for
    // it.
    bool readsHoldTheirTables() const override { return true; }
    // The driver follows the transaction by the server's word after each text: within one, it is ended and
    // begun again with no word of the driver's.
    QStringList transactionAgain() const override { return {"ROLLBACK", "BEGIN"}; }
    QString readOnlyTransaction() const override { return "SET TRANSACTION READ ONLY"; }
    QString statementTimeout(int seconds) const override
    {
        return QString("SET statement_timeout = %1").arg(seconds * 1000);
    }

    // The schema in which the program's login makes its tables, where the README's lines keep the login from
    // making one of its own.
    QString keptTable(const QString& name) const override { return "public." + identifier(name); }
    // The server stops a statement for its time-out, and for a cancel that its administrator sends from
    // another session, with the same state; only the message's words, in the server's language, differ.
    Stop stopped(const QString& sqlState) const override
    {
        return sqlState == u"57014" ? Stop::TimeOutOrCancel : Dialect::stopped(sqlState);
    }

    const ConsoleDialect& console() const override { return postgreSqlConsole(); }
    const LoginDialect& logins() const override { return postgreSqlLogins(); }
    const TrailDialect& trail() const override { return postgreSqlTrail(); }
    const SessionDialect& session() const override
    {
        static const PostgreSqlSession session;
        return session;
    }

    Outcome classify(const QString& sqlState, int) const override
    {
        // 57P01 to 57P03: the server is stopping, or has just started again after a crash.
        return sqlState == u"23505"          ? Outcome::Duplicate
               : sqlState == u"55P03"        ? Outcome::Locked
               : sqlState.startsWith(u"57P") ? Outcome::Lost
                                             : Outcome::Failed;
    }
};

} // namespace

const Dialect& postgreSqlDialect()
{
    static const PostgreSql dialect;
    return dialect;
}

} // namespace talmira
