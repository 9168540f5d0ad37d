#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "database/tables/specifications.h"
#include "forms/dialog.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"
#include "templates/programs.h"

namespace talmira {

namespace {

const DaxProgram self("PInterprete", "Crea una orden de trabajo desde una plantilla");

/// A refusal while running: its code is recorded, and what was written is undone.
struct Stop {
    int code;
};

/// Asks for the value of a prompt's variable; leaving the dialog stops the whole template. Each answer has
/// its picker, for nobody knows a tank by its object number.
TemplateContent askFor(const Instruction& prompt, const QString& title)
{
    Dialog dialog({.name = "WPregunta", .title = title, .dialogWord = "Diálogo"});
    dialog.action(Actions::confirm).tip("Confirmar");
    dialog.heading(prompt["TE"].text());
    const ValueKind kind = prompt["VA"].kind;
    if (kind == ValueKind::Object) {
        const Variable<qint64> answer(digits(10));
        dialog.field("Objeto", answer).prompt(pselobj);
        if (dialog.run())
            return dialog[answer];
    } else if (kind == ValueKind::Amount) {
        const Variable<Decimal> amount(digits(7, 4));
        const Variable<int> unit(digits(3));
        dialog.field("Cantidad", amount);
        dialog.field(prompt["TC"].text().isEmpty() ? QString("Unidad") : prompt["TC"].text(), unit)
            .prompt(wselmedi);
        if (dialog.run())
            return Quantity{dialog[amount], dialog[unit]};
    } else {
        const bool isStage = kind == ValueKind::Stage;
        const Variable<QString> answer(chars(isStage ? 8 : 9).upperCase());
        dialog.field(isStage ? "Etapa" : "Producto", answer).prompt(isStage ? wseletapold : wselprod);
        if (dialog.run())
            return dialog[answer];
    }
    throw Stop{recordError(ErrorCode::OrderInterrupted, self)};
}

/// Runs a template twice: once to put its questions, writing nothing, and once more to write the order with
/// the answers given, in the same order and over the same children of each loop, so that no station waits on
/// this one while its user answers.
class Interpreter {
public:
    Interpreter(const QString& code, const CompiledTemplate& compiled) : m_code(code), m_compiled(compiled) {}

    /// Every question of the template, in its turn; a question left stops it.
    void ask(const TemplateContext& context)
    {
        m_asking = true;
        walk(context);
        m_asking = false;
    }

    /// The order, written with the answers that `ask` took.
    OrderKey run(const TemplateContext& context)
    {
        m_nextAnswer = m_nextChildren = 0;
        m_orders.push_back(create(context.parent, description()));
        walk(context);
        return m_orders.front();
    }

private:
    void walk(const TemplateContext& context)
    {
        setSymbol("OBJETO", context.object);
        setSymbol("PRODUCTO", context.product);
        setSymbol("ANALISIS", context.analysis);
        setSymbol("VO", context.vo);
        setSymbol("VE", context.ve);
        setSymbol("MUESTRA", context.sample ? QString::number(context.sample) : QString());
        m_loops.clear();
        const auto& instructions = m_compiled.instructions;
        for (int index = 1; index <= int(instructions.size()); ++index)
            index = execute(index, instructions[index - 1]);
    }

    /// The answer to a question: asked while asking, taken from those given while writing.
    TemplateContent answer(const Instruction& question)
    {
        if (m_asking)
            return m_answers.emplace_back(askFor(question, description()));
        if (m_nextAnswer >= int(m_answers.size())) // never so, for the walk is the same
            stop(question, "La plantilla no se puede ejecutar dos veces de la misma forma.");
        return m_answers[m_nextAnswer++];
    }

    /// The children of a loop's object: read while asking, and the same while writing.
    std::vector<qint64> childrenOf(const Instruction& loop, qint64 parent)
    {
        if (m_asking)
            return m_children.emplace_back(from(OBJETOS)
                                               .where(OBJETOS.objPadre == parent)
                                               .orderBy({OBJETOS.ObjCod})
                                               .values(OBJETOS.ObjCod));
        if (m_nextChildren >= int(m_children.size()))
            stop(loop, "La plantilla no se puede ejecutar dos veces de la misma forma.");
        return m_children[m_nextChildren++];
    }

    /// Runs one instruction and gives the index of the last one done, so that a loop can go back. While
    /// asking, only the questions and the loops around them run.
    int execute(int index, const Instruction& instruction)
    {
        const QString& command = instruction.command;
        const bool asks = command == u"PP" || command == u"PO" || command == u"PA" || command == u"PE";
        const bool loops = command == u"PC" || command == u"FP";
        if (m_asking && !asks && !loops)
            return index;
        if (command == u"CO" || command == u"MO" || command == u"TR")
            addLine(instruction);
        else if (command == u"FA")
            for (const TemplateValue& task : instruction.tasks)
                addTask(instruction, task.text());
        else if (command == u"OR")
            describe(checkedOrder(instruction));
        else if (command == u"CS")
            m_orders.push_back(create({current(), lastLine()}, checkedOrder(instruction)));
        else if (command == u"FC")
            m_orders.pop_back();
        else if (asks)
            instruction["VA"].variable->value = answer(instruction);
        else if (command == u"PC")
            return startLoop(index, instruction);
        else if (command == u"FP")
            return nextInLoop(index, instruction);
        else
            stop(instruction, "No se puede ejecutar este comando desde una plantilla.");
        return index;
    }

    OrderKey create(LineKey parent, const QString& text)
    {
        NewOrder order{.description = text, .parent = parent};
        OrderKey created;
        if (const int error = createOrder(order, created))
            throw Stop{error};
        update(TRABAJOS, {{TRABAJOS.TempCod, m_code}}, orderIs(created));
        return created;
    }

    static Condition orderIs(OrderKey order)
    {
        return TRABAJOS.trabNro == order.number && TRABAJOS.trabSNro == order.sub;
    }

    QString description() const
    {
        const auto symbol = m_compiled.symbol("PLANTILLA");
        const auto* text = symbol ? std::get_if<QString>(&symbol->value) : nullptr;
        return text ? *text : QString();
    }

    void describe(const QString& text)
    {
        if (!text.isEmpty())
            update(TRABAJOS, {{TRABAJOS.trabDes, text}}, orderIs(current()));
    }

    OrderKey current() const { return m_orders.back(); }

    int lastLine() const { return from(TRABAJOS).where(orderIs(current())).value(TRABAJOS.trabUltLin); }

    void addLine(const Instruction& line)
    {
        LineWork work;
        if (line.command == u"CO") {
            work.destination = existing(line, line["OD"].object());
            work.quantity = line["DO"].quantity();
        } else if (line.command == u"MO") {
            work.origin = line.origins.empty() ? 0 : existing(line, line.origins.front().at("OO").object());
            work.destination =
                line.destinations.empty() ? 0 : existing(line, line.destinations.front().at("OD").object());
            work.quantity = line["CA"].quantity();
        } else {
            work.origin = line.origins.empty() ? 0 : existing(line, line.origins.front().at("OO").object());
            work.quantity = line.origins.empty() ? Quantity{} : line.origins.front().at("CA").quantity();
            work.destination = existing(line, line["OD"].object());
        }
        if (const int error = talmira::addLine(current(), line.operation, work))
            throw Stop{error};
        if (line.command == u"CO")
            update(TLINEAS, {{TLINEAS.trabProd, product(line, line["PO"].text())}},
                   TLINEAS.trabNro == current().number && TLINEAS.trabSNro == current().sub
                       && TLINEAS.TrabLin == lastLine());
    }

    /// An order's product and stage must exist; its description is what the caller takes.
    QString checkedOrder(const Instruction& order)
    {
        product(order, order["PR"].text());
        const QString stage = order["ER"].text();
        if (!stage.isEmpty() && !from(ETAPAS).where(ETAPAS.EtapCod == stage).exists())
            stop(order, "No existe la etapa " + stage + ".");
        return order["DE"].text();
    }

    void addTask(const Instruction& line, const QString& task)
    {
        if (task.isEmpty())
            return;
        if (!from(OPERA).where(OPERA.OperCod == task).exists())
            stop(line, "No existe la faena " + task + ".");
        insertIfNew(TFAENAS, {{TFAENAS.trabNro, current().number},
                              {TFAENAS.trabSNro, current().sub},
                              {TFAENAS.trabFaena, task}});
    }

    int startLoop(int index, const Instruction& loop)
    {
        const qint64 parent = existing(loop, loop["CO"].object());
        std::vector<qint64> children = childrenOf(loop, parent);
        if (children.empty())
            return loop.partner; // straight past its FP
        loop["VA"].variable->value = children.front();
        m_loops.push_back({std::move(children), 0});
        return index;
    }

    int nextInLoop(int index, const Instruction& end)
    {
        auto& loop = m_loops.back();
        if (++loop.next >= int(loop.children.size())) {
            m_loops.pop_back();
            return index;
        }
        m_compiled.instructions[end.partner - 1]["VA"].variable->value = loop.children[loop.next];
        return end.partner;
    }

    qint64 existing(const Instruction& line, qint64 object)
    {
        if (object != 0 && !from(OBJETOS).where(OBJETOS.ObjCod == object).exists())
            stop(line, QString("No existe el objeto %1.").arg(object));
        return object;
    }

    QString product(const Instruction& line, const QString& code)
    {
        if (!code.isEmpty() && !from(PRODUCTO).where(PRODUCTO.ElabNro == code).exists())
            stop(line, "No existe el producto " + code + ".");
        return code;
    }

    [[noreturn]] void stop(const Instruction& line, const QString& why)
    {
        const QString context =
            QString("Plantilla: %1\nComando:   %2\n%3").arg(m_code.trimmed(), line.command, why);
        throw Stop{recordError(ErrorCode::TemplateNotRunnable, self, context)};
    }

    template <typename T>
    void setSymbol(const char* name, T value)
    {
        if (const auto symbol = m_compiled.symbol(name))
            symbol->value = value;
    }

    struct Loop {
        std::vector<qint64> children;
        int next = 0;
    };

    const QString m_code;
    const CompiledTemplate& m_compiled;
    std::vector<OrderKey> m_orders; ///< The order, and the sub-orders open inside it.
    std::vector<Loop> m_loops;
    bool m_asking = false;
    std::vector<TemplateContent> m_answers;
    std::vector<std::vector<qint64>> m_children;
    int m_nextAnswer = 0;
    int m_nextChildren = 0;
};

} // namespace

void pinterprete(const TemplateContext& context, const QString& code, const CompiledTemplate& compiled,
                 OrderKey& created, int& error)
{
    created = {};
    OrderKey made;
    Interpreter interpreter(code, compiled);
    // The questions come first, while nothing is written or held; the order's number is then drawn and the
    // order written in one short unit.
    try {
        interpreter.ask(context);
    } catch (const Stop& stop) {
        error = stop.code;
        return;
    }
    error = commitOrRollBack([&] {
        try {
            made = interpreter.run(context);
            return 0;
        } catch (const Stop& stop) {
            return stop.code;
        }
    });
    if (error == 0)
        created = made;
}

} // namespace talmira
