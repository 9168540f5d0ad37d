#include "forms/messages.h"

#include "forms/screen.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

namespace talmira {

namespace {

using Button = QMessageBox::StandardButton;

bool escapeWaiting = false;

bool isInput(const QEvent& event)
{
    static constexpr QEvent::Type types[] = {QEvent::KeyPress,
                                             QEvent::MouseButtonPress,
                                             QEvent::MouseButtonDblClick,
                                             QEvent::Shortcut,
                                             QEvent::Wheel,
                                             QEvent::Close};
    return std::ranges::count(types, event.type()) > 0;
}

/// While it lives the windows paint but take no input; only an Esc is noted.
class InputBlock : public QObject {
public:
    InputBlock() { qApp->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        escapeWaiting |= isKey && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (event->type() == QEvent::Close)
            event->ignore();
        return isInput(*event);
    }
};

bool takeEscape()
{
    static QElapsedTimer sinceLastLook;
    if (hasDisplay() && (!sinceLastLook.isValid() || sinceLastLook.hasExpired(40))) {
        const InputBlock block;
        QApplication::processEvents();
        sinceLastLook.start();
    }
    return std::exchange(escapeWaiting, false);
}

class WaitNotice : public QLabel {
public:
    WaitNotice(const QString& text, bool untilInput, QWidget* window) : QLabel(text, window)
    {
        setObjectName("waitNotice");
        setTextFormat(Qt::PlainText);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        ensurePolished();
        adjustSize();
        move(std::max(0, (window->width() - width()) / 2), 96);
        show();
        repaint();
        if (untilInput)
            qApp->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (isInput(*event))
            hide();
        return false;
    }
};

Button showBox(QMessageBox::Icon icon, const QString& text, const QString& title,
               QMessageBox::StandardButtons buttons, Button byDefault)
{
    if (!hasDisplay()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return byDefault;
    }
    QWidget* parent = frontWindow();
    const Screen* screen = Screen::active();
    const QString usualTitle = screen ? screen->info().title : "Orvenda Talmira";
    QMessageBox box(icon, title.isEmpty() ? usualTitle : title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(byDefault);
    return Button(box.exec());
}

Button buttonOf(Answer answer)
{
    return answer == Answer::Yes ? Button::Yes : answer == Answer::No ? Button::No : Button::Cancel;
}

} // namespace

void warn(const QString& text, const QString& title)
{
    showBox(QMessageBox::Warning, text, title, Button::Ok, Button::Ok);
}

void inform(const QString& text, const QString& title)
{
    showBox(QMessageBox::Information, text, title, Button::Ok, Button::Ok);
}

bool ask(const QString& question, const QString& title, Answer byDefault)
{
    return showBox(QMessageBox::Question, question, title, Button::Yes | Button::No, buttonOf(byDefault))
           == Button::Yes;
}

Answer askOrCancel(const QString& question, const QString& title, Answer byDefault)
{
    const Button chosen = showBox(QMessageBox::Question, question, title,
                                  Button::Yes | Button::No | Button::Cancel, buttonOf(byDefault));
    return chosen == Button::Yes ? Answer::Yes : chosen == Button::No ? Answer::No : Answer::Cancel;
}

bool offerRetry(const QString& text)
{
    const Button byDefault = hasDisplay() ? Button::Retry : Button::Cancel;
    return showBox(QMessageBox::Warning, text, {}, Button::Retry | Button::Cancel, byDefault)
           == Button::Retry;
}

void showStatus(const QString& text)
{
    if (Screen* screen = Screen::active())
        screen->setStatus(text);
    else if (!hasDisplay() && !text.isEmpty())
        std::printf("%s\n", qUtf8Printable(text));
}

void xwait(const QString& text, bool untilInput)
{
    static QPointer<WaitNotice> notice;
    delete notice;
    if (QWidget* window = text.isEmpty() ? nullptr : frontWindow())
        notice = new WaitNotice(text, untilInput, window);
}

bool cancelRequested()
{
    return takeEscape() && ask("Cancela el programa (S/N)?");
}

void noteEscape()
{
    escapeWaiting = true;
}

bool waitForLock()
{
    xwait("Esperando datos reservados por otro usuario. Esc cancela.");
    QThread::msleep(50);
    const bool givenUp = takeEscape();
    xwait();
    return !givenUp;
}

bool guarded(const std::function<void()>& step)
{
    QString text;
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        text = QString::fromUtf8(failure.what());
    }
    if (!text.isEmpty())
        warn(text);
    return false;
}

QWidget* frontWindow()
{
    if (!hasDisplay())
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const Screen* screen = Screen::active();
    return screen && screen->window()->isVisible() ? screen->window() : QApplication::activeWindow();
}

bool hasDisplay()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace talmira
