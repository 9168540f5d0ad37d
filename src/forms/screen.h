#pragma once

#include "forms/action.h"
#include "forms/host.h"
#include "forms/messages.h"
#include "forms/rules/flow.h"

#include <QObject>

class QDialog;
class QMenuBar;

namespace talmira {

class ScreenWindow;
class SidePanel;

/// What the header band shows beside the title.
enum class Band { None, TitleOnly, Company, User, UserAndDate, Station, StationAndDate };

enum class Placement { Fitted, WholeScreen };

/// Whether the foot of the screen shows the application folder: the current folder as the screen opens.
enum class Folder {
    Hidden,   ///< Never.
    WithName, ///< Together with the program's name, as F2 shows and hides it.
    Shown     ///< Always.
};

struct ScreenInfo {
    QString name; ///< The program's name, which F2 shows. One screen of a name is open at a time.
    QString title;
    int helpTopic = 0;
    std::optional<Band> band = {}; ///< Each shape has its usual one.
    QString picture = {};
    // Screens differ in these texts.
    QString dialogWord = "Dialogo";
    QString userTip = "Nombre de Usuario para Dax";
    QString companyTip = "Nombre de la Empresa";
    QString banner = {}; ///< What the header band says in place of the title.
    Placement placement = Placement::Fitted;
    std::optional<Folder> folder = {}; ///< Each shape has its usual one.
};

/// What every screen has: header band, menus, picture buttons, keys, status bar, and actions that can be run
/// by name. The shapes (Transaction, GridEditor, List, Picker, Dialog) derive from it; so does, or simply
/// uses it, a screen with a body of its own. Everything is declared first; `run` then builds the window.
class Screen {
public:
    explicit Screen(ScreenInfo info);
    Screen(const Screen&) = delete;
    virtual ~Screen();

    /// The action of an identifier, added if it is new. Menu entries and buttons stand in the order added.
    Action& action(const QString& id);
    /// The usual action: an entry of "Acciones", whose caption is also its identifier.
    Action& action(const QString& caption, Hook run)
    {
        return action(caption).entry(caption).does(std::move(run));
    }
    /// Runs an action by its identifier (exact, else in any case). False when the screen has none such.
    bool dispatch(const QString& id, const QString& extraInfo = {});
    /// The extra text of the popup choice being dispatched.
    const QString& menuextrainfo() const { return m_extraInfo; }

    /// For a screen that is not one of the shapes. The screen takes the widget over.
    void setBody(QWidget* body) { m_body = body; }
    /// The panel stands at the right of the body, and is brought up to date after every step, after which its
    /// grid tells of items beyond its limit if it has reached its last row kept, by the cursor or by
    /// scrolling.
    void placeBeside(SidePanel& panel);
    /// The screen fills `menuBar` itself, and has no row of buttons.
    void useOwnMenus() { m_ownMenus = true; }
    /// The entries of "Acciones" in this order, by caption, where it differs from the order of the buttons;
    /// entries not named follow in the order declared.
    void orderMenu(QStringList captions) { m_menuOrder = std::move(captions); }
    /// The window exists but is not shown yet. A refusal here keeps it from being shown.
    void onOpen(Hook hook) { m_onOpen.push_back(std::move(hook)); }
    /// Once the window is on the screen.
    void onShown(Hook hook) { m_onShown.push_back(std::move(hook)); }
    /// After the opening and after every step, before the widgets are brought up to date.
    void afterEachStep(Hook hook) { m_afterEachStep.push_back(std::move(hook)); }
    /// At the start of every step, as part of it: a failure ends the step before its own work.
    void beforeEachStep(Hook hook) { m_beforeEachStep.push_back(std::move(hook)); }
    /// Asked before the screen closes, by whatever road.
    void mayCloseWhen(Test test) { m_mayClose = std::move(test); }
    /// What closing stores, once `mayCloseWhen` agrees and before the screen closes: false keeps the screen
    /// open. A failure is told, and the screen closes.
    void storeOnClosing(Test store) { m_storeOnClosing.push_back(std::move(store)); }
    void onClose(Hook hook) { m_onClose.push_back(std::move(hook)); }
    /// After a step that found lost, with the link to the server, what earlier steps had written and not
    /// committed: the screen shows again what is stored. The step's own message has said what was lost.
    void onTransactionLost(Hook hook) { m_onTransactionLost.push_back(std::move(hook)); }

    /// Shows the screen and, unless it is `modeless`, waits until it closes. When one of its name is open
    /// already, that one comes forward instead.
    void run();
    /// False when `mayCloseWhen` says no.
    bool close();
    /// Runs one step of the user's work as `guarded` does, then brings the widgets up to date. A step that
    /// starts while another runs is dropped. Signals of a screen's own widgets go through here.
    bool step(const Hook& work);

    bool isOpen() const { return m_window && !m_closed; }
    const ScreenInfo& info() const { return m_info; }
    void setTitle(const QString& title);
    void setStatus(const QString& text);
    QString status() const;
    /// Reads the header band's values again.
    void refreshHeader();
    /// Shows what the rules hold now, in the middle of a step, as a box is about to stand over the screen.
    void showAsItStands();
    QDialog* window() const;
    QMenuBar* menuBar() const;

    /// The open screen of a program name, or null.
    static Screen* named(const QString& name);
    /// The screen in front, or null.
    static Screen* active();
    /// Closes the open screens, newest first, up to but not including `kept`. False when one stays open.
    static bool closeAll(const Screen* kept = nullptr);

    /// Makes a screen that outlives its caller: its `run` returns at once, and it is deleted when it closes.
    template <typename T, typename... Arguments>
    static T& modeless(Arguments&&... arguments)
    {
        T* screen = new T(std::forward<Arguments>(arguments)...);
        screen->m_modeless = true;
        return *screen;
    }

protected:
    friend class ScreenWindow;

    Screen(ScreenInfo info, Band usualBand, const char* usualPicture, Folder usualFolder = Folder::Hidden);

    virtual Flow* flow() { return nullptr; }
    /// The forms and grids that make up the body, from top to bottom.
    virtual std::vector<Form*> forms() { return {}; }
    virtual QString modeText() const { return {}; }
    /// Adds "Primero", "Anterior", "Siguiente" and "Ultimo", on their Ctrl keys unless `withKeys` is false.
    void addMoves(const std::function<void(Move)>& move, bool withKeys = true);
    /// An action reached by its button, entry or key.
    void trigger(const QString& id);

private:
    void addEditActions();
    int topicAtCursor();
    static void openHelp(int topic);
    void refresh();
    void retire();

    ScreenInfo m_info;
    std::deque<Action> m_actions;
    std::vector<Hook> m_onOpen, m_onShown, m_afterEachStep, m_beforeEachStep, m_onClose, m_onTransactionLost;
    Test m_mayClose;
    std::vector<Test> m_storeOnClosing;
    QWidget* m_body = nullptr;
    SidePanel* m_side = nullptr;
    std::unique_ptr<ScreenWindow> m_window;
    QMetaObject::Connection m_windowGone;
    QString m_extraInfo;
    bool m_modeless = false;
    bool m_ownMenus = false;
    QStringList m_menuOrder;
    bool m_busy = false;
    bool m_closed = false;
};

} // namespace talmira
