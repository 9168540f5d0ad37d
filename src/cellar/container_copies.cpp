#include "cellar/books.h"
#include "cellar/objects.h"
#include "forms/dialog.h"
#include "platform/map_control/map_geometry.h"

namespace talmira {

namespace {

void copyContainer(const Row& model, qint64 parent, FreeContainerCodes& codes, FreeMapSpots* spots = nullptr)
{
    const QSize size(model[OBJETOS.objAncho], model[OBJETOS.objAlto]);
    const qint64 copy =
        createContainer({.parent = parent,
                         .type = ContainerType(padded(model[DEPOSITO.PileTipo], 1)[0].toLatin1()),
                         .code = codes.after(model[DEPOSITO.PileCod]),
                         .capacity = model[DEPOSITO.PileCap],
                         .unit = model[DEPOSITO.PileMed],
                         .multiLot = model[DEPOSITO.PileMulti] == u"S",
                         .wood = model[DEPOSITO.RblCd],
                         .bounds = spots ? QRect(spots->take(size), size) : QRect(),
                         .size = size});
    update(OBJETOS, {{OBJETOS.objForma, model[OBJETOS.objForma]}, {OBJETOS.ImagNro, model[OBJETOS.ImagNro]}},
           OBJETOS.ObjCod == copy);
}

} // namespace

void askHowManyCopies(ScreenInfo info, qint64 model, const Hook& makeOne)
{
    const Variable<QString> name(chars(30));
    const Variable<int> count(digits(3));
    info.picture = "copiar";
    Dialog dialog(std::move(info));
    dialog.field("Modelo", name).byDefault(placeName(model)).readOnly();
    dialog.field("Cantidad", count).byDefault(1).required("Indique cuántas copias quiere.");
    dialog.onConfirm([&] {
        book([&] {
            for (int made = 0; made < dialog[count]; ++made)
                makeOne();
        });
    });
    dialog.run();
}

void wcrearndepositos(qint64 winery, qint64 model)
{
    const Row original = containerRow(model);
    FreeContainerCodes codes;
    std::optional<FreeMapSpots> spots;
    askHowManyCopies({.name = "WCrearNDepositos", .title = "Crear varios recipientes"}, model, [&] {
        if (!spots)
            spots = freeSpotsOn(winery);
        copyContainer(original, winery, codes, &*spots);
    });
}

void wocupanpiernas(const std::vector<qint64>& legs, qint64 model)
{
    const Row original = containerRow(model);
    refuseIf(original[DEPOSITO.PileTipo] != u"V", "En una pierna sólo se colocan vasijas.");
    std::vector<qint64> free;
    for (const qint64 place : legs)
        std::ranges::copy(freeLocationsIn(place), std::back_inserter(free));
    refuseIf(free.empty(), "No hay ubicaciones libres.");
    if (!ask(QString("Se crearán %1 vasijas vacías como %2. ¿Continuar?")
                 .arg(free.size())
                 .arg(placeName(model)),
             {}, Answer::Yes))
        return;
    book([&] {
        FreeContainerCodes codes;
        for (const qint64 location : free)
            copyContainer(original, location, codes);
    });
}

void wocupapierna(qint64 place, qint64 model)
{
    wocupanpiernas({place}, model);
}

void ppdepbod(qint64 winery, const std::vector<qint64>& containers, int& error)
{
    error = bookOrRecord("PPDepBod", "Pega recipientes", [&] {
        FreeContainerCodes codes;
        for (const qint64 container : containers)
            copyContainer(containerRow(container), winery, codes);
    });
}

} // namespace talmira
