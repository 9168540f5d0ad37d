#include "forms/messages.h"

#include "forms/screen.h"
#include "forms/widgets/owned_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>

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
    /// Over `window`, or, between windows (a login that waits for the database, say), a small window of its
    /// own in the middle of the screen, which takes the keys, so that an Esc still reaches the wait.
    WaitNotice(const QString& text, bool untilInput, QWidget* window) : QLabel(text, window)
    {
        setObjectName("waitNotice");
        setTextFormat(Qt::PlainText);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (!window)
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        ensurePolished();
        adjustSize();
        // Over a window narrower than the text, the text takes as many lines as it needs within it.
        if (constexpr int margin = 12; window && width() > window->width() - 2 * margin) {
            setWordWrap(true);
            setFixedWidth(window->width() - 2 * margin);
            setFixedHeight(heightForWidth(width()));
        }
        if (window)
            move(std::max(0, (window->width() - width()) / 2), 96);
        else if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
        if (!window)
            activateWindow();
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

    bool standsAlone() const { return isWindow(); }

    /// A window of its own goes only once the waits stop following one another, so that it does not flicker.
    void leaveSoon()
    {
        m_leaving.setSingleShot(true);
        connect(&m_leaving, &QTimer::timeout, this, &QObject::deleteLater, Qt::UniqueConnection);
        m_leaving.start(150);
    }
    void stay() { m_leaving.stop(); }

private:
    QTimer m_leaving;
};

Answer showBox(Box kind, const QString& text, const QString& title, Answer byDefault)
{
    using Icon = QMessageBox::Icon;
    struct Look {
        Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    static const Look looks[] = {{Icon::Warning, Button::Ok},
                                 {Icon::Information, Button::Ok},
                                 {Icon::Question, Button::Yes | Button::No},
                                 {Icon::Question, Button::Yes | Button::No | Button::Cancel},
                                 {Icon::Warning, Button::Retry | Button::Cancel}};
    if (!hasDisplay()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return byDefault;
    }
    const Look& look = looks[int(kind)];
    Button preferred = kind == Box::RetryCancel ? Button::Retry : Button::Ok;
    if (kind == Box::YesNo || kind == Box::YesNoCancel)
        preferred = byDefault == Answer::Yes  ? Button::Yes
                    : byDefault == Answer::No ? Button::No
                                              : Button::Cancel;
    const Screen* screen = Screen::active();
    const QString usualTitle = screen ? screen->info().title : "Orvenda Talmira";
    OwnedDialog<QMessageBox> box(look.icon, title.isEmpty() ? usualTitle : title, text, look.buttons,
                                 frontWindow());
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(preferred);
    // Qt leaves room for the title in a type of its own and little more; a window manager's title bar takes
    // a bolder one beside its buttons, and cut the title short. A row of the box's width keeps it whole.
    QFont titleType = box->font();
    titleType.setBold(true);
    const int titleWidth = QFontMetrics(titleType).horizontalAdvance(box->windowTitle()) * 11 / 10 + 130;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int widest = box->screen() ? box->screen()->availableSize().width() * 9 / 10 : titleWidth;
        grid->addItem(
            new QSpacerItem(std::min(titleWidth, widest), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    const auto chosen = Button(box.exec());
    return chosen == Button::Yes || chosen == Button::Retry || chosen == Button::Ok ? Answer::Yes
           : chosen == Button::No                                                   ? Answer::No
                                                                                    : Answer::Cancel;
}

/// Every box of the program, the rules' own included, is one of these.
const bool boxesShown = (showBoxesWith(showBox), true);
const bool screensShown = (showScreensWith([] {
                               if (Screen* screen = Screen::active())
                                   screen->showAsItStands();
                           }),
                           true);

} // namespace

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
    QWidget* front = frontWindow();
    if (notice && notice->standsAlone()) {
        if (!text.isEmpty() && text == notice->text() && !front)
            return notice->stay();
        if (text.isEmpty())
            return notice->leaveSoon();
    }
    delete notice;
    if (!text.isEmpty() && hasDisplay())
        notice = new WaitNotice(text, untilInput, front);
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
    // Said over the window and on its status line, which is what is painted while the wait lasts.
    const QString waiting = "Esperando datos reservados por otro usuario. Esc cancela.";
    Screen* screen = Screen::active();
    const QString before = screen ? screen->status() : QString();
    if (screen)
        screen->setStatus(waiting);
    xwait(waiting);
    QThread::msleep(50);
    const bool givenUp = takeEscape();
    xwait();
    if (screen && Screen::active() == screen)
        screen->setStatus(before);
    return !givenUp;
}

namespace {
std::optional<QPoint> keyedMenuPlace;
} // namespace

QPoint menuPlace()
{
    return keyedMenuPlace.value_or(QCursor::pos());
}

void setMenuPlace(std::optional<QPoint> place)
{
    keyedMenuPlace = place;
}

QWidget* frontWindow()
{
    if (!hasDisplay())
        return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const Screen* screen = Screen::active();
    if (screen && screen->window()->isVisible())
        return screen->window();
    // A wait between windows goes away by itself, and would take with it whatever window stood over it.
    QWidget* active = QApplication::activeWindow();
    return dynamic_cast<WaitNotice*>(active) ? nullptr : active;
}

bool hasDisplay()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace talmira
