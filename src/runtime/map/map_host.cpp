/*
 * Turns the map control's signals into stored calls and sends them later from the event loop.
 * `queue` appends to `m_waiting`, `deliverSoon` posts a call to `deliver`, and `deliver` empties
 * the queue unless a `Hold` is alive. The count in `m_holds` also keeps `deliver` from running
 * inside itself.
 */
#include "runtime/map/map_host.h"

#include "forms/messages.h"

#include <QBoxLayout>

namespace talmira {

daxMapaX::Hold::Hold(daxMapaX& host) : m_host(&host)
{
    ++host.m_holds;
}

daxMapaX::Hold::~Hold()
{
    // The pointer is null if the host was destroyed first. The last hold to end restarts delivery.
    if (m_host && --m_host->m_holds == 0)
        m_host->deliverSoon();
}

template <typename... Arguments>
void daxMapaX::relay(void (MapControl::*from)(Arguments...), void (daxMapaX::*to)(Arguments...))
{
    connect(m_control, from, this,
            [this, to](Arguments... arguments) { queue([=, this] { (this->*to)(arguments...); }); });
}

void daxMapaX::queue(std::function<void()> send)
{
    m_waiting.push_back(std::move(send));
    // With more than one waiting, a delivery is already posted, running or due when the holds end.
    if (m_waiting.size() == 1)
        deliverSoon();
}

daxMapaX::daxMapaX(QWidget* parent) : QWidget(parent), m_control(new MapControl)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_control);

    relay(&MapControl::clicked, &daxMapaX::clicked);
    connect(m_control, &MapControl::rightClicked, this, [this](MapObjectPtr object, bool multiple) {
        // The place is read when the signal arrives, as it may differ by the time of delivery.
        queue([=, this, place = m_control->keyedMenuPlace()] {
            struct Placed {
                explicit Placed(std::optional<QPoint> place) { setMenuPlace(place); }
                // Clears the place after the receivers return, even by an exception.
                ~Placed() { setMenuPlace({}); }
            } placed(place);
            emit rightClicked(object, multiple);
        });
    });
    relay(&MapControl::doubleClicked, &daxMapaX::doubleClicked);
    relay(&MapControl::dropped, &daxMapaX::dropped);
    relay(&MapControl::moved, &daxMapaX::moved);
    relay(&MapControl::entered, &daxMapaX::entered);
}

void daxMapaX::deliverSoon()
{
    if (!m_waiting.empty())
        QMetaObject::invokeMethod(this, &daxMapaX::deliver, Qt::QueuedConnection);
}

void daxMapaX::deliver()
{
    if (m_holds > 0)
        return;
    const QPointer<daxMapaX> alive(this);
    const Hold hold(*this); // A receiver's dialog runs the event loop, too.
    // A count of 1 is this function's own hold. If a receiver leaves another one behind, the rest
    // waits for its end.
    while (alive && m_holds == 1 && !m_waiting.empty()) {
        // Taken out of the queue before the call, so it survives a receiver that deletes the host.
        const auto send = std::move(m_waiting.front());
        m_waiting.pop_front();
        send();
    }
}

} // namespace talmira
