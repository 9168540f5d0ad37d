#pragma once

#include "platform/map_control/map_control.h"

#include <QPointer>

#include <deque>

namespace talmira {

/// Embeds the map control in a screen. The control's events come out of here from the event loop, in their
/// order and one at a time, so a receiver is free to open dialogs and to load or close maps. The signals mean
/// what those of `MapControl` do; a menu that a key asks for opens where the control says.
class daxMapaX : public QWidget {
    Q_OBJECT

public:
    /// While one of these lives no event is delivered, even if the event loop runs; they wait for its end.
    class [[nodiscard]] Hold {
    public:
        explicit Hold(daxMapaX& host);
        ~Hold();
        Q_DISABLE_COPY_MOVE(Hold)

    private:
        QPointer<daxMapaX> m_host;
    };

    explicit daxMapaX(QWidget* parent = nullptr);

    MapControl& control() const { return *m_control; }
    /// For the length of a load: `const auto hold = host.holdEvents();`
    Hold holdEvents() { return Hold(*this); }

signals:
    void clicked(talmira::MapObjectPtr object, bool multiple);
    void rightClicked(talmira::MapObjectPtr object, bool multiple);
    void doubleClicked(talmira::MapObjectPtr object);
    void dropped(talmira::MapObjectList objects, talmira::MapObjectPtr target,
                 Qt::KeyboardModifiers modifiers);
    void moved(talmira::MapObjectPtr object);
    void entered(talmira::MapObjectPtr object);

private:
    template <typename... Arguments>
    void relay(void (MapControl::*from)(Arguments...), void (daxMapaX::*to)(Arguments...));
    void queue(std::function<void()> send);
    void deliverSoon();
    void deliver();

    MapControl* m_control;
    std::deque<std::function<void()>> m_waiting;
    int m_holds = 0;
};

} // namespace talmira
