#pragma once

#include "platform/map_control/map_control.h"

#include <QPointer>

#include <deque>
#include <tuple>
#include <type_traits>
#include <utility>

namespace talmira {

/// Embeds the map control in a screen, and hands on the control's signals from the event loop, in their order
/// and one at a time, so a receiver is free to open dialogs and to load or close maps: `host.on(
/// &MapControl::clicked, receiver)`. A receiver takes as many of the signal's arguments as it needs, from the
/// first, as one connected to the signal would; a menu that a key asks for opens where the control says.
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

    template <typename... Arguments, typename Receiver>
    void on(void (MapControl::*signal)(Arguments...), Receiver receiver)
    {
        connect(m_control, signal, this, [this, receiver = std::move(receiver)](Arguments... arguments) {
            queue([receiver, arguments = std::tuple(arguments...)] {
                callWithFirst<sizeof...(Arguments)>(receiver, arguments);
            });
        });
    }

signals:
    void clicked(talmira::MapObjectPtr object, bool multiple);
    void rightClicked(talmira::MapObjectPtr object, bool multiple);
    void doubleClicked(talmira::MapObjectPtr object);
    void dropped(talmira::MapObjectList objects, talmira::MapObjectPtr target,
                 Qt::KeyboardModifiers modifiers);
    void moved(talmira::MapObjectPtr object);
    void entered(talmira::MapObjectPtr object);

private:
    template <std::size_t Count, typename Receiver, typename Tuple>
    static void callWithFirst(const Receiver& receiver, const Tuple& arguments)
    {
        [&]<std::size_t... Index>(std::index_sequence<Index...>)
        {
            if constexpr (std::is_invocable_v<const Receiver&,
                                              const std::tuple_element_t<Index, Tuple>&...>) {
                receiver(std::get<Index>(arguments)...);
            } else {
                static_assert(Count > 0, "the receiver takes none of the arguments that the signal offers");
                if constexpr (Count > 0)
                    callWithFirst<Count - 1>(receiver, arguments);
            }
        }
        (std::make_index_sequence<Count>());
    }
    void queue(std::function<void()> send);
    void deliverSoon();
    void deliver();

    MapControl* m_control;
    std::deque<std::function<void()>> m_waiting;
    int m_holds = 0;
};

} // namespace talmira
