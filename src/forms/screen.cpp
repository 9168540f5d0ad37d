/*
 * Runs the life of a screen, from declaring its actions to opening it, carrying out the user's
 * work and closing it. Actions and hooks are gathered first; `run` then builds the window, runs
 * the opening hooks and shows it. From there the user's work goes through `step`, which runs one
 * piece at a time, turns a thrown refusal into a message and brings the widgets up to date. The
 * open screens share one list, oldest first, which decides which of them is in front and the order
 * in which they close.
 */
#include "forms/screen.h"

#include "database/connection.h"
#include "forms/side_panel.h"
#include "forms/widgets/screen_window.h"

#include <QApplication>
#include <QTimer>

namespace talmira {

namespace {

// Pointers that own nothing, in the order of opening. A screen enters once its window exists and
// must leave before that window goes, as `active` uses the window of an entry without a check.
std::vector<Screen*> openScreens;

void runAll(const std::vector<Hook>& hooks)
{
    for (const Hook& hook : hooks)
        hook();
}

} // namespace

Screen::Screen(ScreenInfo info) : Screen(std::move(info), Band::Company, "orva") {}

// What the caller set in `info` wins; the usual values fill only what was left empty.
Screen::Screen(ScreenInfo info, Band usualBand, const char* usualPicture, Folder usualFolder)
    : m_info(std::move(info))
{
    m_info.band = m_info.band.value_or(usualBand);
    m_info.folder = m_info.folder.value_or(usualFolder);
    if (m_info.picture.isEmpty())
        m_info.picture = usualPicture;

    // Those that a shape does not fill in have neither entry nor button; they only keep their place in the
    // menu.
    action(Actions::confirm);
    action(Actions::leave).button("Cerrar.bmp", "Vuelve al " + m_info.dialogWord + " Anterior").does([this] {
        close();
    });
    action(Actions::escape).entry("Cerrar").key("Esc").does([this] { close(); });
    action(Actions::erase);
    action(Actions::refresh);
    action(Actions::programName).entry("panel id on/off").key("F2").does([this] {
        m_window->toggleProgramName();
    });
    action(Actions::prompt).key("F4").does([this] {
        if (flow())
            flow()->activeForm().prompt();
    });
    action(Actions::help)
        .entry("Contenido", Action::Menu::Help)
        .button("Ayuda.bmp", "Ayuda sobre este " + m_info.dialogWord)
        .does([this] { openHelp(m_info.helpTopic); });
    action("ID_FIELD_HELP").key("F1").does([this] { openHelp(topicAtCursor()); });
    action(Actions::helpContents).does([] { openHelp(0); });
    action(Actions::quit).does([] { closeAll(); });
    action("ID_STATUS_BAR").does([this] { m_window->toggleStatusBar(); });
    addEditActions();
}

Screen::~Screen()
{
    // Must come first: the window is destroyed with the members, after this body, and its
    // `destroyed` handler would otherwise work on a screen half gone.
    QObject::disconnect(m_windowGone);
    std::erase(openScreens, this);
    // Without a window nothing has taken the body over, so it is still this screen's to delete.
    if (!m_window)
        delete m_body;
}

void Screen::addEditActions()
{
    for (const auto& [id, slot] : {std::pair("ID_COPY", "copy"), std::pair("ID_CUT", "cut"),
                                   std::pair("ID_PASTE", "paste"), std::pair("ID_SELECT_ALL", "selectAll")}) {
        // Queued, for the change that it makes is a step of its own.
        action(id).does([this, slot = slot] {
            QWidget* editor = m_window->focusWidget();
            // Qt looks a slot up by its full signature, here "copy()" for "copy". A focused widget
            // without such a slot is passed over.
            if (editor && editor->metaObject()->indexOfSlot(QByteArray(slot) + "()") >= 0)
                QMetaObject::invokeMethod(editor, slot, Qt::QueuedConnection);
        });
    }
}

// Each action keeps its own copy of `move`, so the caller's function need not outlive this call.
void Screen::addMoves(const std::function<void(Move)>& move, bool withKeys)
{
    const auto add = [&](const QString& id, const char* caption, const char* key, Move where) {
        action(id).entry(caption, Action::Menu::View).key(withKeys ? key : "").does([=] { move(where); });
    };
    add(Actions::first, "Primero", "Ctrl+Home", Move::First);
    add(Actions::previous, "Anterior", "Ctrl+PgUp", Move::Previous);
    add(Actions::next, "Siguiente", "Ctrl+PgDown", Move::Next);
    add(Actions::last, "Ultimo", "Ctrl+End", Move::Last);
}

int Screen::topicAtCursor()
{
    const Form* form = flow() ? &flow()->activeForm() : nullptr;
    const int own =
        form && form->currentField() >= 0 ? form->fields()[form->currentField()].traits().helpTopic : 0;
    return own > 0 ? own : m_info.helpTopic;
}

void Screen::openHelp(int topic)
{
    if (host().help)
        host().help(topic);
}

// The deque keeps references valid as actions are added at its end, so callers may hold on to the
// result. The match is by exact case: "ID_COPY" and "id_copy" would be two actions.
Action& Screen::action(const QString& id)
{
    const auto found =
        std::ranges::find(m_actions, id, [](const Action& action) { return action.traits().id; });
    return found != m_actions.end() ? *found : m_actions.emplace_back(id);
}

// The exact pass over all actions comes first, so that an identifier differing only in case cannot
// take the place of an exact one. True means that the action exists, even if it is disabled or its
// work was refused.
bool Screen::dispatch(const QString& id, const QString& extraInfo)
{
    for (const auto sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const Action& action : m_actions) {
            if (action.traits().id.compare(id, sensitivity) != 0)
                continue;
            m_extraInfo = extraInfo;
            const Hook run = [&] {
                if (action.isEnabled() && action.traits().run)
                    action.traits().run();
            };
            // A popup menu delivers its choice inside the step that opened it.
            if (m_busy)
                run();
            else
                step(run);
            return true;
        }
    }
    return false;
}

// Unlike `dispatch`, which runs inside the step under way, this drops the request while one runs.
void Screen::trigger(const QString& id)
{
    if (!m_busy)
        dispatch(id);
}

void Screen::run()
{
    if (const Screen* open = named(m_info.name)) {
        if (active()->m_window->isModal() && active() != open) // nothing can come before a modal screen
            showStatus("«" + open->m_info.title + "» ya está abierta.");
        else
            open->m_window->comeForward();
        m_closed = true;
        return retire();
    }

    // A modeless window gets no parent. When Qt destroys the window by itself, the pointer must be
    // released, or it would be deleted twice.
    m_window = std::make_unique<ScreenWindow>(*this, m_modeless ? nullptr : frontWindow());
    // The program may close the window behind this one, which takes this one with it.
    m_windowGone = QObject::connect(m_window.get(), &QObject::destroyed, [this] {
        (void)m_window.release();
        m_body = nullptr; // it went with the window
        m_closed = true;
        std::erase(openScreens, this);
    });
    openScreens.push_back(this);
    // Held during the opening, so that steps are dropped and a `close` from a hook leaves the
    // retiring to the code below.
    m_busy = true;
    const bool opened = guarded([this] {
        refreshHeader();
        runAll(m_onOpen);
        refresh();
    });
    m_busy = false;
    if (!opened || m_closed) {
        m_closed = true;
        std::erase(openScreens, this);
        return retire();
    }

    // Waits for the event loop, which for a modal screen is the one inside `exec`. Tied to the
    // window, it does not fire once that is gone; the exchange empties the list, so the hooks run
    // once.
    QTimer::singleShot(0, m_window.get(), [this] { step([this] { runAll(std::exchange(m_onShown, {})); }); });
    if (m_modeless)
        m_window->show();
    else
        m_window->exec();
}

// False when the step was dropped or its work threw. `m_closed` is read again before each later
// stage, because the work or a hook may close the screen.
bool Screen::step(const Hook& work)
{
    if (m_busy || m_closed)
        return false;
    m_busy = true;
    // Only what earlier steps left uncommitted is shown as stored; a step's own failed work stays as typed.
    const bool heldWork = holdsUncommittedWork();
    const LossSince loss;
    QString refusal;
    const bool done = [&] {
        try {
            runAll(m_beforeEachStep);
            work();
            return true;
        } catch (const std::exception& failure) {
            refusal = QString::fromUtf8(failure.what());
            return false;
        }
    }();
    // A refusal's box stands over the screen as the step left it, what was read again shown with the rest.
    if (!refusal.isEmpty()) {
        // A refusal without text skips this and the box, and ends the step silently.
        if (!m_closed)
            guarded([this] { refresh(); });
        warn(refusal);
    }
    if (heldWork && loss.happened() && !m_closed)
        guarded([this] { runAll(m_onTransactionLost); });
    if (!m_closed)
        guarded([this] { refresh(); });
    m_busy = false;
    // `close` leaves this to the step when called from within one, so that the screen is not
    // retired under running work.
    if (m_closed)
        retire();
    return done;
}

bool Screen::close()
{
    if (m_closed)
        return true;
    // Starts as false when there is a test, so a test that throws keeps the screen open.
    bool agreed = !m_mayClose;
    if (m_mayClose)
        guarded([&] { agreed = m_mayClose(); });
    if (!agreed)
        return false;
    for (const Test& store : m_storeOnClosing) {
        // Starts as true, the other way round: a store that throws does not hold the screen open,
        // only one that returns false does.
        bool stored = true;
        guarded([&] { stored = store(); });
        if (!stored)
            return false;
    }

    // Set before the hooks, so that a `close` called from one returns at once and no new step
    // starts.
    m_closed = true;
    guarded([this] { runAll(m_onClose); });
    std::erase(openScreens, this);
    if (m_window)
        m_window->done(QDialog::Accepted);
    if (!m_busy)
        retire();
    return true;
}

void Screen::placeBeside(SidePanel& panel)
{
    m_side = &panel;
    // The hook keeps a reference to the grid, so the panel must last as long as the screen takes
    // steps.
    afterEachStep([&grid = panel.grid()] { grid.tellLimitIfDue(); });
}

// The hooks go first, so that the widgets show what they changed; one that throws leaves the
// widgets as they were.
void Screen::refresh()
{
    runAll(m_afterEachStep);
    m_window->refresh();
}

void Screen::showAsItStands()
{
    if (m_window && !m_closed)
        m_window->refresh();
}

void Screen::retire()
{
    // Only a modeless screen deletes itself; others belong to their caller. Clearing the flag
    // makes a second call do nothing.
    if (!std::exchange(m_modeless, false))
        return;
    // Not at once: the event that closed the window is still being delivered.
    auto* later = new QObject(qApp);
    QObject::connect(later, &QObject::destroyed, [this] { delete this; });
    later->deleteLater();
}

void Screen::setTitle(const QString& title)
{
    m_info.title = title;
    if (m_window)
        m_window->setTitle(title);
}

// Needs the window, so it can be called only from the opening on, whereas `setTitle` also works
// before.
void Screen::setStatus(const QString& text)
{
    m_window->setStatus(text);
}

QString Screen::status() const
{
    return m_window->status();
}

void Screen::refreshHeader()
{
    if (host().header && m_info.band != Band::None && m_info.band != Band::TitleOnly)
        m_window->setHeader(host().header());
}

QDialog* Screen::window() const
{
    return m_window.get();
}

QMenuBar* Screen::menuBar() const
{
    return m_window->menuBar();
}

Screen* Screen::named(const QString& name)
{
    const auto found = std::ranges::find_if(openScreens, [&](const Screen* screen) {
        return screen->m_info.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == openScreens.end() ? nullptr : *found;
}

// With modeless A and B opened in that order and the user in A, the result is A; when neither
// window is active, it is B, the newest.
Screen* Screen::active()
{
    if (openScreens.empty())
        return nullptr;
    // A modal screen blocks all before it; among modeless ones the user chooses.
    for (auto screen = openScreens.rbegin(); screen != openScreens.rend(); ++screen) {
        if ((*screen)->m_window->isModal() || (*screen)->m_window.get() == QApplication::activeWindow())
            return *screen;
    }
    return openScreens.back();
}

// With A, B and C open and A kept, a refusal by B returns false with C already closed. A null
// `kept` spares none.
bool Screen::closeAll(const Screen* kept)
{
    while (!openScreens.empty() && openScreens.back() != kept) {
        if (!openScreens.back()->close())
            return false;
    }
    return true;
}

} // namespace talmira
