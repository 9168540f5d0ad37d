/*
 * Creates empty containers modelled on existing ones: several in a winery, one for each free place
 * of some legs, or one for each container pasted. Each entry point gathers its models and places,
 * then calls copyContainer for each copy inside one booking, so a failure leaves no partial batch.
 * The code generator and the reserved numbers are shared by the whole batch and must not be
 * created anew for each copy.
 */
#include "cellar/books.h"
#include "cellar/objects.h"
#include "companies/programs.h"
#include "forms/dialog.h"
#include "platform/map_control/map_geometry.h"

namespace talmira {

namespace {

/// The numbers of a batch of copies, each numerator advanced once for all of them as the first is made.
class CopyNumbers {
public:
    explicit CopyNumbers(int count) : m_count(count) {}
    std::pair<qint64, qint64> next()
    {
        // Zero means that nothing is reserved yet. With a count of 3 and first numbers 41 and 900,
        // the calls give 41 and 900, 42 and 901, 43 and 902. Calling more often than the count
        // would hand out numbers that were not reserved.
        if (!m_container) {
            m_container = reserveNumbers(Numerator::Container, m_count);
            m_object = reserveNumbers(Numerator::MapObject, m_count);
        }
        return {m_container++, m_object++};
    }

private:
    int m_count;
    qint64 m_container = 0;
    qint64 m_object = 0;
};

void copyContainer(const Row& model, qint64 parent, FreeContainerCodes& codes, CopyNumbers& numbers,
                   FreeMapSpots* spots = nullptr)
{
    const auto [number, object] = numbers.next();
    const QSize size(model[OBJETOS.objAncho], model[OBJETOS.objAlto]);
    // Without spots the bounds are an empty rectangle, and only the size tells how large the copy
    // is.
    const qint64 copy =
        createContainer({.parent = parent,
                         .type = ContainerType(padded(model[DEPOSITO.PileTipo], 1)[0].toLatin1()),
                         .code = codes.after(model[DEPOSITO.PileCod]),
                         .capacity = model[DEPOSITO.PileCap],
                         .unit = model[DEPOSITO.PileMed],
                         .multiLot = model[DEPOSITO.PileMulti] == u"S",
                         .wood = model[DEPOSITO.RblCd],
                         .bounds = spots ? QRect(spots->take(size), size) : QRect(),
                         .size = size,
                         .number = number,
                         .object = object});
    // The shape and the picture are not among the values given to createContainer, so they are
    // copied onto the new object's row afterwards.
    update(OBJETOS, {{OBJETOS.objForma, model[OBJETOS.objForma]}, {OBJETOS.ImagNro, model[OBJETOS.ImagNro]}},
           OBJETOS.ObjCod == copy);
}

} // namespace

void askHowManyCopies(ScreenInfo info, qint64 model, const std::function<void(int count)>& make)
{
    const Variable<QString> name(chars(30));
    const Variable<int> count(digits(3));
    info.picture = "copiar";
    Dialog dialog(std::move(info));
    dialog.field("Modelo", name).byDefault(placeName(model)).readOnly();
    dialog.field("Cantidad", count).byDefault(1).required("Indique cuántas copias quiere.");
    // make runs inside the booking, so everything it creates is kept or undone together.
    dialog.onConfirm([&] { book([&] { make(dialog[count]); }); });
    dialog.run();
}

void wcrearndepositos(qint64 winery, qint64 model)
{
    const Row original = containerRow(model);
    FreeContainerCodes codes;
    askHowManyCopies({.name = "WCrearNDepositos", .title = "Crear varios recipientes"}, model,
                     [&](int count) {
                         CopyNumbers numbers(count);
                         // One set of spots serves all the copies, since building it reads the
                         // whole map.
                         FreeMapSpots spots = freeSpotsOn(winery);
                         for (int made = 0; made < count; ++made)
                             copyContainer(original, winery, codes, numbers, &spots);
                     });
}

void wocupanpiernas(const std::vector<qint64>& legs, qint64 model)
{
    const Row original = containerRow(model);
    refuseIf(original[DEPOSITO.PileTipo] != u"V", "En una pierna sólo se colocan vasijas.");
    // The number of copies follows from the places: legs with 2 and 3 free locations give 5
    // vessels. The same list sets the number asked about, the numbers reserved and the places
    // filled.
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
        CopyNumbers numbers(int(free.size()));
        for (const qint64 location : free)
            copyContainer(original, location, codes, numbers);
    });
}

void wocupapierna(qint64 place, qint64 model)
{
    wocupanpiernas({place}, model);
}

void ppdepbod(qint64 winery, const std::vector<qint64>& containers, int& error)
{
    // The outcome goes back to the caller through error.
    error = bookOrRecord("PPDepBod", "Pega recipientes", [&] {
        FreeContainerCodes codes;
        CopyNumbers numbers(int(containers.size()));
        // Here each container is its own model, so a batch may mix types and sizes.
        for (const qint64 container : containers)
            copyContainer(containerRow(container), winery, codes, numbers);
    });
}

} // namespace talmira
