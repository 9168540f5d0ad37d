#include "database/engines/dialect.h"

namespace talmira {

namespace {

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

    // "-2": an error rolls back its own statement only. Line ends and long texts are to pass unchanged.
    QString connectionOptions() const override { return "Protocol=7.4-2;LFConversion=0;UseDeclareFetch=0;"; }
    // The Unicode driver speaks UTF-8 with the server.
    bool deliversUtf8Texts() const override { return true; }

    // Just over the second after which the server looks for deadlocks; a shorter wait would repeat for ever.
    QString lockTimeout() const override { return "SET lock_timeout = 1200"; }
    QString readOnlyTransaction() const override { return "SET TRANSACTION READ ONLY"; }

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
