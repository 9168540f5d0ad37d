/*
 * Lists the field work parts of one campaign from a chosen date onwards and starts the work on
 * them from there: entering, editing, completing, annulling, viewing and printing. The list is
 * first built up with its filters, columns, carried fields and actions, and runs last, so the
 * callbacks that refer to it and to the print destination work on locals that are still alive.
 * Completion and annulment have their own functions because each must also settle whether the rows
 * on screen are out of date.
 */
#include "admin/programs.h"
#include "companies/programs.h"
#include "database/tables/orders.h"
#include "fieldwork/programs.h"
#include "forms/list.h"
#include "runtime/errors/errors.h"
#include "runtime/system/prompts.h"

namespace talmira {

namespace {

const QString program = "WpartesCampo";
const QString description = "Partes de trabajo en campo";

// A status outside the five cases gives an empty text, so the Estado column stays blank for it.
QString statusText(int status)
{
    switch (status) {
    case OrderStatus::Cancelled:
        return "Anulado";
    case OrderStatus::Draft:
        return "Borrador";
    case OrderStatus::Programmed:
        return "Programada";
    case OrderStatus::InProgress:
        return "En curso";
    case OrderStatus::Finished:
        return "Cumplido";
    default:
        return {};
    }
}

OrderKey keyOf(const Row& row)
{
    return {row[TRABAJOS.trabNro], row[TRABAJOS.trabSNro]};
}

// The actions judge a part by its status as the list shows it; what another station made of it since is
// found by the editor's lock, the completion and the annulment, each under its own lock, and the list is then
// read again so that the row says what the refusal said.

int listedStatus(const Row& row)
{
    return row[TRABAJOS.trabStat];
}

/// True when the list is worth reading again: the part was completed, or another station had changed it.
bool complete(const Row& row)
{
    if (listedStatus(row) != OrderStatus::Draft) {
        warn("El parte de trabajo debe estar en borrador.");
        return false;
    }
    int error = 0;
    pconfpartetrab(keyOf(row), error);
    if (error)
        perror(program, description);
    // Two of the failures count as a change: a part that is no longer a draft, or no longer found,
    // means that the listed row is stale. After any other error the list is left as it was.
    return error == 0 || error == ErrorCode::PartNoLongerDraft || error == ErrorCode::OrderNotFound;
}

/// Decided on the status as it stands under the lock, which the annulment keeps until it commits. A
/// refusal for what another station did shows the row as it now stands.
void annul(List& list, const Row& row)
{
    const LockedRow part = tryLock(TRABAJOS, {row[TRABAJOS.trabNro], row[TRABAJOS.trabSNro]});
    const auto refuseAndFree = [&](const QString& refusal, bool changedElsewhere = true) {
        // The lock is given up before the list is read and before the refusal, so that the part is
        // not held during either.
        rollback();
        if (changedElsewhere)
            list.reload(Reload::KeepingPosition);
        refuse(refusal);
    };
    // Tested ahead of the general failure below, which would report a locked part as one that no
    // longer exists. No status was read, so there is no change to show.
    if (part.outcome == Outcome::Locked)
        refuseAndFree("TRABAJOS reservado por otro", false);
    if (part.outcome != Outcome::Done)
        refuseAndFree("El parte de trabajo ya no existe.");
    const int status = part.row[TRABAJOS.trabStat];
    // A part listed as a draft but found cancelled gives true, and the refusal reloads the list;
    // one already listed as cancelled gives false, and the list stays as it is.
    const bool changedElsewhere = status != listedStatus(row);
    if (status == OrderStatus::Cancelled)
        refuseAndFree("Este Parte ya se encuentra Anulado", changedElsewhere);
    // A finished part can still be annulled, provided that ppartecerrado leaves closed at 0.
    if (status == OrderStatus::Finished) {
        int closed = 0;
        ppartecerrado(row[TRABAJOS.trabNro], closed);
        if (closed != 0)
            refuseAndFree("Este Parte ha sido procesado por Fin de Vendimia, Anulación Denegada",
                          changedElsewhere);
    }
    int error = 0;
    panularorden(keyOf(row), error);
    warn(error ? "No se pudo Anular Parte de Trabajo" : "Parte de Trabajo Anulado");
}

} // namespace

void wpartescampo()
{
    List list(
        {.name = program,
         .title = description,
         .helpTopic = 262820,
         .dialogWord = "Diálogo",
         .userTip = "Nombre de Usuario para Orvenda"},
        from(TRABAJOS).orderBy({TRABAJOS.trabClas, TRABAJOS.trabTipo, TRABAJOS.trabCamp, TRABAJOS.trabAbrv}));
    const Variable<QDate> day(date().twoDigitYear(), "Fecha");
    list.filter("Fecha >=", day).byDefaultFrom([] { return Value(today()); });
    list.filter("Número >=", atLeast(TRABAJOS.trabAbrv));
    list.where([&list, day] {
        // The campaign follows from the filter date, so both conditions move together: a part of
        // another campaign stays out even when its date is late enough.
        const QDate first = list[day];
        int campaign = 0;
        pgetcamp(first, campaign);
        return TRABAJOS.trabClas == "C" && TRABAJOS.trabTipo == "P" && TRABAJOS.trabCamp == campaign
               && TRABAJOS.trabFHIniP >= DateTime(first);
    });
    list.startEmpty();

    const auto edit = [](const Row& row) { wvelbruncampo(0, "P", row[TRABAJOS.trabNro]); };
    // The result of complete can be dropped here because the column itself asks for the reload.
    list.letterColumn("Op", {{u'1', edit}, {u'C', [](const Row& row) { complete(row); }}},
                      Reload::KeepingPosition)
        .upperCase();
    list.column("Número", TRABAJOS.trabAbrv);
    list.column("Fecha", date().twoDigitYear(),
                [](const Row& row) { return Value(row[TRABAJOS.trabFHIniP].date()); });
    list.column("Descripción", TRABAJOS.trabDes).upperCase();
    // Ten characters hold the longest text, "Programada".
    list.column("Estado", chars(10),
                [](const Row& row) { return Value(statusText(row[TRABAJOS.trabStat])); });
    // The callbacks read these fields from the row: the two numbers make the key, the status feeds
    // the checks and its text, and the start gives the date column. Dropping one from here would
    // take it from under them.
    list.carry({TRABAJOS.trabNro, TRABAJOS.trabSNro, TRABAJOS.trabStat, TRABAJOS.trabFHIniP});

    list.action(Actions::confirm).tip("Procesar columna de acceso rápido (Op)");
    list.withoutRow("Debe seleccionar un parte de trabajo.");
    list.addAction([] { wvelbruncampo(0, "P", 0); }, "Ingresar Datos ->F6", Reload::KeepingPosition);
    list.rowAction(
            "eliminar", [&list](const Row& row) { annul(list, row); }, Reload::KeepingPosition)
        .button("Eliminar.bmp", "Eliminar Información");
    list.rowAction(
            "modificar",
            [edit](const Row& row) {
                refuseIf(listedStatus(row) != OrderStatus::Draft,
                         "No se puede Modificar un Parte de Campo Confirmado");
                edit(row);
            },
            Reload::KeepingPosition)
        .button("modifica.bmp", "Modifica el item seleccionado (1)");
    list.rowAction(
            "visualizar", [](const Row& row) { wverpartecampo(keyOf(row)); }, Reload::No)
        .button("Ver.bmp", "Ver Información");
    list.idleAction("elegir", "elegir.bmp", "Seleccionar ->F4");
    // Declared outside the action, so the choice made for one print is still there at the next,
    // and it must outlive the run below.
    Destination destination;
    list.listAction(
            "imprimir",
            [&list, &destination] {
                refuseIf(list.isEmpty(), "Debe seleccionar una orden de trabajo.");
                const OrderKey part = keyOf(list.current());
                wsalidareporte("Impresión de Orden", destination);
                rimppcampo(part, destination);
            },
            Reload::No)
        .button("Imprimir.bmp", "Emite Reportes ->F3")
        .key("F3");
    // Reload::No leaves the decision to complete: a part refused for not being a draft causes no
    // new read.
    list.rowAction(
            "cumplir parte de trabajo",
            [&list](const Row& row) {
                if (complete(row))
                    list.reload(Reload::KeepingPosition);
            },
            Reload::No)
        .captionedButton("Cumplir", "Cumplir parte de trabajo (C)");
    list.orderMenu({"Confirmar", "Cerrar", "Refrescar", "panel id on/off", "agregar", "visualizar",
                    "eliminar", "imprimir", "elegir", "modificar", "cumplir parte de trabajo"});
    list.run();
}

} // namespace talmira
