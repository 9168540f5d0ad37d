/*
 * Builds a shortcut menu whose items are found again by number, and returns the chosen item's
 * action. Items and submenus alike enter through `place`, which keeps `m_items` and the visible
 * order in step.
 */
#include "ui/popup_menu.h"

#include "values/text.h"

namespace talmira {

void PopupMenu::MenuItem(int number, const QString& prompt, const QString& action, const QString& extra)
{
    MenuItem(number, prompt, action, extra, {});
}

void PopupMenu::MenuItem(int number, const QString& prompt, const QString& action, const QString& extra,
                         Look look)
{
    auto* item = new QAction(this);
    item->setSeparator(isBlank(prompt));
    item->setEnabled(!look.disabled);
    // An item without this data makes `ShowMenu` return nothing.
    if (!isBlank(action))
        item->setData(QVariant::fromValue(MenuChoice{action, extra}));
    if (look.bold) {
        QFont heavy = font();
        heavy.setBold(true);
        item->setFont(heavy);
    }
    place(number, prompt, item);
}

PopupMenu& PopupMenu::SubMenu(int number, const QString& prompt)
{
    auto* child = new PopupMenu(this);
    place(number, prompt, child->menuAction());
    return *child;
}

void PopupMenu::setMark(int number, bool marked)
{
    // A number that was not added is ignored.
    if (const auto item = m_items.find(number); item != m_items.end()) {
        item->second->setCheckable(marked);
        item->second->setChecked(marked);
    }
}

std::optional<MenuChoice> PopupMenu::ShowMenu(QPoint where)
{
    // `exec` also returns an item chosen in a submenu, so the outermost menu's call gives the
    // answer for the whole tree.
    QAction* item = exec(where);
    if (!item)
        return {};
    // Qt toggles the mark of a chosen item; here only `setMark` changes it.
    item->setChecked(item->isCheckable());
    return item->data().isValid() ? std::optional(item->data().value<MenuChoice>()) : std::nullopt;
}

void PopupMenu::place(int number, const QString& prompt, QAction* item)
{
    // Ampersands are doubled before "\<" becomes one, or the access key's own would be doubled
    // too: "A & \<B" becomes "A && &B".
    item->setText(trimmedRight(prompt).replace('&', "&&").replace("\\<", "&"));
    QAction* replaced = std::exchange(m_items[number], item);
    // Inserting before a null action appends; otherwise the new item goes in before the old one
    // leaves, which keeps its place.
    insertAction(replaced, item);
    if (replaced)
        removeAction(replaced);
}

} // namespace talmira
