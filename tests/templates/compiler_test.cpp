/*
 * Compiles small templates with compileTemplate and checks each against either the instructions it
 * should give or the fault that should stop it. line() builds the input and the shown() overloads
 * flatten the result into text, from single values up to whole instructions, so that a case can
 * state what it expects as one string. The symbols are compared separately, by name and in order.
 * Cancelling has a test of its own, since it needs a callback that the cases do not pass.
 */
#include "runtime/errors/error_codes.h"
#include "templates/compiled_template.h"

#include <gtest/gtest.h>

namespace talmira {
namespace {

using Row = TemplateParameterRow;

/// A line whose operation is of the type that its command asks for.
TemplateLine line(int number, const QString& command, std::vector<Row> rows = {})
{
    // Only these three commands get an operation: "MO" gives operation "OPM" of type "M", while
    // "FA" leaves both empty. "CO" also gets product AUX and unit 3, which come back in the
    // expected text as "PO=prod:AUX" and "DO=cant:0/3".
    static const std::map<QString, QString> types = {{"CO", "C"}, {"MO", "M"}, {"TR", "T"}};
    const QString type = types.contains(command) ? types.at(command) : QString();
    return {.number = number,
            .command = command,
            .operation = type.isEmpty() ? QString() : "OP" + type,
            .operationType = type,
            .operationProduct = type == u"C" ? "AUX" : "",
            .operationUnit = type == u"C" ? 3 : 0,
            .parameters = std::move(rows)};
}

QString shown(const TemplateValue& value)
{
    // A variable is shown by its name alone, as "@VINO", without the kind or any constant.
    if (value.variable)
        return '@' + value.variable->name;
    const QString kind = kindName(value.kind);
    // An amount needs its unit beside it: 5 in unit 1 reads "cant:5/1".
    if (value.kind == ValueKind::Amount) {
        const Quantity quantity = value.quantity();
        return QString("%1:%2/%3").arg(kind, quantity.amount.toString()).arg(quantity.unit);
    }
    if (value.kind == ValueKind::Object)
        return kind + ':' + QString::number(value.object());
    return kind + ':' + value.text();
}

QString shown(const ParameterSet& parameters)
{
    QStringList parts;
    // The codes come in the set's own order, not that of the rows: the loop case gives VA before
    // CO, yet expects "CO=obj:0 VA=@CADA".
    for (const auto& [code, value] : parameters)
        parts << code + '=' + shown(value);
    return parts.join(' ');
}

/// "CO OPC DO=cant:0/3 OD=@OBJETO ... | MO ... [origin] >[destination]", one instruction a line.
QString shown(const CompiledTemplate& compiled)
{
    QStringList lines;
    for (const Instruction& instruction : compiled.instructions) {
        QStringList parts{instruction.command};
        if (!instruction.operation.isEmpty())
            parts << instruction.operation;
        // An empty set is left out, or join() would put a stray space into the line.
        if (!instruction.parameters.empty())
            parts << shown(instruction.parameters);
        for (const auto& origin : instruction.origins)
            parts << '[' + shown(origin) + ']';
        for (const auto& destination : instruction.destinations)
            parts << ">[" + shown(destination) + ']';
        for (const auto& task : instruction.tasks)
            parts << "task " + shown(task);
        // Zero means no partner. Partners count instructions from 1: a loop that opens in the
        // first and closes in the second reads "#2" and then "#1".
        if (instruction.partner)
            parts << QString("#%1").arg(instruction.partner);
        lines << parts.join(' ');
    }
    return lines.join('\n');
}

// A nonzero fault selects the failing half of the test, which ignores `compiled` and `symbols`;
// with zero, `context` is ignored. `symbols` lists just the variables that the template adds to
// the seven built-in ones.
struct Case {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<TemplateLine> lines;
    QString compiled; ///< What it compiles to, or
    int fault = 0;    ///< the fault that stops it,
    QString context;  ///< with the end of its context.
    QStringList symbols = {};
};

class TemplateCompiler : public testing::TestWithParam<Case> {};

TEST_P(TemplateCompiler, CompilesToItsInstructionsOrStopsAtTheFirstFault)
{
    const Case& c = GetParam();
    const Compilation result = compileTemplate({.code = "T1", .description = "TRASIEGO", .lines = c.lines});
    if (c.fault) {
        ASSERT_TRUE(result.fault);
        EXPECT_EQ(result.fault->code, c.fault);
        // Only the tail is compared, so a case spells out as many of the last lines as matter to
        // it. A trailing newline counts, as in "Comando:   XX\n".
        EXPECT_TRUE(result.fault->context.endsWith(c.context)) << result.fault->context.toStdString();
        return;
    }
    // The message is evaluated only when the assertion fails, which is just when there is a fault
    // to read.
    ASSERT_FALSE(result.fault) << result.fault->context.toStdString();
    EXPECT_EQ(shown(result.compiled).toStdString(), c.compiled.toStdString());
    QStringList names;
    for (const auto& symbol : result.compiled.symbols)
        names << symbol->name;
    // Order counts: the seven built-in variables come first even for a template without lines, and
    // the template's own follow.
    EXPECT_EQ(names, QStringList({"OBJETO", "PRODUCTO", "ANALISIS", "VO", "VE", "PLANTILLA", "MUESTRA"})
                         + c.symbols);
}

// Parameters are grouped by their number, and several cases turn on that. In the racking case
// group 0 gives the line its DA, while its PO is not listed; group 1 gives OO and so becomes an
// origin, and group 2 gives OD and becomes a destination. In the transfer case groups 1 and 2 are
// both origins, each filled up with defaults: the second gives only CA, so it reads "CA=cant:5/1
// OO=obj:0".
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateCompiler,
    testing::Values(
        Case{"NoLines", {}, ""},
        Case{"CorrectionDefaults",
             {line(10, "CO")},
             "CO OPC DO=cant:0/3 OD=@OBJETO OO=obj:0 PD=@PRODUCTO PO=prod:AUX"},
        Case{"PromptDeclaresAVariableThatALaterLineShares",
             {line(10, "PP",
                   {{.number = 1, .type = "TE", .text = "Producto?"},
                    {.number = 1, .type = "VA", .variable = " VINO "}}),
              line(20, "CO", {{.number = 1, .type = "PD", .variable = "VINO"}})},
             "PP TE=txt:Producto? VA=@VINO\nCO OPC DO=cant:0/3 OD=@OBJETO OO=obj:0 PD=@VINO PO=prod:AUX",
             0,
             "",
             {"VINO"}},
        Case{"AConstantColumnBeatsAVariableName",
             {line(10, "CO", {{.type = "PO", .product = "X1", .variable = "V"}, {.type = "DO", .unit = 2}})},
             "CO OPC DO=cant:0/2 OD=@OBJETO OO=obj:0 PD=@PRODUCTO PO=prod:X1"},
        Case{"RackingListsOnlyGroupsAboveZeroThatGiveThem",
             {line(10, "MO",
                   {{.number = 0, .type = "PO", .product = "P0"},
                    {.number = 0, .type = "DA", .text = "T"},
                    {.number = 1, .type = "OO", .object = 5},
                    {.number = 2, .type = "OD", .object = 6}})},
             "MO OPM CA=cant:0/0 DA=txt:T [OO=obj:5 PM=cant:0/0 PO=prod:] >[OD=obj:6 PD=prod:]"},
        Case{"TransferGroupsEachAddAnOrigin",
             {line(10, "TR",
                   {{.number = 1, .type = "OO", .object = 7},
                    {.number = 2, .type = "CA", .quantity = 5, .unit = 1}})},
             "TR OPT OD=obj:0 [CA=cant:0/0 OO=obj:7] [CA=cant:5/1 OO=obj:0]"},
        Case{"TasksOnePerGroupWhateverItsNumber",
             {line(10, "FA",
                   {{.number = 0, .type = "FA", .operation = "LIMP"},
                    {.number = 2, .type = "TE", .text = "x"},
                    {.number = 3, .type = "FA", .operation = "FILT"}}),
              line(20, "FA", {{.number = 1, .type = "TE", .text = "y"}})},
             "FA task oper:LIMP task oper: task oper:FILT\nFA task oper:"},
        Case{"LoopAndItsEndPointAtEachOther",
             {line(10, "PC", {{.type = "VA", .variable = "CADA"}, {.type = "CO"}}), line(20, "FP")},
             "PC CO=obj:0 VA=@CADA #2\nFP #1",
             0,
             "",
             {"CADA"}},
        Case{"NestedSubOrder",
             {line(10, "CS"), line(20, "OR", {{.type = "DE", .text = "Sub"}}), line(30, "FC")},
             "CS DE=txt: ER=etap: PR=prod:\nOR DE=txt:Sub ER=etap: PR=prod:\nFC"},
        Case{"OperationOfAnotherType",
             {[] {
                 // line() makes OPC an operation of type C. Changing the type alone leaves a CO
                 // line whose operation is of type M, and the fault still names OPC.
                 auto l = line(10, "CO");
                 l.operationType = "M";
                 return l;
             }()},
             "",
             ErrorCode::TemplateOperationMismatch,
             "Comando:   CO\nTarea:     OPC"},
        Case{"WrongKind",
             {line(10, "PO", {{.type = "TE", .text = "?"}, {.type = "VA", .variable = "PRODUCTO"}})},
             "",
             ErrorCode::TemplateParameterMismatch,
             "Esperado:  obj\nRecibido:  prod\nParámetro: VA"},
        Case{"ClosingTheWrongStructure",
             {line(10, "CS"), line(20, "PC", {{.type = "VA"}, {.type = "CO"}}), line(30, "FC")},
             "",
             ErrorCode::TemplateUnbalanced,
             "Línea #:    30\nComando:   FC\nUltima:    PC"},
        Case{"ClosingNothing",
             {line(10, "FP")},
             "",
             ErrorCode::TemplateUnbalanced,
             "Ultima:    (No se esperaba cerrar ninguna estructura)"},
        Case{"LeftOpen",
             {line(10, "CS"), line(20, "FA")},
             "",
             ErrorCode::TemplateUnbalanced,
             "Línea #:    20\nComando:   FA\nUltima:    CS"},
        Case{"RequiredCodeMissing",
             {line(10, "SA", {{.type = "OS"}, {.type = "OC"}})},
             "",
             ErrorCode::TemplateParameterMissing,
             "Plantilla: T1\nLínea #:    10\nComando:   SA\n"},
        // A type typed in lower case, or none that is known, would drop its dose from every order.
        Case{"AnUnknownTypeIsAFault",
             {line(10, "CO", {{.type = "do", .quantity = 5, .unit = 1}})},
             "",
             ErrorCode::TemplateParameterMismatch,
             "Comando:   CO\nEsperado:  \nRecibido:  cant\nParámetro: do"},
        Case{"UnknownCommand", {line(10, "XX")}, "", ErrorCode::TemplateUnknownCommand, "Comando:   XX\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateCompilerCancel, ACancelledCompilationIsAFault)
{
    // The callback asks to stop from its first call. The cancellation comes back as a fault, like
    // an error in the template, so a caller has one result to check.
    const Compilation result =
        compileTemplate({.code = "T1", .lines = {line(10, "FA"), line(20, "FA")}}, [] { return true; });
    ASSERT_TRUE(result.fault);
    EXPECT_EQ(result.fault->code, ErrorCode::OrderInterrupted);
}

} // namespace
} // namespace talmira
