/*
 * Turns a Query into a SELECT and rows into INSERT, UPDATE and DELETE, all sent through
 * database().execute(). The chained setters merely collect terms, sources, conditions and hints;
 * nothing reaches the database until all() runs, on which first(), exists() and count() rest.
 * layout() decides the columns both for the SELECT list and for reading the result, so the two
 * agree by position. Written values pass through storable(), which throws before the statement is
 * sent.
 */
#include "database/query.h"

#include "database/sql_writer.h"
#include "database/text_code_page.h"

namespace talmira {

namespace {

using Effect = Statement::Effect;

QString tableName(const Dialect& dialect, const Table& table)
{
    return table.keepsRows() ? dialect.keptTable(table.name()) : dialect.identifier(table.name());
}

void writeWhere(SqlWriter& sql, const Condition& condition)
{
    // An empty condition leaves the clause out, so an UPDATE or DELETE given one reaches every row
    // of the table.
    if (!condition.isEmpty())
        sql << " WHERE " << condition;
}

/// Checked here, for SQLite would take any number and the servers' integers are wider than declared, and a
/// server that keeps its texts in a code page would store "?" for a character that the code page lacks.
Value storable(const Term& column, const Row& row)
{
    const Value value = row.value(column);
    if (!column.mask().fits(value))
        throw DatabaseError(QString("Desbordamiento: %1 no cabe en %2.%3.")
                                .arg(value.display(), column.table()->name(), column.name()));
    if (!column.mask().isText())
        return value;
    // Nearly every text is ASCII alone, and needs no code page asked for.
    const QString text = value.toText();
    if (isAscii(text))
        return value;
    const int codePage = database().textCodePage();
    if (const qsizetype place = firstOutsideCodePage(text, codePage); place >= 0) {
        // A character beyond the first 65536 takes two places, and is named whole.
        const qsizetype length = text[place].isHighSurrogate() && place + 1 < text.size() ? 2 : 1;
        throw DatabaseError(QString("La base de datos no admite el carácter «%1» que tiene %2.%3: guarda sus "
                                    "textos con la página de códigos %4.")
                                .arg(text.sliced(place, length), column.table()->name(), column.name())
                                .arg(codePage));
    }
    return value;
}

std::vector<Term> columnsIn(const Row& row, const Table& table)
{
    std::vector<Term> columns;
    // Tables are told apart by address. Variables, calculations and columns of joined tables drop
    // out, so a row read through a join can be written back to one of its tables.
    std::ranges::copy_if(row.terms(), std::back_inserter(columns),
                         [&](const Term& term) { return term.table() == &table; });
    return columns;
}

Outcome sendInsert(const Table& table, const Row& row, Outcome tolerated)
{
    // Both lists below run over this one vector, which keeps each value under its column's name.
    const auto columns = columnsIn(row, table);
    SqlWriter sql(database().dialect(), Effect::Writes);
    sql << "INSERT INTO " << tableName(sql.dialect(), table) << " (";
    sql.list(columns, [&](const Term& column) { sql << column.name(); }) << ") VALUES (";
    sql.list(columns, [&](const Term& column) { sql.parameter(storable(column, row)); }) << ")";
    return database().execute(sql.statement(), tolerated).outcome;
}

qint64 sendUpdate(const Table& table, const std::vector<Term>& columns, const Row& row,
                  const Condition& where)
{
    SqlWriter sql(database().dialect(), Effect::Writes);
    sql << "UPDATE " << tableName(sql.dialect(), table) << " SET ";
    sql.list(columns,
             [&](const Term& column) { (sql << column.name() << " = ").parameter(storable(column, row)); });
    writeWhere(sql, where);
    return database().execute(sql.statement()).affected;
}

} // namespace

Query::Query(const Table& table) : m_sources{{&table}} {}

// Adds to the terms already chosen, whereas only() replaces them. With none chosen, layout() takes
// all columns of all sources.
Query& Query::select(const std::vector<Term>& terms)
{
    m_terms.insert(m_terms.end(), terms.begin(), terms.end());
    return *this;
}

Query& Query::only(const Term& term)
{
    m_terms = {term};
    return *this;
}

Query& Query::join(const Table& table, Condition on)
{
    m_sources.push_back({&table, std::move(on), false});
    return *this;
}

Query& Query::leftJoin(const Table& table, Condition on)
{
    m_sources.push_back({&table, std::move(on), true});
    return *this;
}

Query& Query::where(const Condition& condition)
{
    // The condition starts empty and an empty one is neutral in an AND, so calls add up and an
    // unset filter changes nothing.
    m_condition = m_condition && condition;
    return *this;
}

Query& Query::groupBy(const std::vector<Term>& terms)
{
    m_groups.insert(m_groups.end(), terms.begin(), terms.end());
    return *this;
}

Query& Query::having(const Condition& condition)
{
    m_groupCondition = m_groupCondition && condition;
    return *this;
}

Query& Query::orderBy(const std::vector<Ordering>& order)
{
    m_order.insert(m_order.end(), order.begin(), order.end());
    return *this;
}

Query& Query::distinct()
{
    m_distinct = true;
    return *this;
}

Query& Query::limit(int rows)
{
    m_hints.limit = rows;
    return *this;
}

Query& Query::forUpdate()
{
    // Shares one field with committedOnly(), so the later call of the two wins.
    m_hints.locking = Locking::Update;
    return *this;
}

Query& Query::committedOnly()
{
    m_hints.locking = Locking::Committed;
    return *this;
}

Query& Query::fastFirstRows()
{
    m_hints.fastFirstRows = true;
    return *this;
}

std::vector<Row> Query::all() const
{
    Statement asked = statement(database().dialect());
    // Allows the rows to come back in result.delivered instead of result.rows; both are read
    // below, and rows of the first kind share the delivered block and carry their index in it.
    asked.mayDeliver = true;
    Result result = database().execute(asked);
    const Row::Layout terms = layout();
    std::vector<Row> rows;
    rows.reserve(result.rowCount());
    for (auto& values : result.rows)
        rows.emplace_back(terms, std::move(values));
    for (size_t row = 0; result.delivered && row < result.delivered->size(); ++row)
        rows.emplace_back(terms, result.delivered, row);
    return rows;
}

std::optional<Row> Query::first() const
{
    // Works on a copy, so the limit does not stay behind in this query.
    auto rows = Query(*this).limit(1).all();
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

bool Query::exists() const
{
    return Query(*this).only(table().keys().front()).first().has_value();
}

qint64 Query::count() const
{
    // COUNT(*) beside a GROUP BY counts within each group: five rows in three groups would give
    // three counts, not the number 3. The grouped rows are therefore fetched and counted here.
    if (isGrouped())
        return qint64(all().size());
    // The order goes because servers such as SQL Server refuse to sort by a plain column beside a
    // bare COUNT(*).
    Query unordered = *this;
    unordered.m_order.clear();
    return unordered.value(countOfRows());
}

Row::Layout Query::layout() const
{
    if (m_terms.empty() && m_sources.size() == 1)
        return table().sharedColumns();
    auto terms = std::make_shared<std::vector<Term>>(m_terms);
    for (const Source& source : m_sources) {
        // Columns follow in the order of the joins.
        if (m_terms.empty())
            terms->insert(terms->end(), source.table->columns().begin(), source.table->columns().end());
    }
    return terms;
}

Statement Query::statement(const Dialect& dialect) const
{
    // Relies on the order of Locking: Update and what follows it take locks, what precedes it
    // merely reads.
    SqlWriter sql(dialect, m_hints.locking >= Locking::Update ? Effect::Locks : Effect::Reads);
    write(sql);
    const Row::Layout terms = layout();
    // One mask for each selected term, in the order of the SELECT list.
    for (const Term& term : *terms)
        sql.statement().columns.push_back(term.mask());
    return std::move(sql.statement());
}

// The clauses must come in this order in SQL, with the dialect's closing hint last. With
// distinct(), the selected terms form the GROUP BY and take the place of those given to groupBy().
void Query::write(SqlWriter& sql) const
{
    const Row::Layout terms = layout();
    const auto writeTerm = [&](const Term& term) { sql << term; };
    (sql << "SELECT " << sql.dialect().afterSelect(m_hints)).list(*terms, writeTerm);
    writeSources(sql);
    writeWhere(sql, m_condition);
    // Grouping stands in for DISTINCT, which the servers refuse beside an ORDER BY of names.
    if (isGrouped())
        (sql << " GROUP BY ").list(m_distinct ? *terms : m_groups, writeTerm);
    if (!m_groupCondition.isEmpty())
        sql << " HAVING " << m_groupCondition;
    writeOrder(sql);
    sql << sql.dialect().afterQuery(m_hints, table().alias());
}

void Query::writeSources(SqlWriter& sql) const
{
    for (const Source& source : m_sources) {
        const bool isFirst = &source == &m_sources.front();
        sql << (isFirst           ? " FROM "
                : source.optional ? " LEFT JOIN "
                                  : " JOIN ")
            << tableName(sql.dialect(), *source.table);
        if (source.table->alias() != source.table->name())
            sql << " " << source.table->alias();
        // A locking read locks the first table alone; joined tables are then read dirty, so that
        // looking up a name beside the row does not hold up others. Without a lock, all sources
        // share the query's level.
        sql << sql.dialect().afterTable(isFirst || m_hints.locking < Locking::Update ? m_hints.locking
                                                                                     : Locking::Dirty);
        if (!isFirst)
            sql << " ON " << source.on;
    }
}

void Query::writeOrder(SqlWriter& sql) const
{
    if (m_order.empty())
        return;
    (sql << " ORDER BY ").list(m_order, [&](const Ordering& step) {
        if (sortsAsName(step.term) && step.term.table()) {
            // Whether an index that orders names holds this very column decides between the two
            // spellings of the order.
            const bool indexed =
                std::ranges::any_of(step.term.table()->indexes(), [&](const Table::Index& index) {
                    return index.ordersNames && std::ranges::any_of(index.columns, [&](const Term& column) {
                               return column.is(step.term);
                           });
                });
            const QString column = sql.textOf(step.term);
            sql << (indexed ? sql.dialect().nameOrder(column) : sql.dialect().nameSortOrder(column));
        } else
            sql << step.term;
        sql << (step.descending ? " DESC" : "");
        // A left join that finds no row yields NULL, which engines place differently: PostgreSQL
        // last when ascending, SQL Server first. The dialect is asked for such columns to settle
        // it.
        if (std::ranges::any_of(m_sources,
                                [&](const Source& s) { return s.optional && s.table == step.term.table(); }))
            sql << sql.dialect().missingFirst(step.descending);
    });
}

Condition exists(Query subquery)
{
    // EXISTS needs no particular column, so one key column replaces the selected terms. The
    // subquery came by value, and the caller's query keeps its own.
    subquery.only(subquery.table().keys().front());
    return Condition([=](SqlWriter& sql) {
        subquery.write(sql << "EXISTS (");
        sql << ")";
    });
}

Term valueOf(const Query& subquery, const Mask& mask)
{
    // Having a write function and no table makes this a calculation, which Term::write() accepts;
    // a variable would throw.
    return Term({.name = "subquery", .mask = mask, .write = [=](SqlWriter& sql) {
                     subquery.write(sql << "(");
                     sql << ")";
                 }});
}

Condition hasKey(const Table& table, const Key& key)
{
    // Starting from the empty condition, a key of two values gives (first = ? AND second = ?). A
    // shorter key matches on its leading columns, an empty one matches every row, and a longer one
    // makes at() throw.
    Condition condition;
    for (size_t place = 0; place < key.size(); ++place)
        condition = condition && compare(table.keys().at(place), "=", key[place]);
    return condition;
}

Key keyOf(const Table& table, const Row& row)
{
    return row.valuesOf(table.keys());
}

std::optional<Row> find(const Table& table, const Key& key)
{
    return from(table).where(hasKey(table, key)).first();
}

std::optional<Row> findForUpdate(const Table& table, const Key& key)
{
    return from(table).where(hasKey(table, key)).forUpdate().first();
}

LockedRow tryLock(const Table& table, const Key& key)
{
    Query query = from(table).where(hasKey(table, key));
    query.m_hints.locking = Locking::UpdateNoWait;
    // Locked is tolerated, so a row held by someone else comes back as an outcome for the caller
    // to handle.
    Result result = database().execute(query.statement(database().dialect()), Outcome::Locked);
    if (result.outcome != Outcome::Done)
        return {result.outcome, Row()};
    // The query chose no terms and has one source, so its columns are exactly the table's shared
    // ones.
    return {Outcome::Done, Row(table.sharedColumns(), std::move(result.rows.front()))};
}

void insert(const Table& table, const Row& row)
{
    sendInsert(table, row, Outcome::Done);
}

void insert(const Table& table, std::initializer_list<Assignment> values)
{
    insert(table, Row(table, values));
}

bool insertIfNew(const Table& table, const Row& row)
{
    // False means that the row clashed with one already there and was not written.
    return sendInsert(table, row, Outcome::Duplicate) != Outcome::Duplicate;
}

bool insertIfNew(const Table& table, std::initializer_list<Assignment> values)
{
    return insertIfNew(table, Row(table, values));
}

qint64 update(const Table& table, std::initializer_list<Assignment> values, const Condition& where)
{
    // The assignments pass through a row so that sendUpdate() can check and write them like any
    // other. An empty condition updates the whole table.
    Row row;
    for (const Assignment& assignment : values)
        row.setValue(assignment.term, assignment.value);
    return sendUpdate(table, row.terms(), row, where);
}

qint64 update(const Table& table, const Row& row)
{
    auto columns = columnsIn(row, table);
    // Key columns find the row and are not set, so the row passed in must carry them all.
    std::erase_if(columns, [](const Term& column) { return column.isKey(); });
    const Condition sameKey = hasKey(table, keyOf(table, row));
    // A table of key columns alone leaves nothing to SET, and UPDATE needs at least one column.
    // Counting the rows with that key gives the same answer: 1 if it is there, 0 if not.
    return columns.empty() ? from(table).where(sameKey).count() : sendUpdate(table, columns, row, sameKey);
}

qint64 removeWhere(const Table& table, const Condition& where)
{
    SqlWriter sql(database().dialect(), Effect::Writes);
    writeWhere(sql << "DELETE FROM " << tableName(sql.dialect(), table), where);
    return database().execute(sql.statement()).affected;
}

} // namespace talmira
