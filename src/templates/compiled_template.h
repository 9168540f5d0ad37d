#pragma once

// A work-order template as the compiler gives it to the interpreter: one instruction a template line, and
// the variables that the instructions share. The compiler knows no widgets and no database, so that it can be
// checked on plain tables of lines.

#include "cellar/programs.h"

#include <functional>
#include <map>
#include <memory>
#include <variant>

namespace talmira {

/// The kinds of value that a template parameter holds; `kindName` gives the stored names.
enum class ValueKind { Object, Product, Operation, Amount, Text, Stage };
QString kindName(ValueKind kind);

/// An object code, a product, operation, stage or text, a quantity, or the plain number of VO and VE.
using TemplateContent = std::variant<qint64, QString, Quantity, Decimal>;

struct TemplateVariable {
    QString name;
    ValueKind kind;
    TemplateContent value;
};

/// A constant, or one of the symbol table's variables, shared so that a value set on it is seen everywhere.
struct TemplateValue {
    ValueKind kind = ValueKind::Text;
    TemplateContent constant = QString();
    std::shared_ptr<TemplateVariable> variable;

    const TemplateContent& content() const { return variable ? variable->value : constant; }
    QString text() const;
    qint64 object() const;
    Quantity quantity() const;
};

/// The parameters of one list row or of a whole line, by their stored type code ("PO", "OD", ...).
using ParameterSet = std::map<QString, TemplateValue>;

struct Instruction {
    QString command;                        ///< CO, MO, TR, FA, SA, CS, FC, OR, PC, FP, PP, PO, PE, PA.
    QString operation;                      ///< Of CO, MO and TR.
    ParameterSet parameters;                ///< Those that are not part of a list row.
    std::vector<ParameterSet> origins;      ///< Of MO, TR and SA.
    std::vector<ParameterSet> destinations; ///< Of MO.
    std::vector<TemplateValue> tasks;       ///< Of FA.
    int partner = 0;                        ///< A PC's FP, and an FP's PC: their index, from 1.

    const TemplateValue& operator[](const QString& code) const { return parameters.at(code); }
};

struct CompiledTemplate {
    std::vector<Instruction> instructions;
    /// OBJETO, PRODUCTO, ANALISIS, VO, VE, PLANTILLA and MUESTRA first, then those that lines declare.
    std::vector<std::shared_ptr<TemplateVariable>> symbols;

    std::shared_ptr<TemplateVariable> symbol(const QString& name) const;
};

/// One row of PLAPAR as the compiler reads it.
struct TemplateParameterRow {
    int number = 0;
    QString type;
    QString product;
    QString stage;
    qint64 object = 0;
    QString variable;
    QString text;
    QString operation;
    Decimal quantity;
    int unit = 0;
};

/// One row of PLALIN with what the catalogue says of its operation, and its parameter rows in number order.
struct TemplateLine {
    int number = 0;
    QString command;
    QString operation;
    QString operationType; ///< Empty when the operation is not in the catalogue.
    QString operationProduct;
    int operationUnit = 0;
    std::vector<TemplateParameterRow> parameters;
};

struct TemplateSource {
    QString code;
    QString description;
    std::vector<TemplateLine> lines;
};

struct TemplateFault {
    int code = 0;
    QString context;
};

struct Compilation {
    CompiledTemplate compiled;
    std::optional<TemplateFault> fault;
};

/// Compiles a template; the first fault ends it. `cancelled` is asked after each row, group and line.
Compilation compileTemplate(const TemplateSource& source, const std::function<bool()>& cancelled = {});

/// The three labelled lines with which every fault's context begins.
QString faultHead(const QString& code, int line, const QString& command);

} // namespace talmira
