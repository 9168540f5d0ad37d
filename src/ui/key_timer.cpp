/*
 * Turns a string of characters and braced key names into key events when a single-shot timer runs
 * out. The string is split into strokes, and each is queued on the event loop as a call of its
 * own. Only when that call runs is the receiving widget looked up.
 */
#include "ui/key_timer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QWidget>

namespace talmira {
namespace {

struct Keystroke {
    QKeyCombination key;
    QString text;
};

// Case does not matter, and only the part after the last plus sign is translated: "ctrl+pgdn"
// becomes "CTRL+PgDown". A name outside the table goes to Qt unchanged.
Keystroke namedKey(const QString& name)
{
    static const QHash<QString, QString> qtNames{
        {"ENTER", "Return"},     {"UPARROW", "Up"},  {"DNARROW", "Down"},   {"LEFTARROW", "Left"},
        {"RIGHTARROW", "Right"}, {"PGDN", "PgDown"}, {"SPACEBAR", "Space"},
    };
    QStringList parts = name.toUpper().split('+');
    parts.last() = qtNames.value(parts.last(), parts.last());
    const QKeyCombination key = QKeySequence(parts.join('+'), QKeySequence::PortableText)[0];
    // An edit field inserts an event's text, so a plain space must carry one.
    return {key, key == QKeyCombination(Qt::Key_Space) ? " " : ""};
}

void press(const Keystroke& stroke)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // Asked each time, since a key may move the focus or close the window.
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QKeyEvent event(type, stroke.key.key(), stroke.key.keyboardModifiers(), stroke.text);
        if (target)
            QApplication::sendEvent(target, &event);
    }
}

void type(const QString& keys)
{
    // The braced form is tried first, and a brace that encloses no name counts as a character. A
    // line break matches neither and is skipped.
    static const QRegularExpression token(R"(\{([^{}]+)\}|.)");
    for (const QRegularExpressionMatch& match : token.globalMatch(keys)) {
        const QString text = match.captured();
        // The key code comes from the upper-case letter while the text keeps its case: "a" gives
        // `Key_A` with the text "a".
        const Keystroke stroke = match.hasCaptured(1) ? namedKey(match.captured(1))
                                                      : Keystroke{Qt::Key(text[0].toUpper().unicode()), text};
        // One event each, so that the keys after one that opens a modal screen reach that screen.
        QMetaObject::invokeMethod(
            qApp, [stroke] { press(stroke); }, Qt::QueuedConnection);
    }
}

} // namespace

DaxTimer::DaxTimer()
{
    m_timer.setSingleShot(true);
    // Reads the keys at the timeout, so it types those of the latest `start`.
    m_timer.callOnTimeout([this] { type(m_keys); });
}

void DaxTimer::start(const QString& keys, int milliseconds)
{
    m_keys = keys;
    m_timer.start(milliseconds);
}

} // namespace talmira
