/*
 * Turns a stored template into a compiled one and, on request, into a draft order. The header,
 * lines and parameters are first gathered into a TemplateSource; compileTemplate works on that,
 * and the result reaches pinterprete only while error is still 0. An error found here is recorded
 * at once and travels upwards as a number. wtomarplantilla, at the top of the chain, turns the
 * outcome into a window or a message for the user.
 */
#include "database/query.h"
#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/templates.h"
#include "forms/messages.h"
#include "runtime/errors/errors.h"
#include "templates/programs.h"

namespace talmira {

namespace {

// The program under which pleerplantilla records its errors.
const DaxProgram compiler("PleerPlantilla", "Convierte plantilla a LI");

TemplateParameterRow parameterRow(const Row& row)
{
    return {.number = row[PLAPAR.ParNro],
            .type = row[PLAPAR.ParTipo],
            .product = row[PLAPAR.ParProd],
            .stage = row[PLAPAR.ParEtap],
            .object = row[PLAPAR.ParObj],
            .variable = row[PLAPAR.ParVar],
            .text = row[PLAPAR.ParTxt],
            .operation = row[PLAPAR.ParOper],
            .quantity = row[PLAPAR.ParCant],
            .unit = row[PLAPAR.ParMed]};
}

/// One statement for the lines and one for each line's parameters, all without locks.
std::optional<TemplateSource> readTemplate(const QString& code)
{
    // The header is read first because without it there is no template: the empty result is what
    // pleerplantilla reports as not found. A template of 12 lines costs 14 statements in all: the
    // header, the lines, and 12 for parameters.
    const auto header = from(PLANTILL).where(PLANTILL.TempCod == code).first();
    if (!header)
        return std::nullopt;
    TemplateSource source{.code = code, .description = (*header)[PLANTILL.TempDes]};
    // The left join keeps a line whose operation code matches nothing in OPERA, so a command
    // without an operation is not lost before compiling.
    const auto lines = from(PLALIN)
                           .leftJoin(OPERA, OPERA.OperCod == PLALIN.OperCod)
                           .select({PLALIN.TempNroLin, PLALIN.TempTipLin, PLALIN.OperCod, OPERA.OperTipo,
                                    OPERA.OperProd, OPERA.OperMedCod})
                           .where(PLALIN.TempCod == code)
                           .orderBy({PLALIN.TempCod, PLALIN.TempNroLin})
                           .all();
    for (const Row& line : lines) {
        // The reference is taken anew for each line and not used after its pass, so adding further
        // lines cannot leave it pointing at a moved element.
        TemplateLine& read = source.lines.emplace_back(TemplateLine{.number = line[PLALIN.TempNroLin],
                                                                    .command = line[PLALIN.TempTipLin],
                                                                    .operation = line[PLALIN.OperCod],
                                                                    .operationType = line[OPERA.OperTipo],
                                                                    .operationProduct = line[OPERA.OperProd],
                                                                    .operationUnit = line[OPERA.OperMedCod]});
        for (const Row& row : from(PLAPAR)
                                  .where(PLAPAR.TempCod == code && PLAPAR.TempNroLin == read.number)
                                  .orderBy({PLAPAR.TempCod, PLAPAR.TempNroLin, PLAPAR.ParNro})
                                  .all())
            read.parameters.push_back(parameterRow(row));
    }
    return source;
}

} // namespace

void pleerplantilla(const QString& code, CompiledTemplate& compiled, int& error)
{
    error = 0;
    const auto source = readTemplate(code);
    if (!source) {
        error = recordError(ErrorCode::TemplateNotFound, compiler, faultHead(code, 0, "  "));
        return;
    }
    Compilation compilation = compileTemplate(*source, cancelRequested);
    // The result is handed over even when there is a fault, so callers must look at error before
    // using it. Only the compiled part is moved from; the fault beside it can still be read below.
    compiled = std::move(compilation.compiled);
    if (const auto& fault = compilation.fault)
        error = recordError(fault->code, compiler, fault->context);
}

void ptomarplantilla(const QString& code, const TemplateContext& context, OrderKey& created, int& error)
{
    // Cleared before anything can fail, so a template that does not compile leaves an empty key
    // and not the caller's earlier order.
    created = {};
    CompiledTemplate compiled;
    pleerplantilla(code, compiled, error);
    if (error == 0)
        pinterprete(context, code, compiled, created, error);
}

void wtomarplantilla(const QString& code, const QString& product, qint64 object)
{
    OrderKey created;
    int error = 0;
    // Only the product and the object are known here; the rest of the context keeps its defaults.
    // Three outcomes follow: an error opens a window, an order number above 0 is announced by its
    // short name, and no error with no number passes in silence.
    ptomarplantilla(code, {.product = product, .object = object}, created, error);
    if (error)
        perror("WTomarPlantilla", "Tomar plantilla", ErrorReport::Window);
    else if (created.number > 0)
        // The map shows nothing of a draft, so the user is told where the new order is.
        inform(QString("Se creó la orden de trabajo %1 en borrador.")
                   .arg(from(TRABAJOS)
                            .where(TRABAJOS.trabNro == created.number && TRABAJOS.trabSNro == created.sub)
                            .value(TRABAJOS.trabAbrv)));
}

} // namespace talmira
