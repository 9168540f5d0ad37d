#include "forms/widgets/screen_window.h"

#include "forms/icons.h"
#include "forms/widgets/form_panel.h"
#include "forms/widgets/header_band.h"
#include "forms/widgets/side_panel_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

namespace talmira {

namespace {

/// Lays out now what has asked to be laid out, and what that asks in turn: each pass takes only the requests
/// posted before it, and a window's parts are nested a few deep. Layouts that kept asking are left to the
/// event loop.
void takeLayoutRequests()
{
    struct Count : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            taken += event->type() == QEvent::LayoutRequest;
            return false;
        }
        int taken = 0;
    } count;
    qApp->installEventFilter(&count);
    for (int pass = 0, before = -1; pass < 32 && count.taken != before; ++pass) {
        before = count.taken;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    qApp->removeEventFilter(&count);
}

/// Left to itself, a tall dialog can come up with its title bar above the edge of a small screen.
void centreOnScreen(QWidget& window)
{
    constexpr int titleBar = 30;
    const QRect room = window.screen()->availableGeometry();
    const QPoint corner = room.center() - QPoint(window.width(), window.height() + titleBar) / 2;
    window.move(std::max(corner.x(), room.left()), std::max(corner.y(), room.top()));
}

} // namespace

ScreenWindow::ScreenWindow(Screen& screen, QWidget* parent)
    : QDialog(parent), m_screen(screen), m_menuBar(new QMenuBar(this))
{
    const ScreenInfo& info = screen.info();
    setObjectName(info.name);
    setAttribute(
        Qt::WA_KeyboardFocusChange); // or lists and check boxes would not show that they have the focus
    setWindowFlags((parent ? Qt::Dialog : Qt::Window) | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    // Each part is made inside its parent: the look dresses a widget for the place where it first stands.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    m_menuBar->setNativeMenuBar(false);
    if (info.band != Band::None)
        layout->addWidget(m_band = new HeaderBand(info, this));
    if (screen.m_ownMenus)
        layout->addWidget(makeBody(this), 1);
    else
        layout->addWidget(makeCard(), 1,
                          info.placement == Placement::WholeScreen ? Qt::AlignCenter : Qt::Alignment());
    layout->addWidget(makeStatusBar());
    addActions();
    setTitle(info.title);
}

QWidget* ScreenWindow::makeCard()
{
    auto* card = new QFrame(this);
    card->setObjectName(m_screen.info().placement == Placement::WholeScreen ? "card" : "");
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(makeBody(card), 1);
    layout->addWidget(makeButtons(card));
    return card;
}

QWidget* ScreenWindow::makeBody(QWidget* parent)
{
    auto* body = new QWidget(parent);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(m_screen.m_ownMenus ? QMargins() : QMargins(16, 14, 16, 8));
    row->setSpacing(m_screen.m_ownMenus ? 0 : 12);
    auto* layout = new QVBoxLayout;
    layout->setSpacing(12);
    row->addLayout(layout, 1);

    const auto step = [this](const Hook& work) { return m_screen.step(work); };
    if (m_screen.m_side)
        row->addWidget(m_side = new SidePanelView(*m_screen.m_side, step, body));
    const Wiring wiring{step, m_screen.flow()};
    bool grows = m_screen.m_body;
    for (Form* form : m_screen.forms()) {
        if (form->items().empty())
            continue;
        FormPanel* panel = m_panels.emplace_back(new FormPanel(*form, wiring, body));
        layout->addWidget(panel, panel->grows() ? 1 : 0);
        grows |= panel->grows();
    }
    if (m_screen.m_body)
        layout->addWidget(m_screen.m_body, 1);
    if (!grows)
        layout->addStretch(1);
    return body;
}

QAbstractButton* ScreenWindow::makeButton(const Action& action, QWidget* bar)
{
    const Action::Traits& traits = action.traits();
    auto* button = new QToolButton(bar);
    button->setObjectName(traits.id);
    if (!traits.picture.isEmpty()) {
        button->setIcon(icon(traits.picture));
        button->setIconSize({22, 22});
    }
    if (!traits.buttonCaption.isEmpty()) {
        button->setText(traits.buttonCaption);
        button->setToolButtonStyle(traits.picture.isEmpty() ? Qt::ToolButtonTextOnly
                                                            : Qt::ToolButtonTextBesideIcon);
    }
    button->setToolTip(traits.tip);
    button->setAccessibleName(traits.tip.isEmpty() ? traits.buttonCaption : traits.tip);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, &traits] { m_screen.trigger(traits.id); });
    m_triggers.emplace_back(&action, button);
    return button;
}

QWidget* ScreenWindow::makeButtons(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName("buttons");
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 4, 16, 10);
    layout->setSpacing(4);

    // The screen's own commands on the left; the ways out where a dialog has them.
    const QStringList atRight = {Actions::help, Actions::leave, Actions::confirm, "confirmar"};
    for (const Action& action : m_screen.m_actions) {
        if (action.hasButton() && !atRight.contains(action.traits().id))
            layout->addWidget(makeButton(action, bar));
    }
    layout->addSpacing(24);
    layout->addStretch(1);
    for (const QString& id : atRight) {
        if (const Action& action = m_screen.action(id); action.hasButton())
            layout->addWidget(makeButton(action, bar));
    }
    return bar;
}

QLabel* ScreenWindow::addStatusLabel(const char* name, int stretch)
{
    auto* label = new QLabel(m_statusBar);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    m_statusBar->addPermanentWidget(label, stretch);
    return label;
}

QWidget* ScreenWindow::makeStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    m_message = addStatusLabel("statusMessage", 1);
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (const Folder folder = m_screen.info().folder.value_or(Folder::Hidden); folder != Folder::Hidden) {
        m_folder = addStatusLabel("applicationFolder", 0);
        m_folder->setText(QDir::toNativeSeparators(QDir::currentPath()).left(40));
        m_folder->setToolTip("Directorio de la Aplicación");
        m_folder->setVisible(folder == Folder::Shown);
    }
    m_programName = addStatusLabel("programName", 0);
    m_programName->setText(m_screen.info().name);
    m_programName->hide();
    return m_statusBar;
}

void ScreenWindow::addActions()
{
    std::map<Action::Menu, QList<QAction*>> entries, lastEntries;
    for (const Action& action : m_screen.m_actions) {
        const Action::Traits& traits = action.traits();
        auto* entry = new QAction(traits.caption, this);
        entry->setShortcut(QKeySequence(traits.key, QKeySequence::PortableText));
        connect(entry, &QAction::triggered, this, [this, &traits] { m_screen.trigger(traits.id); });
        addAction(entry);
        m_triggers.emplace_back(&action, entry);
        if (!traits.caption.isEmpty() && !m_screen.m_ownMenus)
            (traits.lastInMenu ? lastEntries : entries)[traits.menu] << entry;
    }
    for (const auto& [menu, actions] : lastEntries)
        entries[menu] << actions;
    if (const QStringList& order = m_screen.m_menuOrder; !order.isEmpty()) {
        const auto place = [&](const QAction* entry) {
            const qsizetype at = order.indexOf(entry->text());
            return at < 0 ? order.size() : at;
        };
        std::ranges::stable_sort(entries[Action::Menu::Actions], {}, place);
    }
    static const char* const titles[] = {"&Acciones", "&Ver", "A&yuda"};
    for (const auto& [menu, actions] : entries)
        m_menuBar->addMenu(titles[int(menu)])->addActions(actions);
}

void ScreenWindow::refresh()
{
    for (FormPanel* panel : m_panels)
        panel->refresh();
    if (m_side)
        m_side->refresh();
    for (const auto& [action, trigger] : m_triggers) {
        const Test& button = action->traits().buttonEnabled;
        const bool isButton = qobject_cast<QAbstractButton*>(trigger) != nullptr;
        trigger->setProperty("enabled", action->isEnabled() && !(isButton && button && !button()));
    }
    const QString mode = m_screen.modeText();
    // Made for the first mode to show: the status bar measures its labels even while they are hidden, and
    // the mode's bold would be one more font to load at the start of every screen that has none.
    if (!m_mode && !mode.isEmpty())
        m_mode = addStatusLabel("mode", 0);
    if (m_mode) {
        m_mode->setText(mode);
        m_mode->setVisible(!mode.isEmpty());
    }
}

QSize ScreenWindow::sizeHint() const
{
    QSize most = screen()->availableSize() * 0.92;
    // A screen opened over the main window stands inside it, be the main window as small as a laptop's,
    // unless that would leave too little for any screen.
    const QWidget* under = parentWidget() ? parentWidget()->window() : nullptr;
    while (under && under->parentWidget())
        under = under->parentWidget()->window();
    if (under && under->isVisible())
        most = most.boundedTo(under->size().expandedTo({800, 560}));
    return QDialog::sizeHint().expandedTo({440, 0}).boundedTo(most);
}

void ScreenWindow::setVisible(bool visible)
{
    // Left to itself, Qt gives a new window two thirds of the screen at most.
    if (visible && !testAttribute(Qt::WA_Resized)) {
        const bool whole = m_screen.info().placement == Placement::WholeScreen;
        resize(whole ? screen()->availableSize() * 0.8 : sizeHint());
        if (whole)
            setWindowState(Qt::WindowMaximized);
        else
            centreOnScreen(*this);
    }
    QDialog::setVisible(visible);
}

void ScreenWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each layout that is first set to work as the window's parts are shown asks its parent, in a posted
    // event, to lay out again; those came after the window's first paint, and a tab widget drew its pages a
    // second time. Taken here, after the parts are shown and before the window is, it is drawn once.
    takeLayoutRequests();
}

void ScreenWindow::comeForward()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void ScreenWindow::setTitle(const QString& title)
{
    setWindowTitle(title);
    if (m_band)
        m_band->setTitle(m_screen.info().banner.isEmpty() ? title : m_screen.info().banner);
}

void ScreenWindow::setHeader(const HeaderValues& values)
{
    m_band->setValues(values);
}

void ScreenWindow::setStatus(const QString& text)
{
    m_message->setText(text);
    m_message->repaint(); // a long step reports its progress here
}

QString ScreenWindow::status() const
{
    return m_message->text();
}

void ScreenWindow::toggleProgramName()
{
    const bool show = m_programName->isHidden();
    m_programName->setVisible(show);
    if (m_folder && m_screen.info().folder == Folder::WithName)
        m_folder->setVisible(show);
}

void ScreenWindow::toggleStatusBar()
{
    m_statusBar->setHidden(!m_statusBar->isHidden());
}

void ScreenWindow::reject()
{
    m_screen.step([this] { m_screen.close(); });
}

void ScreenWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter are actions and moves of the screen, not QDialog's.
    event->ignore();
}

} // namespace talmira
