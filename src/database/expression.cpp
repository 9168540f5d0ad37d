/*
 * Builds terms and conditions as closures that hold their operands by value and produce SQL when a
 * SqlWriter is passed to write(). The dialect is asked at that moment, so one condition can serve
 * several engines and outlive the objects it was made from. Nested parts write themselves through
 * the same writer, in the order in which the text reads. An empty condition has no closure, and
 * the operators treat it as true.
 */
#include "database/expression.h"

#include "database/sql_writer.h"

namespace talmira {

namespace {

// The brackets hold an OR together inside an AND: without them, (a OR b) AND c would be read as a
// OR (b AND c).
Condition joined(const Condition& left, const char* word, const Condition& right)
{
    return Condition([=](SqlWriter& sql) { sql << "(" << left << word << right << ")"; });
}

/// A text is compared as its column would keep it. Numbers are not rounded: 1,005 is above a stored 1,00.
Value operandFor(const Term& term, const Value& value)
{
    return term.mask().isNumber() && value.isNumber() ? value : term.mask().conform(value);
}

} // namespace

Term::Term(Definition definition) : m_definition(std::make_shared<Definition>(std::move(definition))) {}

void Term::write(SqlWriter& sql) const
{
    if (isVariable())
        throw std::logic_error("A variable cannot be part of a statement: " + name().toStdString());
    if (table())
        sql << sql.dialect().identifier(table()->alias()) << "." << name();
    else
        m_definition->write(sql);
}

void Condition::write(SqlWriter& sql) const
{
    if (m_write)
        m_write(sql);
    else
        sql << "1 = 1";
}

Condition operator&&(const Condition& left, const Condition& right)
{
    return left.isEmpty() ? right : right.isEmpty() ? left : joined(left, " AND ", right);
}

Condition operator||(const Condition& left, const Condition& right)
{
    // An empty side already holds for every row, so the whole OR does too; returning the other
    // side would narrow it.
    return left.isEmpty() || right.isEmpty() ? Condition() : joined(left, " OR ", right);
}

Condition operator!(const Condition& condition)
{
    return Condition([=](SqlWriter& sql) { sql << "NOT (" << condition << ")"; });
}

Condition compare(const Term& term, const char* comparison, const Value& value)
{
    // Equality keeps the column's own collation, while less and greater on names go through the
    // dialect's name order, column and operand alike.
    const bool byOrder = qstrcmp(comparison, "=") != 0 && qstrcmp(comparison, "<>") != 0;
    return Condition([=, operand = operandFor(term, value)](SqlWriter& sql) {
        const Dialect& dialect = sql.dialect();
        if (byOrder && sortsAsName(term))
            (sql << dialect.nameOrder(sql.textOf(term)) << " " << comparison << " ")
                .parameter(dialect.nameOperand(operand.toText()));
        else
            (sql << term << " " << comparison << " ").parameter(operand, dialect.operand(operand));
    });
}

Condition compare(const Term& left, const char* comparison, const Term& right)
{
    return Condition([=](SqlWriter& sql) { sql << left << " " << comparison << " " << right; });
}

Condition isOneOf(const Term& term, const std::vector<Value>& values)
{
    // SQL has no empty IN list. The negated empty condition writes NOT (1 = 1), which no row
    // meets.
    if (values.empty())
        return !Condition();
    return Condition([=](SqlWriter& sql) {
        sql << term << " IN (";
        sql.list(values, [&](const Value& value) {
            sql.parameter(operandFor(term, value), sql.dialect().operand(value));
        }) << ")";
    });
}

Condition isLike(const Term& text, const QString& pattern)
{
    return Condition([=](SqlWriter& sql) {
        sql.parameter(sql.dialect().likeOperand(pattern),
                      sql.dialect().like(sql.textOf(text), text.mask().width));
    });
}

Condition beginsWith(const Term& text, const QString& typed)
{
    // Trailing blanks would become part of the pattern, so "AB  " is sought as "AB%".
    return isBlank(typed) ? Condition() : isLike(text, trimmedRight(typed) + '%');
}

Condition isMissing(const Term& column)
{
    return Condition([=](SqlWriter& sql) { sql << column << " IS NULL"; });
}

Term aggregate(const char* function, const Term& term, Mask mask)
{
    return Term({.name = term.name(), .mask = mask, .write = [=](SqlWriter& sql) {
                     sql << function << "(" << term << ")";
                 }});
}

Expression<qint64> countOfRows()
{
    // One static term for all calls: a row is indexed by a term's identity, so a count selected
    // through one call can be read through another.
    static const Expression<qint64> count(
        Term({.name = "count", .mask = digits(10), .write = [](SqlWriter& sql) { sql << "COUNT(*)"; }}));
    return count;
}

} // namespace talmira
