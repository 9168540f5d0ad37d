/*
 * Plays the user of a windowed program from straight-line test code. The program and its event
 * loops run on a fiber, and the test runs outside it; each simulated action is handed over as a
 * closure, and control returns once the innermost event loop has nothing left to do. A modal
 * dialog therefore suspends only the fiber, and the test can go on to answer it. Controls are
 * found by name in the front window, and an open message must be closed before anything else is
 * used. What cannot be found or done ends the test with an exception.
 */
#include "support/screen_driver.h"

#include "database/connection.h"
#include "forms/screen.h"
#include "support/printers.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <map>

namespace talmira {

namespace {

[[noreturn]] void giveUp(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// A doubled ampersand stands for a real one, so it is set aside while the single ones are removed:
// "&Save && close" becomes "Save & close".
QString withoutMnemonic(QString caption)
{
    return caption.replace("&&", "\x01").remove(u'&').replace(u'\x01', u'&');
}

/// The children of one window, leaving out those of the dialogs that it owns.
template <typename T>
QList<T*> widgetsOf(const QWidget& window)
{
    QList<T*> found = window.findChildren<T*>();
    found.removeIf([&](const T* widget) { return widget->window() != &window; });
    return found;
}

// Walks down the captions from the menu bar, or from the window itself if that is a popup menu,
// and returns the entries below the last one. `last` receives the action of the last caption found
// and stays untouched for an empty path. An entry without a submenu leaves an empty list, so a
// further caption gives up.
QList<QAction*> entriesAt(const QWidget& window, const QStringList& path, QAction** last = nullptr)
{
    const auto bars = widgetsOf<QMenuBar>(window);
    if (!qobject_cast<const QMenu*>(&window) && bars.isEmpty())
        giveUp("No menu bar in " + window.windowTitle());
    QList<QAction*> entries =
        qobject_cast<const QMenu*>(&window) ? window.actions() : bars.first()->actions();
    for (const QString& caption : path) {
        const auto found = std::ranges::find(entries, caption,
                                             [](QAction* entry) { return withoutMnemonic(entry->text()); });
        if (found == entries.end())
            giveUp("No menu entry " + caption);
        if (last)
            *last = *found;
        entries = (*found)->menu() ? (*found)->menu()->actions() : QList<QAction*>();
    }
    return entries;
}

/// The screens that may hold a row while the user is in them, while an `IdleWaits` lives.
std::optional<QStringList> idleWaitHolders;
/// On a server, a connection of its own, holding nothing, from which the station's locks are seen.
std::unique_ptr<Connection> idleWaitWatcher;

QString waitingAt()
{
    const QWidget* waiting = ScreenDriver::front();
    const auto* box = qobject_cast<const QMessageBox*>(waiting);
    return box ? box->text() : waiting ? waiting->windowTitle() : QString();
}

/// What the connection in use holds on the server by reads alone, while a screen that keeps a row held is
/// open: nothing, for the reads before its first write are ended with their own transaction, and none that
/// comes after should leave a table held that an administrator may want to change.
void checkHeldReads(const QStringList& holders)
{
    Connection& station = database();
    if (station.settings().engine != Engine::PostgreSql)
        return;
    // The watcher is opened on first need and kept for later checks. With automatic commit its own
    // queries leave no transaction open between them.
    if (!idleWaitWatcher) {
        idleWaitWatcher = std::make_unique<Connection>(station.settings());
        idleWaitWatcher->setAutoCommit(true);
    }
    QStringList read = ScreenDriver::IdleWaits::heldByReadsAlone(*idleWaitWatcher,
                                                                 ScreenDriver::IdleWaits::sessionOf(station));
    if (read.isEmpty())
        return;
    ADD_FAILURE() << "The program waits for its user at \"" << waitingAt().toStdString() << "\" in "
                  << holders.join(", ").toStdString()
                  << ", whose unit holds, besides what it wrote or locked, what it only read: "
                  << read.join(", ").toStdString()
                  << ". Read it before the unit's first write or lock, or after its commit, so that an "
                     "administrator may change those tables while the user works.";
}

/// The program waits for its user: it should hold nothing on the server, unless a screen that keeps a row
/// held is open, and then only what it wrote or locked.
void checkIdleWait()
{
    // Without a living `IdleWaits` the check is off, and a connection with no uncommitted work has
    // nothing to answer for.
    if (!idleWaitHolders || !holdsUncommittedWork())
        return;
    QStringList open, holders;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // Visible windows are sorted by object name. One holder among them is enough to replace
        // the strict rule with the check of reads alone.
        if (window->isVisible())
            (idleWaitHolders->contains(window->objectName()) ? holders : open) << window->objectName();
    }
    if (!holders.isEmpty())
        return checkHeldReads(holders);
    ADD_FAILURE() << "The program waits for its user at \"" << waitingAt().toStdString()
                  << "\" while the connection holds uncommitted writes or locks; the open windows are "
                  << open.join(", ").toStdString()
                  << ". Commit or undo before asking, or, if the screen's own rules keep a row held while "
                     "the user is in it, name it with its reason beside the others in docs/architecture.md "
                     "and in the test's list of holders.";
}

} // namespace

// There is one list for the whole program, so these objects must not overlap: a second would
// replace the list of the first, and the end of either turns the check off.
ScreenDriver::IdleWaits::IdleWaits(QStringList holders)
{
    idleWaitHolders = std::move(holders);
}

ScreenDriver::IdleWaits::~IdleWaits()
{
    idleWaitHolders.reset();
    idleWaitWatcher.reset();
}

qint64 ScreenDriver::IdleWaits::sessionOf(Connection& connection)
{
    // A call that reads no table takes no lock, and leaves a held unit as it was.
    return connection
        .execute(
            {.text = "SELECT pg_backend_pid()", .effect = Statement::Effect::Reads, .columns = {digits(10)}})
        .rows.front()
        .front()
        .toInteger();
}

// Returns the tables on which the session has no lock stronger than a read's. Index locks are
// counted under their table: a table read through an index appears once, and one that has also
// been written to drops out, because `bool_and` meets another mode.
QStringList ScreenDriver::IdleWaits::heldByReadsAlone(Connection& watcher, qint64 session)
{
    // A read takes an AccessShareLock on each table and index that it looks at, and a write or a lock a
    // stronger one on the same table; the catalogs' locks keep no administrator from changing a table.
    const Result seen = watcher.execute(
        {.text = "SELECT CAST(t.relname AS VARCHAR(64)) FROM pg_locks l "
                 "LEFT JOIN pg_index i ON i.indexrelid = l.relation "
                 "JOIN pg_class t ON t.oid = COALESCE(i.indrelid, l.relation) "
                 "JOIN pg_namespace n ON n.oid = t.relnamespace "
                 "WHERE l.pid = CAST(? AS INTEGER) AND l.locktype = 'relation' AND l.granted "
                 "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                 "AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
                 "GROUP BY t.relname HAVING bool_and(l.mode = 'AccessShareLock') ORDER BY 1",
         .parameters = {session},
         .effect = Statement::Effect::Reads,
         .columns = {chars(64)}});
    QStringList read;
    for (const auto& row : seen.rows)
        read << row.front().toText();
    return read;
}

// The signal is connected before the fiber first runs, since that first `resume` comes back only
// when the loop goes idle and `serve` yields. Only then can `run` hand over the program, which may
// still be inside a dialog when the constructor ends.
ScreenDriver::ScreenDriver(const std::function<void()>& program) : m_fiber([this] { m_loop->exec(); })
{
    // Whichever event loop is innermost, the test goes on when it has nothing left to do.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     m_loop.get(), [this] {
                         // `m_serving` lets one call of `serve` be pending at a time. The call is
                         // queued because the loop is just about to sleep: the posted event wakes
                         // it and runs inside whichever loop is innermost.
                         if (!std::exchange(m_serving, true))
                             QMetaObject::invokeMethod(
                                 m_loop.get(), [this] { serve(); }, Qt::QueuedConnection);
                     });
    m_fiber.resume();
    run(program);
}

// The meeting point of the two sides, running on the fiber. It settles pending events, yields to
// the test, and on the next `resume` carries out the work that `run` has left.
void ScreenDriver::serve()
{
    // Lets the zero timers run, and activates the front window as a window manager would.
    for (int round = 0; round < 2; ++round) {
        QWidget* window = front();
        if (window && window != QApplication::activeWindow() && window != QApplication::activePopupWidget())
            window->activateWindow();
        // Lowered while events run, so that a dialog opened by a timer, with a loop of its own,
        // can queue its own `serve`. It is raised again afterwards to keep this call from being
        // queued twice.
        m_serving = false;
        QApplication::processEvents();
        m_serving = true;
    }
    checkIdleWait();
    m_fiber.yield();
    // The work is taken out before it starts, because it may open a dialog, and a nested `serve`
    // then expects fresh work in `m_next`.
    const auto work = std::exchange(m_next, {});
    // Must come before the work: with the flag still up, a dialog opened by it would block without
    // ever giving control back to the test.
    m_serving = false;
    guarded(work);
}

// Returns when the program waits again, which may be before `work` itself has finished, if that
// opened a dialog. Closures should therefore capture by value what belongs to the caller's frame.
void ScreenDriver::run(const std::function<void()>& work)
{
    m_next = work;
    m_fiber.resume();
}

// Closes what is still open, front window first, then ends the main loop so that the fiber can
// finish. A leftover message counts as a failure, except while an exception is already unwinding
// the test.
ScreenDriver::~ScreenDriver()
{
    if (!message().isEmpty() && std::uncaught_exceptions() == 0)
        ADD_FAILURE() << "A message was left open: " << message();
    // Closing a window may bring up a question, which is then the front window of the next round.
    // The limit of 100 turns a window that keeps coming back into an abort with its title, where
    // the test would otherwise hang.
    for (int attempt = 0; QWidget* window = front(); ++attempt) {
        if (attempt == 100)
            qFatal("The window \"%s\" will not close.", qPrintable(window->windowTitle()));
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box)
            run([window] { window->close(); });
        else // "No" loses the least, unless it only brings the question back
            run([=] {
                (box->button(attempt < 20 ? QMessageBox::No : QMessageBox::Yes) ?: box->buttons().last())
                    ->click();
            });
    }
    run([this] { m_loop->quit(); });
    // With the loop gone, objects waiting for `deleteLater` would otherwise stay alive into the
    // next test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An open popup menu comes before any window, and a hidden window counts as none.
QWidget* ScreenDriver::front()
{
    QWidget* window = QApplication::activePopupWidget() ?: frontWindow();
    return window && window->isVisible() ? window : nullptr;
}

// Nearly all actions and queries come through here, so a message that the test did not expect
// stops it at its next step, with the text of the message.
QWidget& ScreenDriver::window() const
{
    if (!message().isEmpty())
        giveUp("Unexpected message: " + message());
    if (!front())
        giveUp("No window is open.");
    return *front();
}

QString ScreenDriver::message() const
{
    const auto* box = qobject_cast<QMessageBox*>(front());
    return box ? box->text() : QString();
}

// A wrong text is only recorded, and the box is closed all the same, so the test can go on. If the
// wanted button is absent, the first one is clicked.
void ScreenDriver::closeBox(const QString& text, int button)
{
    auto* box = qobject_cast<QMessageBox*>(front());
    if (!box)
        giveUp("Expected the message \"" + text + "\", but there is none.");
    EXPECT_EQ(box->text(), text);
    run([=] { (box->button(QMessageBox::StandardButton(button)) ?: box->buttons().first())->click(); });
}

void ScreenDriver::expectMessage(const QString& text)
{
    closeBox(text, QMessageBox::Ok);
}

void ScreenDriver::answer(const QString& question, Answer answer)
{
    closeBox(question, answer == Answer::Yes  ? QMessageBox::Yes
                       : answer == Answer::No ? QMessageBox::No
                                              : QMessageBox::Cancel);
}

// Accepts an accessible name, an object name or a button's caption, and returns the first match,
// or null.
QWidget* ScreenDriver::findControl(const QString& name) const
{
    for (QWidget* widget : widgetsOf<QWidget>(window())) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const bool named = widget->accessibleName() == name || widget->objectName() == name
                           || (button && withoutMnemonic(button->text()) == name);
        // `isHidden` is true only for a widget hidden itself, so a control on a tab page that is
        // not in front is still found, and `reveal` can turn to it. Parts of a hidden
        // `FieldEditor` are passed over.
        if (named && !widget->isHidden()
            && !(widget->parentWidget()->isHidden()
                 && widget->parentWidget()->inherits("talmira::FieldEditor")))
            return widget;
    }
    return nullptr;
}

QWidget& ScreenDriver::control(const QString& name) const
{
    QWidget* found = findControl(name);
    if (!found)
        giveUp("No control \"" + name + "\" in " + title());
    return *found;
}

// Turns each tab widget to the page that contains the control. `click` tries tabs before controls,
// so this does not lead back into `reveal`.
void ScreenDriver::reveal(QWidget& control)
{
    for (QTabWidget* pages : widgetsOf<QTabWidget>(window())) {
        for (int page = 0; page < pages->count(); ++page) {
            if (page != pages->currentIndex() && pages->widget(page)->isAncestorOf(&control))
                click(pages->tabText(page));
        }
    }
}

void ScreenDriver::click(const QString& name)
{
    for (QTabBar* tabs : widgetsOf<QTabBar>(window())) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->tabText(tab) == name)
                return run([=] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center()); });
        }
    }
    QWidget& target = control(name);
    reveal(target);
    // Turning the page may have brought up a message; the click is then left out and the test has
    // to deal with the message first. The point near the left edge matters for a check box, which
    // does not react to the empty space after its caption.
    if (message().isEmpty())
        run([&target] { QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(8, target.height() / 2)); });
}

void ScreenDriver::rightClick(const QString& field)
{
    // The left click comes first, so the field has the focus, and its page is in front, before the
    // menu is asked for.
    click(field);
    run([&target = control(field)] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), target.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&target, &event);
    });
}

// Replaces the whole content of the field. The click is skipped when the field already has the
// focus, because a tab of the same name would take it.
void ScreenDriver::type(const QString& field, const QString& text)
{
    QWidget* target = findControl(field);
    // A page may bear the name of the one field on it.
    if (!target || target != window().focusWidget())
        click(field);
    // A field may refuse the cursor; without this check the text would land in whichever field
    // kept it.
    if (target && window().focusWidget() != target)
        giveUp("The cursor did not go to \"" + field + "\"; it is in \"" + focus() + "\".");
    press("Ctrl+A");
    text.isEmpty() ? press("Del") : keys(text);
}

// The Tab leaves the field, so whatever the program does on leaving has happened when this
// returns.
void ScreenDriver::enter(const QString& field, const QString& text)
{
    type(field, text);
    press("Tab");
}

void ScreenDriver::sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // The receiver is looked up anew for every key, since the one before may have moved the focus.
    // A key that opens a message makes the next one give up here.
    QWidget* target = window().focusWidget() ?: &window();
    run([=] { QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers); });
}

void ScreenDriver::keys(const QString& text)
{
    // A character beyond the first plane, such as an emoji, is one keystroke, as a keyboard sends it.
    for (const char32_t character : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&character, 1);
        if (character == U'\t' || character == U'\n')
            press(character == U'\t' ? "Tab" : "Return");
        else if (typed.size() > 1)
            sendKey(Qt::Key_unknown, {}, typed);
        else
            sendKey(Qt::Key(typed.front().toUpper().unicode()), {}, typed);
    }
}

void ScreenDriver::press(const QString& key)
{
    const QKeyCombination combination = QKeySequence(key, QKeySequence::PortableText)[0];
    if (combination.key() == Qt::Key_unknown)
        giveUp("No such key: " + key);
    // Qt reports Shift+Tab as a key of its own, Backtab. Only Space carries text here, so
    // characters to be written go through `keys`.
    sendKey(key == "Shift+Tab" ? Qt::Key_Backtab : combination.key(), combination.keyboardModifiers(),
            key == "Space" ? " " : "");
}

void ScreenDriver::choose(const QString& field, const QString& entry)
{
    auto* list = qobject_cast<QComboBox*>(&control(field));
    if (!list || !list->isEnabled() || list->findText(entry) < 0)
        giveUp("\"" + field + "\" does not offer \"" + entry + '"');
    reveal(*list);
    // As a click does: first into the field, whose rules may refuse, and then on the entry.
    run([=] { QTest::keyClick(list, Qt::Key_Shift); });
    // A refusal with a message ends in `window()`. One that merely keeps the focus elsewhere
    // leaves the list as it was, without an error, so the test should check the value if that
    // matters.
    if (window().focusWidget() == list) {
        run([=] {
            list->setCurrentIndex(list->findText(entry));
            // `setCurrentIndex` alone does not emit `activated`, which Qt keeps for a choice made
            // by the user.
            emit list->activated(list->currentIndex());
        });
    }
}

// `path` needs at least one caption, since `entry` is otherwise never set. An entry of the menu
// bar is triggered directly, while an open popup is walked with the keyboard.
void ScreenDriver::menu(const QStringList& path)
{
    QAction* entry = nullptr;
    entriesAt(window(), path, &entry);
    auto* popup = qobject_cast<QMenu*>(&window());
    if (!popup)
        return run([entry] { entry->trigger(); });
    for (qsizetype depth = 1; depth <= path.size(); ++depth) {
        entriesAt(*popup, path.first(depth), &entry);
        // The path is always resolved from the first popup, but the key goes to the menu now in
        // front: after the first Return that is the submenu it opened.
        auto* open = static_cast<QMenu*>(&window());
        run([=] {
            open->setActiveAction(entry);
            QTest::keyClick(open, Qt::Key_Return);
        });
    }
}

// An empty path lists the top level; separators appear as "-".
QStringList ScreenDriver::menuEntries(const QStringList& path) const
{
    QStringList captions;
    for (const QAction* entry : entriesAt(window(), path))
        captions << (entry->isSeparator() ? "-" : withoutMnemonic(entry->text()));
    return captions;
}

// With several grids in a window, the first one found is used by all the cell and column methods.
QTableView& ScreenDriver::grid() const
{
    const auto grids = widgetsOf<QTableView>(window());
    if (grids.isEmpty())
        giveUp("No grid in " + title());
    return *grids.first();
}

int ScreenDriver::columnNamed(const QString& heading) const
{
    for (int column = 0; column < grid().model()->columnCount(); ++column) {
        if (grid().model()->headerData(column, Qt::Horizontal).toString().trimmed() == heading.trimmed())
            return column;
    }
    giveUp("No column \"" + heading + "\" in " + title());
}

void ScreenDriver::clickCell(int row, const QString& column)
{
    reveal(grid());
    const QModelIndex cell = grid().model()->index(row, columnNamed(column));
    if (!cell.isValid())
        giveUp(QString("No row %1 in %2").arg(row).arg(title()));
    run([&view = grid(), cell] {
        // A cell that is scrolled out of view has its rectangle outside the viewport, where a
        // click would miss it.
        view.scrollTo(cell);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    });
}

void ScreenDriver::doubleClickCell(int row, const QString& column)
{
    clickCell(row, column);
    // The index is taken again, because the single click may have changed the model.
    run([&view = grid(), cell = grid().model()->index(row, columnNamed(column))] {
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    });
}

void ScreenDriver::clickHeader(const QString& column, Qt::MouseButton button)
{
    QHeaderView* header = grid().horizontalHeader();
    const QPoint place(header->sectionViewportPosition(columnNamed(column)) + 12, header->height() / 2);
    // Any button but the left asks for the header's context menu, by emitting the signal itself.
    if (button == Qt::LeftButton)
        run([=] { QTest::mouseClick(header->viewport(), button, {}, place); });
    else
        run([=] { emit header->customContextMenuRequested(place); });
}

QString ScreenDriver::text(const QString& field) const
{
    const QWidget& widget = control(field);
    // Has to come before the loop, where a check box would answer with its caption through "text".
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget))
        return box->isChecked() ? "Si" : "No";
    for (const char* property : {"currentText", "plainText", "text"}) {
        if (widget.property(property).isValid())
            return widget.property(property).toString();
    }
    giveUp("\"" + field + "\" has no text");
}

bool ScreenDriver::isEnabled(const QString& fieldOrButton) const
{
    const QWidget& widget = control(fieldOrButton);
    // A widget without a `readOnly` property, such as a button, yields an invalid value, which
    // counts as false.
    return widget.isEnabled() && !widget.property("readOnly").toBool();
}

bool ScreenDriver::looksGreyed(const QString& field) const
{
    const QWidget& widget = control(field);
    return !widget.isEnabled() || widget.property("locked").toBool();
}

// Prefers the accessible name to the object name; `findControl` accepts both, so the result can be
// used to address the field again.
QString ScreenDriver::focus() const
{
    const QWidget* widget = window().focusWidget();
    return !widget                              ? QString()
           : widget->accessibleName().isEmpty() ? widget->objectName()
                                                : widget->accessibleName();
}

QString ScreenDriver::title() const
{
    return window().windowTitle();
}

QString ScreenDriver::mode() const
{
    // The label is made for the first mode that there is to show. Under a question, the screen's that it
    // stands over.
    auto* box = qobject_cast<QMessageBox*>(front());
    // Unlike most queries, this one also works while a message is open, provided that the message
    // has a parent window.
    const QWidget& screen = box && box->parentWidget() ? *box->parentWidget()->window() : window();
    const auto* label = screen.findChild<QLabel*>("mode");
    return label ? label->text() : QString();
}

QString ScreenDriver::page() const
{
    const auto* pages = window().findChild<QTabWidget*>();
    return pages ? pages->tabText(pages->currentIndex()) : QString();
}

QString ScreenDriver::status() const
{
    return text("statusMessage");
}

QStringList ScreenDriver::column(const QString& heading) const
{
    QStringList cells;
    const int column = columnNamed(heading);
    const QAbstractItemModel& model = *grid().model();
    for (int row = 0; row < model.rowCount(); ++row)
        cells << model.index(row, column).data().toString();
    return cells;
}

QStringList ScreenDriver::row(int row) const
{
    QStringList cells;
    for (int column = 0; column < grid().model()->columnCount(); ++column)
        cells << grid().model()->index(row, column).data().toString();
    return cells;
}

// Only a row selected over its full width counts; -1 means none, and of several the first in the
// selection is returned.
int ScreenDriver::currentRow() const
{
    const auto rows = grid().selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace talmira
