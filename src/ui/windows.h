#pragma once

#include <QWidget>

namespace talmira {

/// Lets `findFormByTag` find the window.
void setFormTag(QWidget& window, const QString& tag);
/// An open window whose tag begins with the text; null when there is none.
QWidget* findFormByTag(const QString& tag);

/// A twip is 1/1440 inch.
double convertPixelsToTwips(int pixels, Qt::Orientation direction);

} // namespace talmira
