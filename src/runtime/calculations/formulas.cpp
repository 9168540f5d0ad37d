/*
 * Evaluates stored formulas with muParser, cut down to five operators. Each public function only
 * names its operands and hands them to evaluate, which filters the text, sets up a new parser and
 * turns parser errors and results that are too large into -1.
 */
#include "runtime/calculations/formulas.h"

#include <QRegularExpression>

#include <muParser.h>

#include <cmath>
#include <map>

namespace talmira {

namespace {

using Operands = std::map<std::string, Decimal>;

constexpr Decimal failed = -1;

/// Checked at each step, since a later one could turn an infinity back into a number.
double checked(double number)
{
    if (!std::isfinite(number))
        throw mu::ParserError(mu::ecDOMAIN_ERROR);
    return number;
}

/// Leaves the parser with arithmetic alone. Its own operators include assignment, and group powers from the
/// right.
void restrictToArithmetic(mu::Parser& parser)
{
    parser.ClearFun();
    parser.ClearConst();
    // Must come before the definitions below, because muParser refuses to redefine a built-in
    // operator while those are enabled.
    parser.EnableBuiltInOprt(false);
    parser.DefineOprt(
        "+", [](double left, double right) { return left + right; }, mu::prADD_SUB);
    parser.DefineOprt(
        "-", [](double left, double right) { return left - right; }, mu::prADD_SUB);
    parser.DefineOprt(
        "*", [](double left, double right) { return left * right; }, mu::prMUL_DIV);
    // Without the check, 5/(1/0) would divide by infinity and come out as a valid 0.
    parser.DefineOprt(
        "/", [](double left, double right) { return checked(left / right); }, mu::prMUL_DIV);
    // Groups from the left by default, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. The check also
    // stops the root of a negative number, which is not a number.
    parser.DefineOprt(
        "^", [](double left, double right) { return checked(std::pow(left, right)); }, mu::prPOW);
}

Decimal evaluate(const QString& formula, const Operands& operands, Decimal largest = 9999999.9999_d)
{
    static const QRegularExpression foreignCharacter(R"([^a-z0-9 .+\-*/^()])");
    // Operand names are defined in lower case, so lowering the formula makes "M1" match "m1". Line
    // breaks and tabs become blanks here and pass the character test.
    const QString expression = formula.simplified().toLower();
    // Stops a comma or an equals sign before the parser sees it: "1,5" gives -1.
    if (expression.contains(foreignCharacter))
        return failed;
    try {
        mu::Parser parser;
        restrictToArithmetic(parser);
        for (const auto& [name, value] : operands)
            parser.DefineConst(name, value.toDouble());
        parser.SetExpr(expression.toStdString());
        const Decimal result = Decimal::fromDouble(parser.Eval());
        return result > largest ? failed : result;
    } catch (const mu::ParserError&) {
        return failed;
    } catch (const std::overflow_error&) {
        return failed;
    }
}

} // namespace

Decimal xevalf1(Decimal m1, Decimal m2, Decimal m3, const QString& formula, Decimal vol)
{
    return evaluate(formula, {{"m1", m1}, {"m2", m2}, {"m3", m3}, {"vol", vol}});
}

Decimal xevalf2(Decimal vo, Decimal ve, const QString& formula)
{
    return evaluate(formula, {{"vo", vo}, {"ve", ve}});
}

Decimal xevalf3(Decimal dosis, Decimal vol, const QString& formula)
{
    return evaluate(formula, {{"dosis", dosis}, {"vol", vol}});
}

Decimal xevalf4(Decimal dosis, Decimal sup, Decimal plantas, const QString& formula)
{
    // The limit has two decimals here, so 9999999.995 fails although the other three functions
    // would accept it.
    return evaluate(formula, {{"dosis", dosis}, {"sup", sup}, {"plantas", plantas}}, 9999999.99_d);
}

} // namespace talmira
