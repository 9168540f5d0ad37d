#include "stress/stray_user.h"

#include "stress/stress.h"
#include "support/printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

namespace talmira {

namespace {

/// The database's and the standard library's words, which no rule uses to say no.
bool tellsOfFailure(const QString& message)
{
    static const QRegularExpression words(
        "Detalle: |Desbordamiento: |guarda 15 cifras|[Oo]verflow|No hay ninguna conexión|Invalid "
        "connection|The row has no|"
        "cannot be part of|reservados por otro|std::|::_M_|::at\\b|bad[ _]\\w+|basic_string");
    return message.contains(words);
}

const QStringList keys =
    QString("Tab Tab Tab Tab Tab Tab Return Return Return Backtab Up Down Down Left Right "
            "Home End PgUp PgDown Backspace Del Ins Esc F1 F2 F3 F4 F4 F5 Alt+C Alt+C "
            "Alt+Down Ctrl+A Ctrl+C Ctrl+X Ctrl+Z Ctrl+Home Ctrl+End Ctrl+PgUp Ctrl+PgDown "
            "Ctrl+Tab Shift+Down Shift+Left Menu")
        .split(u' ');

/// Empties any field that, taken for a file's name, would lead out of the temporary folder.
void keepPathsInside(const QWidget& window)
{
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        const QString path = QDir::cleanPath(QDir::temp().absoluteFilePath(field->text().trimmed())) + u'/';
        if (!path.startsWith(QDir::tempPath() + u'/')) {
            field->selectAll();
            field->del();
        }
    }
}

} // namespace

void StrayUser::act()
{
    const HangAlarm alarm;
    m_screen.run([window = m_screen.front()] { keepPathsInside(*window); });
    if (!m_screen.isOpen() || answerBox())
        return;
    const int luck = m_dice.below(100);
    if (luck < 38)
        press(QKeySequence(m_dice.oneOf(keys))[0]);
    else if (luck < 40)
        press((m_dice.oneIn(2) ? Qt::ALT : Qt::CTRL) | Qt::Key(Qt::Key_A + m_dice.below(26)));
    else if (luck < 60)
        type();
    else if (luck < 74)
        paste();
    else if (luck < 96)
        click();
    else
        chooseFromMenu();
}

void StrayUser::leave()
{
    for (int attempt = 0; QWidget* window = m_screen.front(); ++attempt) {
        const HangAlarm alarm;
        if (attempt == 200)
            qFatal("The window \"%s\" will not close.", qPrintable(window->windowTitle()));
        if (answerBox())
            continue;
        note("close");
        m_screen.run([window] { window->close(); });
    }
}

bool StrayUser::answerBox()
{
    QWidget* window = m_screen.front();
    if (window->inherits("QFileDialog") || window->inherits("QAbstractPrintDialog")) {
        note("cancel");
        m_screen.run([window] { window->close(); });
        return true;
    }
    const auto* box = qobject_cast<QMessageBox*>(window);
    if (!box)
        return false;
    QAbstractButton* button = m_dice.oneOf(box->buttons());
    note("box " + box->text().left(300).simplified() + " -> " + button->text());
    // Over the SQL console, whichever screen it was reached from, the user's own SQL is refused in the
    // server's words, which is a normal answer there.
    const QWidget* under = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    const bool refusedStatement =
        under && under->windowTitle() == "Ejecución de consultas SQL" && box->text().contains("Detalle: ");
    EXPECT_FALSE(!refusedStatement && tellsOfFailure(box->text())) << box->text();
    m_screen.run([button] { button->click(); });
    return true;
}

void StrayUser::press(QKeyCombination key, const QString& text)
{
    note("key " + (text.isEmpty() ? QKeySequence(key).toString() : text));
    for (const bool down : {true, false}) {
        if (!m_screen.isOpen())
            return;
        m_screen.run([=, window = m_screen.front()->windowHandle()] {
            qt_handleKeyEvent(window, down ? QEvent::KeyPress : QEvent::KeyRelease, key.key(),
                              key.keyboardModifiers(), text);
        });
    }
}

void StrayUser::type()
{
    static const QString characters = "00111122233456789999 ,.-+:/%_'\"*ABCDEMNSTVXaeñá";
    const QChar character = m_dice.oneOf(characters);
    press(Qt::Key(character.toUpper().unicode()), character);
}

void StrayUser::paste()
{
    const QString text = m_dice.oneOf(awkwardTexts());
    note("copy " + text.left(40).simplified());
    QApplication::clipboard()->setText(text);
    if (!m_dice.oneIn(3))
        press(Qt::CTRL | Qt::Key_A);
    if (m_screen.isOpen() && !answerBox())
        press(Qt::CTRL | Qt::Key_V);
}

QPoint StrayUser::anyPlace()
{
    QWidget* window = m_screen.front();
    QList<QWidget*> targets = window->findChildren<QWidget*>();
    targets.removeIf([&](const QWidget* widget) {
        return widget->window() != window || widget->visibleRegion().isEmpty() || widget->inherits("QLabel");
    });
    const QWidget* target = targets.isEmpty() ? window : m_dice.oneOf(targets);
    // More often near the top, where a grid has its rows.
    const int x = m_dice.below(target->width());
    const int y = m_dice.below(m_dice.oneIn(2) ? target->height() : std::min(target->height(), 120));
    return target->mapTo(window, QPoint(x, y));
}

void StrayUser::click()
{
    const QPointer<QWindow> window = m_screen.front()->windowHandle();
    const Qt::MouseButton button = m_dice.oneIn(8) ? Qt::RightButton : Qt::LeftButton;
    const QPoint from = anyPlace();
    const QPoint to = m_dice.oneIn(10) ? anyPlace() : from;
    const int clicks = m_dice.oneIn(4) ? 2 : 1;
    const QWidget* target = m_screen.front()->childAt(from) ?: m_screen.front();
    note(QString("click x%1, button %2, %3 \"%4\" at %5,%6 to %7,%8")
             .arg(clicks)
             .arg(button)
             .arg(target->metaObject()->className(), target->objectName())
             .arg(from.x())
             .arg(from.y())
             .arg(to.x())
             .arg(to.y()));

    static int timestamp = 0;
    timestamp += 10'000;
    const auto send = [&](QEvent::Type type, QPoint place) {
        if (!window)
            return;
        m_screen.run([=] {
            qt_handleMouseEvent(window, place, window->mapToGlobal(place),
                                type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                                type == QEvent::MouseMove ? Qt::NoButton : button, type, {}, ++timestamp);
        });
    };
    for (int click = 0; click < clicks; ++click) {
        send(QEvent::MouseButtonPress, from);
        if (to != from)
            send(QEvent::MouseMove, to);
        send(QEvent::MouseButtonRelease, to);
        if (!m_screen.isOpen() || m_screen.front()->windowHandle() != window)
            return;
    }
}

void StrayUser::chooseFromMenu()
{
    const auto* bar = m_screen.front()->findChild<QMenuBar*>();
    if (!bar || bar->window() != m_screen.front())
        return click();
    for (QList<QAction*> entries = bar->actions(); !entries.isEmpty();) {
        QAction* entry = m_dice.oneOf(entries);
        if (!entry->isEnabled() || !entry->isVisible())
            return;
        if (!entry->menu()) {
            note("menu " + entry->text());
            return m_screen.run([entry] { entry->trigger(); });
        }
        entries = entry->menu()->actions();
    }
}

void StrayUser::note(const QString& input) const
{
    const QWidget* window = m_screen.front();
    const QWidget* focus = window->focusWidget();
    std::printf("[%s | %s] %s\n", qUtf8Printable(window->windowTitle()),
                qUtf8Printable(focus ? focus->objectName() : QString()), qUtf8Printable(input));
    std::fflush(stdout);
}

} // namespace talmira
