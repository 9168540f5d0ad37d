#pragma once

// Work-order templates: a stored list of commands that becomes a draft work order, and the screens that keep
// them. A procedure's `error` is 0, or the code of the current error that it has recorded.

#include "orders/programs.h"
#include "templates/compiled_template.h"

namespace talmira {

Programs templatePrograms();

/// "Trabajar con Plantillas": the templates, from which they are edited, copied, checked and taken.
void wplantil(QString& code);
/// "Definición de Plantillas": a template's header, its command lines and each line's parameters. An empty
/// code opens on the first template, and lets the user type another.
void tplantilla(QString& code);
/// "Copiar Plantilla": copies the template of this code under a new one, and may open the copy.
void wcopiaplantilla(QString& code);

// Pickers. Leaving one leaves its argument as it was.

void wselplan(QString& code);
void wseletapold(QString& stage);
void pselobj(qint64& object);
void wselmedi(int& unit);

/// What the caller of a template knows of the new order: it fills the template's predefined variables.
struct TemplateContext {
    LineKey parent; ///< Makes the order a sub-order.
    bool use = false;
    QString product;
    qint64 object = 0;
    qint64 sample = 0;
    QString analysis;
    Decimal vo;
    Decimal ve;
};

/// Compiles a stored template, reading it without locks. It changes nothing; after an error the compiled
/// template is of no use, and when the template does not exist it is left as it came.
void pleerplantilla(const QString& code, CompiledTemplate& compiled, int& error);
/// Compiles a template and has it interpreted into a new draft order; after an error the order is {0, 0}.
void ptomarplantilla(const QString& code, const TemplateContext& context, OrderKey& created, int& error);
/// Runs a compiled template into a new draft order, all or nothing, and commits or rolls back.
void pinterprete(const TemplateContext& context, const QString& code, const CompiledTemplate& compiled,
                 OrderKey& created, int& error);
/// Copies a template with its lines and parameters under a new code, and commits.
void pcopiaplantilla(const QString& model, const QString& code, int& error);
/// Takes a template from the map, for a product and an object, and reports what fails.
void wtomarplantilla(const QString& code, const QString& product, qint64 object);

} // namespace talmira
