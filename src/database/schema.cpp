#include "database/schema.h"

#include "database/console/logins.h"
#include "database/sql_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSet>
#include <QtEndian>

#include <map>

namespace talmira {

namespace {

/// The tables there are, and their columns and indexes as "table.name"; all in lower case.
using Catalogue = QSet<QString>;

QString definitionOf(const Term& column, const Dialect& dialect)
{
    const Mask& mask = column.mask();
    const QString byDefault = mask.isText() ? "''" : mask.isNumber() ? "0" : dialect.emptyDate();
    return QString("%1 %2 NOT NULL DEFAULT %3").arg(column.name(), dialect.columnType(mask), byDefault);
}

QString createTable(const Table& table, const Dialect& dialect)
{
    QStringList lines;
    for (const Term& column : table.columns())
        lines << definitionOf(column, dialect);
    QStringList keys;
    for (const Term& key : table.keys())
        keys << key.name();
    lines << "PRIMARY KEY (" + keys.join(", ") + ')';
    return QString("CREATE TABLE %1 (\n    %2\n)")
        .arg(dialect.identifier(table.name()), lines.join(",\n    "));
}

QString indexName(const Table& table, const Table::Index& index)
{
    QString name = (index.ordersNames ? "ox_" : "ix_") + table.name();
    for (const Term& column : index.columns)
        name += '_' + column.name();
    return name.left(63); // PostgreSQL's limit
}

QString createIndex(const Table& table, const Table::Index& index, const Dialect& dialect)
{
    QStringList parts;
    for (const Term& column : index.columns) {
        // A one-letter column is a kind or a flag that the list is filtered by, not a name.
        const bool byName = index.ordersNames && sortsAsName(column) && column.mask().width != 1;
        parts << (byName && dialect.indexesExpressions() ? dialect.nameOrder(column.name()) : column.name());
    }
    return QString("CREATE INDEX %1 ON %2 (%3)")
        .arg(indexName(table, index), dialect.identifier(table.name()), parts.join(", "));
}

/// The names of what keeps a table's rows as written, with the change that each refuses.
std::vector<std::pair<QString, QString>> rowGuards(const Table& table)
{
    if (!table.keepsRows())
        return {};
    return {{"kx_" + table.name() + "_update", "UPDATE"}, {"kx_" + table.name() + "_delete", "DELETE"}};
}

QStringList missingFrom(const Catalogue& existing, const Dialect& dialect,
                        const std::vector<const Table*>& tables)
{
    QStringList statements;
    for (const Table* table : tables) {
        const auto lacks = [&](const QString& name) {
            return !existing.contains((table->name() + '.' + name).toLower());
        };
        if (!existing.contains(table->name().toLower())) {
            statements << createTable(*table, dialect);
        } else {
            for (const Term& column : table->columns()) {
                if (lacks(column.name()))
                    statements << QString("ALTER TABLE %1 %2 %3")
                                      .arg(dialect.identifier(table->name()), dialect.addColumn(),
                                           definitionOf(column, dialect));
            }
        }
        for (const Table::Index& index : table->indexes()) {
            if (lacks(indexName(*table, index)))
                statements << createIndex(*table, index, dialect);
        }
        for (const auto& [name, change] : rowGuards(*table)) {
            const QString refusal = QString("Las filas de %1 no se cambian ni se borran.").arg(table->name());
            if (const QString guard = dialect.keptRows(name, table->name(), change, refusal);
                !guard.isEmpty() && lacks(name))
                statements << guard;
        }
    }
    return statements;
}

/// The names that an up-to-date catalogue holds, reduced to a number. Bringing a schema up to date only adds
/// what is missing by name, so nothing else can tell two builds' tables apart.
int markOf(const std::vector<const Table*>& tables)
{
    // Not qHash: with a seed, it changes from one run of the program to the next.
    QCryptographicHash names(QCryptographicHash::Sha1);
    const auto add = [&names](const QString& name) {
        names.addData(QByteArrayView(reinterpret_cast<const char*>(name.utf16()), name.size() * 2));
        names.addData("\n");
    };
    for (const Table* table : tables) {
        add(table->name());
        for (const Term& column : table->columns())
            add(column.name());
        for (const Table::Index& index : table->indexes())
            add(indexName(*table, index));
        for (const auto& guard : rowGuards(*table))
            add(guard.first);
    }
    return qFromBigEndian<qint32>(names.result().constData()) & 0x7fffffff;
}

} // namespace

QStringList schemaStatements(const Dialect& dialect, const std::vector<const Table*>& tables)
{
    return missingFrom({}, dialect, tables);
}

namespace {

Catalogue catalogueOf(Connection& connection)
{
    Catalogue existing;
    const Statement catalogue{.text = connection.dialect().catalogue(),
                              .effect = Statement::Effect::Reads,
                              .columns = {longText(), longText()}};
    for (const auto& row : connection.execute(catalogue).rows) {
        const QString table = row[0].toText().toLower();
        existing << table << table + '.' + row[1].toText().toLower();
    }
    return existing;
}

/// A file that holds tables but none of the program's, or a table of the program's name with columns or a
/// key of another, is another program's: nothing is added to it. A table of the program's that lacks columns
/// is one of an earlier version, which gets them.
void refuseAnotherProgramsFile(Connection& connection, const std::vector<const Table*>& tables)
{
    if (connection.settings().engine != Engine::Sqlite)
        return;
    struct Found {
        QSet<QString> columns;
        std::map<int, QString> key; ///< By place in the key.
    };
    std::map<QString, Found> found;
    // SQLite's own catalogue, of a file only.
    const Statement catalogue{.text =
                                  "SELECT m.name, p.name, p.pk FROM sqlite_schema m JOIN "
                                  "pragma_table_info(m.name) p WHERE m.type = 'table' AND m.name NOT LIKE "
                                  "'sqlite\\_%' ESCAPE '\\'",
                              .effect = Statement::Effect::Reads,
                              .columns = {longText(), longText(), digits(3)}};
    for (const auto& row : connection.execute(catalogue).rows) {
        Found& table = found[row[0].toText().toLower()];
        table.columns << row[1].toText().toLower();
        if (const qint64 place = row[2].toInteger(); place > 0)
            table.key[int(place)] = row[1].toText().toLower();
    }
    if (found.empty())
        return;
    const QString file = QDir::toNativeSeparators(connection.settings().sqliteFile);
    bool holdsOurs = false;
    for (const Table* table : tables) {
        const auto existing = found.find(table->name().toLower());
        if (existing == found.end())
            continue;
        holdsOurs = true;
        QSet<QString> ours;
        for (const Term& column : table->columns())
            ours << column.name().toLower();
        QStringList key, foundKey;
        for (const Term& column : table->keys())
            key << column.name().toLower();
        for (const auto& [place, column] : existing->second.key)
            foundKey << column;
        if (!ours.contains(existing->second.columns) || key != foundKey)
            throw DatabaseError(
                QString("El archivo %1 no es una base de datos de este programa: su tabla %2 tiene "
                        "otras columnas u otra clave. No se escribe nada en él.")
                    .arg(file, table->name()));
    }
    if (!holdsOurs)
        throw DatabaseError(
            QString("El archivo %1 es una base de datos de otro programa: no tiene ninguna tabla "
                    "de este. No se escribe nada en él.")
                .arg(file));
}

} // namespace

QStringList missingTables(Connection& connection, const std::vector<const Table*>& tables)
{
    const Catalogue existing = catalogueOf(connection);
    QStringList missing;
    for (const Table* table : tables) {
        if (!existing.contains(table->name().toLower()))
            missing << table->name();
    }
    return missing;
}

int createSchema(Connection& connection, const std::vector<const Table*>& tables)
{
    // What is added to a damaged file could be lost with it, or spread the damage.
    connection.checkIntegrity();
    const Catalogue existing = catalogueOf(connection);
    const QStringList statements = missingFrom(existing, connection.dialect(), tables);
    for (const QString& statement : statements)
        connection.execute({statement});
    grantReadOnlyLogin(connection, tables);
    connection.commit();
    return int(statements.size());
}

void updateSchema(Connection& connection, const std::vector<const Table*>& tables)
{
    const Dialect& dialect = connection.dialect();
    if (dialect.schemaMark().isEmpty()) {
        createSchema(connection, tables);
        return;
    }
    const int mark = markOf(tables);
    const Statement read{
        .text = dialect.schemaMark(), .effect = Statement::Effect::Reads, .columns = {digits(10)}};
    const Result stored = connection.execute(read);
    if (!stored.rows.empty() && stored.rows.front().front() == mark)
        return;
    refuseAnotherProgramsFile(connection, tables);
    createSchema(connection, tables);
    connection.execute({.text = dialect.setSchemaMark(mark), .effect = Statement::Effect::Writes});
    connection.commit();
}

} // namespace talmira
