#include "forms/icons.h"
#include "forms/messages.h"
#include "forms/screen.h"
#include "runtime/session/session.h"
#include "security/programs.h"
#include "shell/login/station_key.h"
#include "shell/programs.h"
#include "ui/menu_bar.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace talmira {

namespace {

constexpr int loginAttempts = 3;

/// False when the user left, or gave a wrong password each time.
bool logIn()
{
    int user = 0;
    int company = 0;
    auto result = LoginResult::WrongPassword;
    for (int attempt = 0; attempt < loginAttempts && result == LoginResult::WrongPassword; ++attempt)
        wloginx(user, company, result);
    return result == LoginResult::Accepted;
}

class MainWindow : public Screen {
public:
    MainWindow(int& error, QEventLoop& loop)
        : Screen({.name = "Udaxx",
                  .title = "Orvenda Talmira",
                  .helpTopic = 262823,
                  .band = Band::Station,
                  .picture = "copa6.bmp",
                  .userTip = "Nombre de Usuario",
                  .companyTip = "Nombre de Empresa",
                  .banner = banner,
                  .placement = Placement::WholeScreen})
    {
        useOwnMenus();
        setBody(makeDesk());
        action(Actions::escape).key({});
        action(Actions::programName).key({});
        action(Actions::refresh).key("F5").does([this] { loadMenus(); });
        action("permisos").key("F11").does([] {
            refuseIf(currentUser() != administrator,
                     "Sólo el ADMINISTRADOR puede ver los permisos desde aquí");
            int everyone = 0;
            wpermisos(everyone);
        });

        onShown([this, &error] {
            error = 1; // unless the check gets to its end
            guarded([&] {
                setStatus("Cargando Menús de Usuario....");
                loadMenus();
                pvur(error);
            });
            if (error > 0)
                close();
        });
        mayCloseWhen([this] { return closeAll(this); });
        onClose([&loop] { loop.quit(); });
    }

private:
    QWidget* makeDesk()
    {
        auto* picture = new QLabel;
        picture->setPixmap(icon("orva.ico").pixmap(160));
        auto* name = new QLabel("Orvenda Talmira");
        name->setObjectName("productName");
        auto* folder = new QLabel(QDir::toNativeSeparators(QDir::currentPath()).toUpper().left(30));
        folder->setObjectName("folder");
        folder->setTextFormat(Qt::PlainText);
        folder->setToolTip("Directorio de la Aplicación");
        auto* logout = new QPushButton("Cerrar Sesión");
        logout->setObjectName("link");
        logout->setCursor(Qt::PointingHandCursor);
        logout->setFocusPolicy(Qt::TabFocus);
        logout->setAutoDefault(false);
        QObject::connect(logout, &QPushButton::clicked, [this] { step([this] { logOut(); }); });

        auto* desk = new QWidget;
        desk->setFocusPolicy(Qt::StrongFocus); // or a stray space bar would log the user out
        auto* grid = new QGridLayout(desk);
        grid->setContentsMargins(16, 16, 16, 10);
        grid->addWidget(picture, 0, 0, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(name, 1, 0, 1, 2, Qt::AlignHCenter | Qt::AlignTop);
        grid->addWidget(folder, 2, 0);
        grid->addWidget(logout, 2, 1, Qt::AlignRight);
        grid->setRowStretch(0, 5);
        grid->setRowStretch(1, 4);
        onShown([desk] { desk->setFocus(); });
        return desk;
    }

    void logOut()
    {
        // Modeless windows would otherwise go on with this user's rights and company.
        if (!closeAll(this))
            return;
        plogout();
        setLocals("usuario", 0);
        setLocals("nucleo", 0);
        loadMenus();
        refreshHeader();

        bool accepted = false;
        guarded([&] { accepted = logIn(); });
        if (accepted) {
            refreshHeader();
            loadMenus();
        } else
            close();
    }

    void loadMenus()
    {
        const auto held = std::make_shared<UserMenus>();
        pcargamenus(currentUser(), *held);
        setLocals("menus_del_sistema", held);
        setLocals("menus_del_sistema_tope", held->size());

        MenuItems items;
        pgetmenu(1, items);
        setStatus("Desplegando Menú");
        fillMenuBar(*menuBar(), items, [this](const MenuItem& item) {
            step([&] {
                runProgram(item.action);
                if (isOpen()) { // a program may have changed the company's name, or the menus
                    refreshHeader();
                    loadMenus();
                }
            });
        });
        setStatus({});
    }
};

/// The station's name and the login, which come before the main window is shown.
bool startSession()
{
    if (isBlank(machineName())) {
        warn("Puesto de Trabajo no Identificado");
        return false;
    }
    bool accepted = false;
    guarded([&] { accepted = logIn(); });
    return accepted;
}

} // namespace

void Udaxx(int& error)
{
    error = 0;
    // The window stays hidden until the login has succeeded, so it is built only then: until that moment the
    // login dialog is all that there is to build and paint. Started again, the open window comes forward.
    if (!Screen::named("Udaxx") && !startSession())
        return;
    QEventLoop loop;
    Screen::modeless<MainWindow>(error, loop).run();
    if (Screen::named("Udaxx"))
        loop.exec();
    // The main window closed every other window before itself, newest first, the map console among them.
    // What a closed window leaves to be deleted goes now, while the connection that it may still use is open:
    // deleted by the application at its end, it would meet a world half taken down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace talmira
