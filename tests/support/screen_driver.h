#pragma once

#include "forms/messages.h"
#include "support/fiber.h"

#include <QEventLoop>
#include <QStringList>

#include <map>

class QMessageBox;
class QTableView;
class QWidget;

namespace talmira {

class Connection;

/// Uses a program as a person would, with real keys and clicks. Each call acts on the window in front and
/// returns when the program waits for the user again. A message box that the test has not dealt with, or a
/// control that is not there, fails the test. Whatever is still open is closed at the end.
///
/// A field is named by its label or by its term's name; a button by its tooltip or its action's identifier.
class ScreenDriver {
public:
    explicit ScreenDriver(const std::function<void()>& program);
    ScreenDriver(const ScreenDriver&) = delete;
    ~ScreenDriver();

    /// Clicks a field, opening its page if need be, and types over its content.
    void type(const QString& field, const QString& text);
    /// The same, followed by Tab.
    void enter(const QString& field, const QString& text);
    /// Types into whatever has the focus; '\t' is Tab and '\n' is Enter.
    void keys(const QString& text);
    /// "Alt+C", "F4", "Esc", "Shift+Tab", "Ctrl+PgDown", "Down".
    void press(const QString& key);
    /// A button, a field (a check box toggles) or a page's tab.
    void click(const QString& name);
    void rightClick(const QString& field);
    /// Picks an entry of a drop-down list.
    void choose(const QString& field, const QString& entry);
    /// An entry of the menu bar, or of the popup menu that is open: `menu({"Acciones", "Eliminar"})`.
    void menu(const QStringList& path);
    void clickCell(int row, const QString& column);
    void doubleClickCell(int row, const QString& column);
    void clickHeader(const QString& column, Qt::MouseButton button = Qt::LeftButton);
    /// Anything else that may open a window or a box.
    void run(const std::function<void()>& work);

    /// The box in front has this text; it is closed.
    void expectMessage(const QString& text);
    void answer(const QString& question, Answer answer);
    /// The text of the box in front; empty when there is none.
    QString message() const;

    /// A check box reads "Si" or "No".
    QString text(const QString& field) const;
    bool isEnabled(const QString& fieldOrButton) const;
    /// Drawn grey, as a field that the user cannot change is.
    bool looksGreyed(const QString& field) const;
    /// The label of the field or column that has the cursor (its term's name if it has none).
    QString focus() const;
    QString title() const;
    /// The mode in the status bar, also while a box stands over the screen.
    QString mode() const;
    /// The title of the tab page in front; empty on a screen without pages.
    QString page() const;
    QString status() const;
    QStringList menuEntries(const QStringList& path = {}) const;
    /// A column of the grid, from top to bottom, with an editable grid's blank row.
    QStringList column(const QString& heading) const;
    QStringList row(int row) const;
    int currentRow() const;
    /// Whether any window is left.
    bool isOpen() const { return front() != nullptr; }
    /// The window in front, which must not be a message box.
    QWidget& window() const;
    /// Whatever is in front, be it a window, a box or a popup; null when there is none.
    static QWidget* front();

    /// While it lives, every wait of the program for its user, at a screen, a box, a question or a picker,
    /// fails the test if the connection in use holds a write or a lock, unless one of these screens (by
    /// name) is open, for they keep a row held while the user is in them; then, on a server, if the unit
    /// holds a table that it only read.
    class IdleWaits {
    public:
        explicit IdleWaits(QStringList holders);
        IdleWaits(const IdleWaits&) = delete;
        ~IdleWaits();

        /// The server's process that serves the connection, on PostgreSQL.
        static qint64 sessionOf(Connection& connection);
        /// The tables (an index counting as its table) on which a session of a PostgreSQL server holds a
        /// share lock and nothing stronger, as reads alone leave: seen from `watcher`, another connection.
        static QStringList heldByReadsAlone(Connection& watcher, qint64 session);
    };

private:
    void serve();
    QWidget* findControl(const QString& name) const;
    QWidget& control(const QString& name) const;
    QTableView& grid() const;
    int columnNamed(const QString& heading) const;
    void reveal(QWidget& control);
    void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);
    void closeBox(const QString& text, int button);

    Fiber m_fiber;
    std::unique_ptr<QEventLoop> m_loop = std::make_unique<QEventLoop>();
    std::function<void()> m_next;
    bool m_serving = false;
};

} // namespace talmira
