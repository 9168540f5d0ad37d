#pragma once

#include <QString>
#include <QStringList>

namespace talmira {

/// A text in a frame over the window in front, until a key or a click anywhere closes it.
void showWaitWindow(const QString& text);
/// The desktop's dialog for a file, new or existing, of one of these filters; empty when the user cancels.
QString chooseFile(const QStringList& filters);

} // namespace talmira
