#include "ui/map_host.h"

#include "forms/messages.h"

#include <QBoxLayout>

namespace talmira {

daxMapaX::Hold::Hold(daxMapaX& host) : m_host(&host)
{
    ++host.m_holds;
}

daxMapaX::Hold::~Hold()
{
    if (m_host && --m_host->m_holds == 0)
        m_host->deliverSoon();
}

void daxMapaX::queue(std::function<void()> send)
{
    // A right click that a key sent opens its menu beside the object, for as long as its receiver runs.
    m_waiting.push_back([send = std::move(send), place = m_control->keyedMenuPlace()] {
        if (!place) {
            send();
            return;
        }
        struct Placed {
            explicit Placed(std::optional<QPoint> place) { setMenuPlace(place); }
            ~Placed() { setMenuPlace({}); }
        } placed(place);
        send();
    });
    if (m_waiting.size() == 1)
        deliverSoon();
}

daxMapaX::daxMapaX(QWidget* parent) : QWidget(parent), m_control(new MapControl)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_control);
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
    while (alive && m_holds == 1 && !m_waiting.empty()) {
        const auto send = std::move(m_waiting.front());
        m_waiting.pop_front();
        send();
    }
}

} // namespace talmira
