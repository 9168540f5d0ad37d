#pragma once

#include "support/screen_driver.h"

namespace talmira {

/// A screen as the gallery opens it on the sample winery. Each area lists its own in a file of this folder.
struct Exhibit {
    QString name; ///< Of the picture: the program's, with a suffix for a second view of it.
    std::function<void()> open;
    /// What the user does before the picture is taken.
    std::function<void(ScreenDriver&)> pose = {};
};

std::vector<Exhibit>& exhibits();

struct Exhibits {
    Exhibits(std::initializer_list<Exhibit> more) { exhibits().insert(exhibits().end(), more); }
};

/// Opens a picker with nothing chosen: `picking(wselempresa)`.
template <typename... T>
std::function<void()> picking(void (*picker)(T&...))
{
    return [picker] {
        std::tuple<T...> chosen{};
        std::apply(picker, chosen);
    };
}

} // namespace talmira
