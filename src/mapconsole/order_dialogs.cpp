/*
 * Dialogs that edit a line of the panel's order or the header of the order. The three line editors
 * differ in their title and in the unit choices they hand to one shared function. Each dialog
 * starts from the present values and writes them back after it is accepted; otherwise error is
 * leftByUser and the caller's data stay as they were.
 */
#include "database/tables/cellar.h"
#include "database/tables/orders.h"
#include "forms/dialog.h"
#include "mapconsole/console_programs.h"
#include "products/programs.h"

namespace talmira {

namespace {

/// `unitUse` is that of `unitChoices`; a transfer has no unit.
int editLine(ScreenInfo info, std::optional<QChar> unitUse, LineWork& work)
{
    const Variable<QString> notes(chars(300));
    info.picture = "modifica";
    Dialog dialog(std::move(info));
    // Without a unit use the field is not declared, so the reading below has to make the same
    // test.
    if (unitUse)
        dialog.field("Unidad", TLINEAS.trabLiMed)
            .choices(unitChoices(*unitUse))
            .byDefault(work.quantity.unit);
    dialog.field("Observaciones", notes).notes().byDefault(work.notes);
    dialog.field("Requiere atención", TLINEAS.trabLiAten)
        .checkBox()
        .byDefault(work.needsAttention ? "S" : "N");
    if (!dialog.run())
        return leftByUser;
    if (unitUse)
        work.quantity.unit = dialog[TLINEAS.trabLiMed];
    work.notes = dialog[notes];
    // The flag travels through the check box as S or N.
    work.needsAttention = dialog[TLINEAS.trabLiAten] == "S";
    return 0;
}

} // namespace

void wauxigmov(PanelLine& line, int& error)
{
    error = editLine({.name = "WAuxIGMov", .title = "Línea de trasiego"}, u'C', line.work);
}

void wauxigmovvas(PanelLine& line, int& error)
{
    error = editLine({.name = "WAuxIGMovVas", .title = "Línea de traslado"}, {}, line.work);
}

void wauxigcorr(PanelLine& line, int& error)
{
    error = editLine({.name = "WAuxIGCorr", .title = "Línea de corrección"}, u'D', line.work);
}

void waskotdat(NewOrder& header, int& error)
{
    // Winery 0 stands for that of the first line. The query asks for numbers above 0, so no stored
    // winery can share that choice.
    std::vector<Choice> wineries = {{0, "La de la primera línea"}};
    for (const Row& row : from(BODEGAS).where(BODEGAS.bodeNro > 0).orderBy({BODEGAS.bodeNom}).all())
        wineries.push_back({row[BODEGAS.bodeNro], row[BODEGAS.bodeNom]});

    Dialog dialog({.name = "WAskOTDat", .title = "Encabezado de la orden", .picture = "modifica"});
    dialog.field("Descripción", TRABAJOS.trabDes)
        .upperCase()
        .byDefault(header.description)
        .required("Indique la descripción de la orden.");
    dialog.field("Bodega", TRABAJOS.trabBode).choices(wineries).byDefault(header.winery);
    dialog.field("Inicio", TRABAJOS.trabFHIniP).byDefault(header.plannedStart).required("Indique el inicio.");
    dialog.field("Fin", TRABAJOS.trabFHFinP).byDefault(header.plannedEnd).beside();
    // The lower number is the more urgent: 0 is urgent and 9 normal.
    dialog.field("Urgencia", TRABAJOS.trabUrg)
        .choices({{9, "Normal"}, {0, "Urgente"}})
        .byDefault(header.urgency);
    dialog.field("Observaciones", TRABAJOS.trabObs).notes().byDefault(header.notes);
    // Nothing is copied into the header until the dialog has been accepted, which lets a caller
    // ignore the error.
    error = dialog.run() ? 0 : leftByUser;
    if (error)
        return;
    header.description = dialog[TRABAJOS.trabDes];
    header.winery = dialog[TRABAJOS.trabBode];
    header.plannedStart = dialog[TRABAJOS.trabFHIniP];
    header.plannedEnd = dialog[TRABAJOS.trabFHFinP];
    header.urgency = dialog[TRABAJOS.trabUrg];
    header.notes = dialog[TRABAJOS.trabObs];
}

} // namespace talmira
