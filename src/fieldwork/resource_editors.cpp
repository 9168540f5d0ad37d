/*
 * Defines the editors of machines, operators, cost centres and crews. The first two are forms over
 * one record: each declares its fields and delete refusals, then hands itself to runFor, which
 * adds numbering, mode and conflict handling and runs it. The other two are grids over a table
 * that the field and the winery share, split by a class letter that both filters the rows and is
 * written into them.
 */
#include "companies/programs.h"
#include "database/tables/fieldwork.h"
#include "fieldwork/programs.h"
#include "forms/transaction.h"

namespace talmira {

namespace {

/// An editor that the lists open on one record, in the mode that they fix. A new one is numbered as it is
/// stored, passing over numbers that were given by hand.
void runFor(Transaction& form, const Table& table, int key, Mode mode, Numerator numerator)
{
    form.numberedBy([&table, numerator] {
        // If the numerator gives 7 and a record 7 was already typed by hand, the loop asks again,
        // until a number is found that the table does not hold.
        qint64 number = 0;
        do
            number = nextNumber(numerator);
        while (find(table, {number}));
        return Value(number);
    });
    form.fixMode(mode);
    form.forOneRecord();
    form.onConflict(AfterConflict::keepTypedShowChanges());
    form.run(key);
}

} // namespace

void tmaquinas(int machine, Mode mode)
{
    Transaction form({.name = "TMaquinas", .title = "Máquinas", .helpTopic = 262735}, MAQUINAS);
    form.key("Código", MAQUINAS.MqCod).mask(digits(5).blankWhenZero());
    form.field("Descripción", MAQUINAS.MqDsc).required("Debe indicar una descripción.");
    form.field("Coste/Hora", MAQUINAS.MqCostHora);
    form.refuseDeleteIfUsedBy(TRABMAQH.MqCod, "Máquina en parte de trabajo");
    runFor(form, MAQUINAS, machine, mode, Numerator::Machine);
}

void toperarios(int person, Mode mode)
{
    Transaction form({.name = "TOperarios", .title = "Operarios", .helpTopic = 262799}, PERSONAS);
    form.key("Número", PERSONAS.PersCod).mask(digits(4).blankWhenZero());
    form.field("Apellido", PERSONAS.PersApelli).upperCase().required("Debe indicar el apellido.");
    form.field("Nombre", PERSONAS.PersNombre).upperCase();
    form.field("Cuadrilla", PERSONAS.PersCdrNro).rule([&] {
        // Crew 0 stands for no crew and passes without a query; any other number must exist in the
        // crew table.
        const int crew = form[PERSONAS.PersCdrNro];
        refuseIf(crew != 0 && !from(CUADRILL).where(CUADRILL.CdrNro == crew).exists(),
                 "No existe Cuadrilla.");
    });
    form.field("Fin de contrato", PERSONAS.PersFinCto).tip("Vacío mientras siga contratado");
    form.refuseDeleteIfUsedBy(TRABOPEH.PersCod, "Operario en parte de trabajo");
    form.refuseDeleteIfUsedBy(TRABHORA.PersCod, "Horas de operario en parte de trabajo");
    runFor(form, PERSONAS, person, mode, Numerator::Operator);
}

void wcentrodecoste(QChar kind)
{
    GridEditor grid({.name = "WCentroDeCoste", .title = "Centros de coste", .helpTopic = 262740}, CTROCOST);
    grid.key(" Código ", CTROCOST.CtrCst);
    grid.column(" Descripción ", CTROCOST.CtrDsc).required("Debe indicar una descripción.");
    grid.column(" Código ERP ", CTROCOST.CtrTess);
    grid.listOnly(CTROCOST.CtrClas == QString(kind));
    // The letter is not a column of the grid, so it is set here before each write. Without it a
    // new row would not match the listOnly condition above and would be missing from its own list.
    grid.beforeWrite([&grid, kind] { grid.set(CTROCOST.CtrClas, QString(kind)); });
    grid.requireOnInsert(CTROCOST.CtrCst, "No se puede dejar código en cero");
    grid.onConflict(AfterConflict::keepTypedShowChanges());
    grid.run();
}

void wcuadrillas(QChar kind)
{
    GridEditor grid({.name = "WCuadrillas", .title = "Cuadrillas", .helpTopic = 262741}, CUADRILL);
    grid.key(" Número ", CUADRILL.CdrNro);
    grid.column(" Descripción ", CUADRILL.CdrDsc).required("Debe indicar una descripción.");
    grid.listOnly(CUADRILL.CdrClas == QString(kind));
    // As with the cost centres, the class comes from the caller and not from the user, which keeps
    // a crew in the list where it was added.
    grid.beforeWrite([&grid, kind] { grid.set(CUADRILL.CdrClas, QString(kind)); });
    grid.requireOnInsert(CUADRILL.CdrNro, "No se puede dejar número en cero");
    // A crew is referred to from two places, the operators and the crews of the work parts, and
    // either one is enough to refuse its deletion.
    grid.refuseDeleteIfUsedBy(PERSONAS.PersCdrNro, "Operario");
    grid.refuseDeleteIfUsedBy(TRABCUAD.CdrNro, "Cuadrilla en parte de trabajo");
    grid.onConflict(AfterConflict::keepTypedShowChanges());
    grid.run();
}

} // namespace talmira
