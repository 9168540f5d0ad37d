#pragma once

#include "forms/messages.h"

#include <QCursor>
#include <QMenu>

#include <map>
#include <optional>

namespace talmira {

/// What the screen is to run, and with what.
struct MenuChoice {
    QString action;
    QString extra;

    bool operator==(const MenuChoice&) const = default;
};

/// A shortcut menu. Items show in the order added; a number only names an item, and a second item of that
/// number takes the first one's place. In a prompt, "\<" marks the next letter as the access key.
class PopupMenu : public QMenu {
    Q_OBJECT

public:
    struct Look {
        bool bold = false;
        bool disabled = false;
    };

    using QMenu::QMenu;

    /// An empty prompt makes a separator; an item without an action only closes the menu.
    void MenuItem(int number, const QString& prompt, const QString& action = {}, const QString& extra = {});
    void MenuItem(int number, const QString& prompt, const QString& action, const QString& extra, Look look);
    /// Adds an item that opens the menu given back, which this one owns.
    PopupMenu& SubMenu(int number, const QString& prompt);
    void setMark(int number, bool marked);

    /// Waits for the user; nothing when there is no action to run.
    std::optional<MenuChoice> ShowMenu(QPoint where = menuPlace());

private:
    void place(int number, const QString& prompt, QAction* item);

    std::map<int, QAction*> m_items;
};

} // namespace talmira
