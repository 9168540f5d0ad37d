#include "forms/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace talmira {

void warn(const QString& text, const QString& title)
{
    QMessageBox::warning(frontWindow(), title, text);
}

void inform(const QString& text, const QString& title)
{
    QMessageBox::information(frontWindow(), title, text);
}

bool ask(const QString& question, const QString& title, Answer)
{
    return QMessageBox::question(frontWindow(), title, question) == QMessageBox::Yes;
}

Answer askOrCancel(const QString& question, const QString& title, Answer)
{
    const auto button = QMessageBox::question(frontWindow(), title, question,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return button == QMessageBox::Yes ? Answer::Yes : button == QMessageBox::No ? Answer::No : Answer::Cancel;
}

void showStatus(const QString&) {}

bool cancelRequested()
{
    return false;
}

bool guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        warn(failure.what());
        return false;
    }
}

QWidget* frontWindow()
{
    return QApplication::activeWindow();
}

bool hasDisplay()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace talmira
