/*
 * Finds open windows by a tag kept as a dynamic property on the widget, and converts pixels to
 * twips.
 */
#include "ui/windows.h"

#include <QApplication>
#include <QScreen>

namespace talmira {

constexpr auto tagProperty = "formTag";

void setFormTag(QWidget& window, const QString& tag)
{
    window.setProperty(tagProperty, tag);
}

QWidget* findFormByTag(const QString& tag)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QVariant own = window->property(tagProperty);
        // Without the `isValid` check an empty search text would match windows that have no tag.
        if (window->isVisible() && own.isValid() && own.toString().startsWith(tag))
            return window;
    }
    return nullptr;
}

double convertPixelsToTwips(int pixels, Qt::Orientation direction)
{
    const QScreen& screen = *QApplication::primaryScreen();
    // At 96 dots per inch, 10 pixels are 10 * 1440 / 96 = 150 twips.
    return pixels * 1440.0
           / (direction == Qt::Horizontal ? screen.logicalDotsPerInchX() : screen.logicalDotsPerInchY());
}

} // namespace talmira
