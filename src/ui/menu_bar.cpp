/*
 * Builds a menu bar from a tree of items. `fillMenuBar` empties the bar, lets `addItems` walk the
 * tree, and then gives access keys to the finished top entries.
 */
#include "ui/menu_bar.h"

#include <QMenuBar>
#include <QTimer>

namespace talmira {

namespace {

// `Menu` is the bar at the top level and a `QMenu` below it; a separator at the top level is
// skipped.
template <typename Menu>
void addItems(Menu& menu, QMenuBar& bar, const MenuItems& items,
              const std::function<void(const MenuItem&)>& chosen)
{
    for (const MenuItem& item : items) {
        if (item.isCommand()) {
            QAction* entry = menu.addAction(item.caption);
            entry->setObjectName(item.action);
            entry->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
            // The lambdas hold copies of the item and the callback, so they outlive an action
            // deleted by a rebuild. The bar is the timer's context: if it is destroyed first, the
            // call is dropped.
            QObject::connect(entry, &QAction::triggered, &bar,
                             [=, &bar] { QTimer::singleShot(0, &bar, [=] { chosen(item); }); });
        } else if (!item.isSeparator()) {
            addItems(*menu.addMenu(item.caption), bar, item.children, chosen);
        } else if constexpr (std::is_same_v<Menu, QMenu>) {
            menu.addSeparator();
        }
    }
}

} // namespace

void fillMenuBar(QMenuBar& bar, const MenuItems& items, const std::function<void(const MenuItem&)>& chosen)
{
    // `actions()` returns a list of its own, so deleting entries does not disturb the loop.
    // Deleting a menu takes its entry along.
    for (QAction* entry : bar.actions())
        entry->menu() ? delete entry->menu() : delete entry;
    addItems(bar, bar, items, chosen);

    // Alt and its initial opens a menu that names no key of its own.
    QSet<QChar> taken;
    for (QAction* entry : bar.actions()) {
        const QString caption = entry->text();
        if (!caption.isEmpty() && !caption.contains(u'&') && !taken.contains(caption.front())) {
            taken << caption.front();
            entry->setText('&' + caption);
        }
    }
}

} // namespace talmira
