/*
 * Provides the filters, the publishing and the shared columns of the sample lists. The panel
 * narrows the query it is given to winery samples and adds its filters on top. Publishing collects
 * created orders in m_createdOrders until showCreatedOrders empties it, so a screen can publish
 * several samples and show their orders together.
 */
#include "samples/sample_panel.h"

#include "cellar/programs.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"
#include "stock/programs.h"

namespace talmira {

namespace {

constexpr int daysInWindow = 365;

} // namespace

Field& addLocationColumn(List& list)
{
    // sampleLocation and the name lookup read these from the row, so they must come with it
    // although no column shows them.
    list.carry({MUESTRAS.ObjCod, MUESTRAS.muesLoteRe, MUESTRAS.muesOIni, MUESTRAS.muesOFin, OBJETOS.objTipo});

    // The same containers are sampled over and over: each is named once in a load.
    const auto names = std::make_shared<QHash<qint64, QString>>();
    // Forgetting the names after each step lets a renamed container show its new name on the next
    // load. Both hooks outlive this function, hence the shared pointer.
    list.afterEachStep([names] { names->clear(); });
    return list.column(" Ubicación ", chars(30), [names](const Row& sample) {
        const qint64 object = sample[MUESTRAS.ObjCod];
        if (!names->contains(object))
            names->insert(object, placeName(object));
        return sampleLocation(sample, names->value(object));
    });
}

// Returns the fields so that callers can adapt them: the entry screen makes them editable, the
// views blank their zeros.
std::array<Field*, 3> addMeasurementColumns(List& list)
{
    return {&list.column(" Medición 1 ", MUESLI.muesMed1).width(11),
            &list.column(" Medición 2 ", MUESLI.muesMed2).width(11),
            &list.column(" Medición 3 ", MUESLI.muesMed3).width(11)};
}

Measurements measurementsOf(const Row& line)
{
    // The order is a rule: pfixmuestra and measuredElsewhere take index 0 as muesMed1, 1 as
    // muesMed2 and 2 as muesMed3.
    return {line[MUESLI.muesMed1], line[MUESLI.muesMed2], line[MUESLI.muesMed3]};
}

SamplePanel::SamplePanel(ScreenInfo info, Query query, std::vector<Choice> states, const QString& promptName)
    : List(std::move(info), query.where(MUESTRAS.muesClas == wineryClass)),
      m_window(dateWindow("Ordenadas", MUESTRAS.muesFHOrd, daysInWindow))
{
    // The choice is an upper limit: 9 lets both 0 and 9 through, 0 leaves just the urgent samples.
    filter({}, atMost(MUESTRAS.muesUrg))
        .choices({{normalSample, "Todas las Muestras"}, {urgentSample, "Sólo Muestras Urgentes"}})
        .byDefault(normalSample)
        .beside();
    filter("Bodega =", equalOrAll(MUESTRAS.muesBode)).promptAfresh(wselbodega).beside(false);
    filter("CR =", equalOrAll(MUESTRAS.muesCTM)).promptAfresh(wselctm).beside();
    filter("Producto =", equalOrAll(MUESTRAS.muesProd)).promptAfresh(wselprod).beside();
    filter("Estado", equalTo(MUESTRAS.muesStat))
        .choices(std::move(states))
        .byDefault(SampleState::requested)
        .beside();

    // The derived list can hang a button on this name, as SampleList does with "elegir".
    action(promptName, [this] { dispatch(Actions::prompt); });
    withoutRow("Debe seleccionar una muestra");
    startEmpty();
}

bool SamplePanel::succeeded(int error) const
{
    if (error != 0)
        perror(info().name, info().title);
    return error == 0;
}

bool SamplePanel::publish(qint64 sample, QChar how)
{
    int order = 0;
    int error = 0;
    ppublica(sample, how, order, error);
    // An order number of 0 means that none was created.
    if (error == 0 && order > 0)
        m_createdOrders.push_back({sample, order});
    return succeeded(error);
}

void SamplePanel::showCreatedOrders()
{
    OrderDiagnostics diagnostics;
    // Emptied before the window opens, so the same orders are not shown twice.
    if (const auto orders = std::exchange(m_createdOrders, {}); !orders.empty())
        wavanceorden({}, diagnostics, orders);
}

} // namespace talmira
