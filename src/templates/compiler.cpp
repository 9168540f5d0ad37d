/*
 * Turns the stored lines of a template into instructions, driven by a table that says which
 * parameters each command takes and what stands in for a missing one. For each line the compiler
 * looks up the rule, fills in the fallbacks, checks the nesting of sub-orders and loops, reads the
 * parameter rows group by group and then looks for required parameters. Variables live in one
 * symbol table and are shared by pointer, so a value set on one while the template runs shows
 * wherever it is used. The first fault or a cancellation ends the work, and the result then holds
 * that fault beside whatever was compiled before it.
 */
#include "runtime/errors/error_codes.h"
#include "templates/compiled_template.h"
#include "values/text.h"

namespace talmira {

namespace {

using enum ValueKind;

/// What a parameter holds when no row of its code is given.
enum class Fallback {
    Empty,            ///< The empty value of its kind.
    OperationProduct, ///< The auxiliary material of the line's operation.
    OperationDose,    ///< 0 in the unit of the line's operation.
    ProductSymbol,    ///< The variable PRODUCTO itself.
    ObjectSymbol,     ///< The variable OBJETO itself.
    TextD,
    TextO,
    Required ///< None: a line without it is refused.
};

// A parameter code and its fallback; a slot written with the code alone, such as {"OO"}, is
// optional and falls back to the empty value of its kind.
struct Slot {
    const char* code;
    Fallback fallback = Fallback::Empty;
};

// Openers and closers pair up as CS with FC and PC with FP; the open ones are kept on a stack, so
// they must nest.
enum class Structure { None, OpensSubOrder, ClosesSubOrder, OpensLoop, ClosesLoop };

/// How each command reads its parameter rows.
struct CommandRule {
    const char* command;
    QChar operationType = {}; ///< What the line's operation must be; none when null.
    std::vector<Slot> line;   ///< Parameters of the whole line: the last row of the code wins.
    std::vector<Slot> origin; ///< A list row for each group numbered above 0.
    // When set, a group that gives none of the origin codes adds no origin row; when not, such a
    // group still adds a row made of fallbacks.
    bool originOnlyWhenGiven = false;
    std::vector<Slot> destination; ///< Likewise; only when the group gives one of its codes.
    bool tasks = false;            ///< One task a group, whatever its number.
    Structure structure = Structure::None;
    ValueKind variableKind = Text; ///< What VA holds.
};

// Built once and kept for the life of the program, which is why ruleOf can hand out pointers into
// it.
const std::vector<CommandRule>& commandRules()
{
    using enum Fallback;
    static const std::vector<CommandRule> rules = {
        {.command = "CO",
         .operationType = u'C',
         .line = {{"PO", OperationProduct},
                  {"OO"},
                  {"PD", ProductSymbol},
                  {"OD", ObjectSymbol},
                  {"DO", OperationDose}}},
        {.command = "MO",
         .operationType = u'M',
         .line = {{"DA", TextD}, {"CA"}},
         .origin = {{"PO"}, {"OO"}, {"PM"}},
         .originOnlyWhenGiven = true,
         .destination = {{"PD"}, {"OD"}}},
        {.command = "TR", .operationType = u'T', .line = {{"OD"}}, .origin = {{"OO"}, {"CA"}}},
        {.command = "FA", .tasks = true},
        {.command = "SA",
         .line = {{"OS", Required},
                  {"OC", Required},
                  {"OR", Required},
                  {"PS"},
                  {"PR"},
                  {"DS", TextO},
                  {"CS"},
                  {"DC", TextD},
                  {"CC"}},
         .origin = {{"OO"}}},
        {.command = "CS", .line = {{"DE"}, {"PR"}, {"ER"}}, .structure = Structure::OpensSubOrder},
        {.command = "OR", .line = {{"DE"}, {"PR"}, {"ER"}}},
        {.command = "FC", .structure = Structure::ClosesSubOrder},
        {.command = "PC",
         .line = {{"VA", Required}, {"CO", Required}},
         .structure = Structure::OpensLoop,
         .variableKind = Object},
        {.command = "FP", .structure = Structure::ClosesLoop},
        {.command = "PP", .line = {{"TE", Required}, {"VA", Required}}, .variableKind = Product},
        {.command = "PO", .line = {{"TE", Required}, {"VA", Required}}, .variableKind = Object},
        {.command = "PE", .line = {{"TE", Required}, {"VA", Required}}, .variableKind = Stage},
        {.command = "PA",
         .line = {{"TE", Required}, {"VA", Required}, {"TC", Required}},
         .variableKind = Amount},
    };
    return rules;
}

// The match is exact, and null means that the command is unknown.
const CommandRule* ruleOf(const QString& command)
{
    const auto& rules = commandRules();
    const auto found =
        std::ranges::find_if(rules, [&](const CommandRule& rule) { return command == rule.command; });
    return found == rules.end() ? nullptr : &*found;
}

/// The kind that a row of each type code must hold; VA depends on the command.
std::optional<ValueKind> expectedKind(const QString& type, const CommandRule& rule)
{
    static const std::map<QString, ValueKind> kinds = {
        {"ER", Stage},     {"PO", Product},   {"PD", Product},   {"PR", Product}, {"PS", Product},
        {"OO", Object},    {"OD", Object},    {"CO", Object},    {"DO", Amount},  {"CA", Amount},
        {"PM", Amount},    {"CS", Amount},    {"CC", Amount},    {"DA", Text},    {"DE", Text},
        {"TE", Text},      {"DS", Text},      {"DC", Text},      {"TC", Text},    {"FA", Operation},
        {"OS", Operation}, {"OC", Operation}, {"OR", Operation},
    };
    // The same code VA declares an object in PC and PO, a product in PP, a stage in PE and an
    // amount in PA, so its kind comes from the rule and not from the table.
    if (type == u"VA")
        return rule.variableKind;
    const auto found = kinds.find(type);
    return found == kinds.end() ? std::nullopt : std::optional(found->second);
}

// The alternative chosen here must fit the kind, because the readers of TemplateValue look for one
// type: an Amount starts as a Quantity, an Object as 0 and the other kinds as an empty string.
TemplateContent emptyContent(ValueKind kind)
{
    switch (kind) {
    case Object:
        return qint64(0);
    case Amount:
        return Quantity{};
    default:
        return QString();
    }
}

// The variable pointer stays null, which makes content() read the constant.
TemplateValue constant(ValueKind kind, TemplateContent content)
{
    return {.kind = kind, .constant = std::move(content)};
}

// Shares the symbol instead of copying its value, so the instruction sees what is set on it later.
TemplateValue variable(const std::shared_ptr<TemplateVariable>& symbol)
{
    return {.kind = symbol->kind, .variable = symbol};
}

// Serves for one run, since run() moves the result out. The source and the cancel function are
// held by reference and must outlive the object.
class Compiler {
public:
    Compiler(const TemplateSource& source, const std::function<bool()>& cancelled)
        : m_source(source), m_cancelled(cancelled)
    {
        auto& symbols = m_result.compiled.symbols;
        // OBJETO and PRODUCTO must stay first and second, because fallback() reaches them by
        // position. VO and VE start as plain decimals without a unit, unlike the amounts that
        // template lines declare.
        for (auto [name, kind, value] :
             std::initializer_list<TemplateVariable>{{"OBJETO", Object, qint64(0)},
                                                     {"PRODUCTO", Product, QString()},
                                                     {"ANALISIS", Operation, QString()},
                                                     {"VO", Amount, Decimal()},
                                                     {"VE", Amount, Decimal()},
                                                     {"PLANTILLA", Text, source.description},
                                                     {"MUESTRA", Text, QString()}})
            symbols.push_back(std::make_shared<TemplateVariable>(TemplateVariable{name, kind, value}));
    }

    Compilation run()
    {
        for (const TemplateLine& line : m_source.lines) {
            m_line = &line;
            // The early result still carries the instructions made so far, so a caller must look
            // at the fault before using them.
            if (!compile(line) || cancelledNow())
                return std::move(m_result);
        }
        // Something opened was never closed. The head of the fault names the last line of the
        // template, while the detail names the innermost structure still open.
        if (!m_open.empty())
            fail(ErrorCode::TemplateUnbalanced, "Ultima:    " + m_open.back().command);
        return std::move(m_result);
    }

private:
    // The index counts from 1, as Instruction::partner does.
    struct Open {
        QString command;
        int index;
    };

    bool compile(const TemplateLine& line)
    {
        const CommandRule* rule = ruleOf(line.command);
        if (!rule)
            return fail(ErrorCode::TemplateUnknownCommand);
        auto& instructions = m_result.compiled.instructions;
        // A placeholder takes the line's place first, so the index equals the new size: the first
        // line gets 1. The finished instruction replaces it at index - 1, and a line that fails
        // leaves the placeholder behind.
        instructions.push_back({.command = line.command});
        const int index = int(instructions.size());
        Instruction instruction{.command = line.command};

        if (!rule->operationType.isNull()) {
            // An operation missing from the catalogue has an empty type, so it is refused here as
            // well.
            if (line.operationType != rule->operationType)
                return fail(ErrorCode::TemplateOperationMismatch, "Tarea:     " + line.operation);
            instruction.operation = line.operation;
        }
        // Fallbacks go in before the rows are read, so that a row overwrites them. Required slots
        // are left out, which lets the check after the rows tell a missing parameter from an empty
        // one.
        for (const Slot& slot : rule->line)
            if (slot.fallback != Fallback::Required)
                instruction.parameters[slot.code] = fallback(slot, *rule, line);
        // Nesting is checked before the parameter rows, so a line that is wrong in both ways
        // reports the nesting.
        if (!openOrClose(*rule, index, instruction))
            return false;

        if (!readGroups(line, *rule, instruction))
            return false;

        for (const Slot& slot : rule->line)
            if (slot.fallback == Fallback::Required && !instruction.parameters.contains(slot.code))
                return fail(ErrorCode::TemplateParameterMissing);
        // Completes the link in both directions. With a PC at index 3 and its FP at index 7, the
        // FP already holds partner 3, and here instructions[2] gets partner 7, which lets an empty
        // loop jump past its end.
        if (rule->structure == Structure::ClosesLoop)
            instructions[instruction.partner - 1].partner = index;
        instructions[index - 1] = std::move(instruction);
        return true;
    }

    bool openOrClose(const CommandRule& rule, int index, Instruction& instruction)
    {
        switch (rule.structure) {
        case Structure::OpensSubOrder:
        case Structure::OpensLoop:
            m_open.push_back({rule.command, index});
            return true;
        case Structure::ClosesSubOrder:
        case Structure::ClosesLoop: {
            const char* opener = rule.structure == Structure::ClosesLoop ? "PC" : "CS";
            if (m_open.empty())
                return fail(ErrorCode::TemplateUnbalanced,
                            "Ultima:    (No se esperaba cerrar ninguna estructura)");
            // Only the innermost structure may be closed: after CS and then PC, an FC finds PC on
            // top where it needs CS and is refused.
            if (m_open.back().command != opener)
                return fail(ErrorCode::TemplateUnbalanced, "Ultima:    " + m_open.back().command);
            // Loops alone need their partner to jump; an FC keeps 0.
            instruction.partner = rule.structure == Structure::ClosesLoop ? m_open.back().index : 0;
            m_open.pop_back();
            return true;
        }
        case Structure::None:
            return true;
        }
        return true;
    }

    /// Rows that share a number form a group; a list row is started by a group numbered above 0.
    bool readGroups(const TemplateLine& line, const CommandRule& rule, Instruction& instruction)
    {
        const auto& rows = line.parameters;
        // Groups are runs of neighbouring rows, so the rows must come in number order: numbers 1,
        // 2, 1 would make three groups, not two.
        for (auto group = rows.begin(); group != rows.end();) {
            const int number = group->number;
            const auto end =
                std::find_if(group, rows.end(), [&](const auto& row) { return row.number != number; });
            const bool listed = number > 0;
            // Both rows start afresh from the fallbacks in each group, so nothing carries over
            // from the group before.
            ParameterSet origin = defaults(rule.origin, rule, line);
            ParameterSet destination = defaults(rule.destination, rule, line);
            bool originGiven = false, destinationGiven = false;
            std::optional<TemplateValue> task;

            for (; group != end; ++group) {
                const TemplateParameterRow& row = *group;
                const auto kind = expectedKind(row.type, rule);
                // A code that no kind is expected for cannot be taken: dropping it would lose its value
                // from every order made from the template.
                if (!kind)
                    return fail(ErrorCode::TemplateParameterMismatch,
                                QString("Esperado:  \nRecibido:  %1\nParámetro: %2")
                                    .arg(kindName(valueOf(row, Text).kind), row.type));
                const TemplateValue value = valueOf(row, *kind);
                // A constant or an already known variable brings its own kind, which may differ
                // from the expected one: naming OBJETO in a PD row gives an object where a product
                // is expected, and the line is refused.
                if (value.kind != *kind)
                    return fail(ErrorCode::TemplateParameterMismatch,
                                QString("Esperado:  %1\nRecibido:  %2\nParámetro: %3")
                                    .arg(kindName(*kind), kindName(value.kind), row.type));
                if (rule.tasks && row.type == u"FA")
                    task = value;
                // The group number does not matter here, so a DA row in group 2 replaces one read
                // in group 0.
                if (uses(rule.line, row.type))
                    instruction.parameters[row.type] = value;
                if (listed && uses(rule.origin, row.type)) {
                    origin[row.type] = value;
                    originGiven = true;
                }
                if (listed && uses(rule.destination, row.type)) {
                    destination[row.type] = value;
                    destinationGiven = true;
                }
                if (cancelledNow())
                    return false;
            }

            // A TR group 1 with just an OO row adds an origin with that object and an empty CA. An
            // MO group 1 with just PD and OD rows adds no origin, but does add a destination.
            if (listed && !rule.origin.empty() && (originGiven || !rule.originOnlyWhenGiven))
                instruction.origins.push_back(std::move(origin));
            if (listed && destinationGiven)
                instruction.destinations.push_back(std::move(destination));
            // Every group has its task, so that the tasks stand by their groups; one without a task row
            // holds the empty task, never another group's.
            if (rule.tasks)
                instruction.tasks.push_back(task.value_or(constant(Operation, QString())));
            if (cancelledNow())
                return false;
        }
        return true;
    }

    static bool uses(const std::vector<Slot>& wanted, const QString& code)
    {
        return std::ranges::any_of(wanted, [&](const Slot& slot) { return code == slot.code; });
    }

    ParameterSet defaults(const std::vector<Slot>& wanted, const CommandRule& rule, const TemplateLine& line)
    {
        ParameterSet parameters;
        for (const Slot& slot : wanted)
            parameters[slot.code] = fallback(slot, rule, line);
        return parameters;
    }

    // What a slot holds before any row is read. For a CO whose operation has unit 3, DO becomes 0
    // in unit 3; the two symbol cases return the shared variable, so their value is the one set
    // when the template runs.
    TemplateValue fallback(const Slot& slot, const CommandRule& rule, const TemplateLine& line)
    {
        switch (slot.fallback) {
        case Fallback::OperationProduct:
            return constant(Product, line.operationProduct);
        case Fallback::OperationDose:
            return constant(Amount, Quantity{0, line.operationUnit});
        case Fallback::ProductSymbol:
            return variable(m_result.compiled.symbols[1]);
        case Fallback::ObjectSymbol:
            return variable(m_result.compiled.symbols[0]);
        case Fallback::TextD:
            return constant(Text, QString("D"));
        case Fallback::TextO:
            return constant(Text, QString("O"));
        case Fallback::Empty:
        case Fallback::Required:
            break;
        }
        const ValueKind kind = expectedKind(slot.code, rule).value_or(Text);
        return constant(kind, emptyContent(kind));
    }

    /// A filled constant column wins over a variable's name, in this order.
    TemplateValue valueOf(const TemplateParameterRow& row, ValueKind expected)
    {
        if (!isBlank(row.product))
            return constant(Product, row.product);
        if (row.object != 0)
            return constant(Object, row.object);
        if (!isBlank(row.text))
            return constant(Text, row.text);
        if (!isBlank(row.operation))
            return constant(Operation, row.operation);
        if (!isBlank(row.stage))
            return constant(Stage, row.stage);
        // A unit alone is enough to make a constant: quantity 0 with unit 5 counts as filled, and
        // a variable name in the same row is then not looked at.
        if (row.quantity != 0 || row.unit != 0)
            return constant(Amount, Quantity{row.quantity, row.unit});
        const QString name = row.variable.trimmed();
        // A row with nothing filled in takes the expected kind, so it passes the kind check and
        // also satisfies a required parameter.
        if (name.isEmpty())
            return constant(expected, emptyContent(expected));
        auto& symbols = m_result.compiled.symbols;
        if (const auto known = m_result.compiled.symbol(name))
            return variable(known);
        // The first use of a name declares it and fixes its kind. A name first met in the VA of a
        // PO line is an object from then on, and using it later in the VA of a PP line is a
        // mismatch.
        symbols.push_back(
            std::make_shared<TemplateVariable>(TemplateVariable{name, expected, emptyContent(expected)}));
        return variable(symbols.back());
    }

    // An empty cancel function means that the work cannot be cancelled. The comma drops the false
    // that fail() returns, so this gives true once the interruption is recorded.
    bool cancelledNow()
    {
        if (m_cancelled && m_cancelled())
            return fail(ErrorCode::OrderInterrupted), true;
        return false;
    }

    // Returns false in every case, so that a caller can record the fault and leave in one
    // statement.
    bool fail(int code, const QString& detail = {})
    {
        const QString head = m_line ? faultHead(m_source.code, m_line->number, m_line->command)
                                    : faultHead(m_source.code, 0, "  ");
        m_result.fault = TemplateFault{code, head + detail};
        return false;
    }

    const TemplateSource& m_source;
    const std::function<bool()>& m_cancelled;
    Compilation m_result;
    std::vector<Open> m_open;
    const TemplateLine* m_line = nullptr;
};

} // namespace

QString kindName(ValueKind kind)
{
    // Indexed by the enum's value, so the names must keep the order of ValueKind: Amount is the
    // fourth, and gives "cant".
    static const char* const names[] = {"obj", "prod", "oper", "cant", "txt", "etap"};
    return names[int(kind)];
}

// Content of another type gives an empty string here, as it gives 0 in object(), with no error.
QString TemplateValue::text() const
{
    const auto* text = std::get_if<QString>(&content());
    return text ? *text : QString();
}

qint64 TemplateValue::object() const
{
    const auto* object = std::get_if<qint64>(&content());
    return object ? *object : 0;
}

Quantity TemplateValue::quantity() const
{
    if (const auto* quantity = std::get_if<Quantity>(&content()))
        return *quantity;
    // VO and VE hold a plain number, which becomes a quantity with unit 0: 12.5 gives 12.5 in unit
    // 0.
    if (const auto* number = std::get_if<Decimal>(&content()))
        return {*number, 0};
    return {};
}

// Names are compared exactly and the first match wins; null means that the name is not declared.
std::shared_ptr<TemplateVariable> CompiledTemplate::symbol(const QString& name) const
{
    const auto found = std::ranges::find(symbols, name, [](const auto& symbol) { return symbol->name; });
    return found == symbols.end() ? nullptr : *found;
}

QString faultHead(const QString& code, int line, const QString& command)
{
    return QString("Plantilla: %1\nLínea #:   %2\nComando:   %3\n")
        .arg(code.trimmed(), rightAligned(line, 3), command);
}

Compilation compileTemplate(const TemplateSource& source, const std::function<bool()>& cancelled)
{
    return Compiler(source, cancelled).run();
}

} // namespace talmira
