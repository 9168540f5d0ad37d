#include "database/engines/dialect.h"

namespace talmira {

namespace {

// Only SQLite's own functions are used, so that any tool can open and change the file.
class Sqlite : public Dialect {
public:
    QString columnType(const Mask& mask) const override
    {
        if (mask.isText())
            return mask.width > 0 ? QString("VARCHAR(%1)").arg(mask.width) : "TEXT";
        // SQLite keeps every whole number alike. Declared INTEGER, a table's one whole-number key is also its
        // row number, so that a row is found by it in one search and not through an index as well.
        if (mask.isNumber() && mask.decimals == 0)
            return "INTEGER";
        return mask.isNumber() ? numberType(mask) : mask.kind == Mask::Kind::Date ? "DATE" : "DATETIME";
    }

    QString catalogue() const override
    {
        return "SELECT t.name, c.name FROM sqlite_master t, pragma_table_info(t.name) c WHERE t.type = "
               "'table' "
               "UNION ALL SELECT tbl_name, name FROM sqlite_master WHERE type IN ('index', 'trigger')";
    }

    // A file has no logins: anyone who may write it could change a row, but for this.
    QString keptRows(const QString& name, const QString& table, const QString& change,
                     const QString& refusal) const override
    {
        return QString("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
            .arg(name, change, table, QString(refusal).replace("'", "''"));
    }

    QString schemaMark() const override { return "PRAGMA user_version"; }
    // A pragma takes no parameter.
    QString setSchemaMark(int mark) const override { return QString("PRAGMA user_version = %1").arg(mark); }

    QString nameOrder(const QString& column) const override
    {
        QString key = QString("replace(replace(upper(%1), 'ñ', 'N~'), 'Ñ', 'N~')").arg(column);
        for (qsizetype place = 0; place < accentedLetters.size(); ++place)
            key = QString("replace(%1, '%2', '%3')").arg(key, accentedLetters[place], plainLetters[place]);
        return key;
    }

    // Most names are plain ASCII, for which upper() alone gives the order, without the dozen replacements.
    QString nameSortOrder(const QString& column) const override
    {
        return QString("CASE WHEN %1 GLOB '*[^ -~]*' THEN %2 ELSE upper(%1) END")
            .arg(column, nameOrder(column));
    }

    // LIKE would ignore case; GLOB does not.
    QString like(const QString& column, int width) const override
    {
        return (width > 0 ? "printf('%!-" + QString::number(width) + "s', " + column + ')' : column)
               + " GLOB ?";
    }

    QString likeOperand(const QString& pattern) const override
    {
        return QString(pattern)
            .replace("[", "[[]")
            .replace("*", "[*]")
            .replace("?", "[?]")
            .replace('%', '*')
            .replace('_', '?');
    }
};

} // namespace

const Dialect& sqliteDialect()
{
    static const Sqlite dialect;
    return dialect;
}

} // namespace talmira
