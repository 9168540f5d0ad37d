// Preloaded into a Qt program, so that it is measured as it is shipped. It prints the title of each window
// once that is painted, and types WINDOW_PROBE_KEYS into the first.

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

void type(QWidget& window, const QString& keys)
{
    for (const QChar letter : keys) {
        QKeyEvent press(QEvent::KeyPress, letter == u'\t' ? int(Qt::Key_Tab) : letter.unicode(), {}, letter);
        QApplication::sendEvent(window.focusWidget(), &press);
    }
}

class Probe : public QObject {
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        auto* window = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(receiver) : nullptr;
        if (window && window->isWindow()) {
            // The timer fires after the window's children have been painted too.
            QTimer::singleShot(0, window, [this, window] {
                std::printf("%s\n", qUtf8Printable(window->windowTitle()));
                std::fflush(stdout);
                type(*window, std::exchange(m_keys, {}));
            });
        }
        return false;
    }

    QString m_keys = qEnvironmentVariable("WINDOW_PROBE_KEYS");
};

void install()
{
    auto* probe = new Probe;
    probe->setParent(qApp);
    qApp->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
