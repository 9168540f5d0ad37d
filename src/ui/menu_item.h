#pragma once

#include <QString>

#include <vector>

namespace talmira {

/// An item of a context menu: a command when it has an action, a submenu when it has only a caption, and
/// otherwise a separator.
struct MenuItem {
    QString caption;
    QString action;
    QString extra; ///< Handed to the action.
    std::vector<MenuItem> children;
    QString shortcut = {}; ///< As Qt writes it: "Ctrl+M".

    bool isCommand() const { return !action.isEmpty(); }
    bool isSeparator() const { return !isCommand() && caption.isEmpty(); }
    bool operator==(const MenuItem&) const = default;
};

using MenuItems = std::vector<MenuItem>;

} // namespace talmira
