/*
 * Drives the program from login to exit through a ScreenDriver and checks what it leaves on screen
 * and in the committed rows. Most tests open Udaxx with start(), log in, and then read the menus,
 * the audit trail in AUDITO or the station's row in LOGIN. Others call the start check, the
 * seeding, the password functions or the header lookup directly. What a test stores beforehand,
 * such as users, rights or a station's row, has to be there before the step that reads it.
 */
#include "database/tables/companies.h"
#include "database/tables/products.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "forms/dialog.h"
#include "platform/desktop.h"
#include "platform/station.h"
#include "runtime/session/passwords.h"
#include "runtime/session/session.h"
#include "runtime/sql/second_connection.h"
#include "security/programs.h"
#include "shell/programs.h"
#include "support/screen_fixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace talmira {

namespace {

class Session : public SeededTest {
protected:
    // Stops at the login, so a test can still change data or answer a message before it calls
    // logIn.
    ScreenDriver start()
    {
        return open([this] { Udaxx(problems); });
    }

    // Name and password are given in capitals, although the tests type them in lower case: "ana"
    // and "uva" log in as ANA with UVA.
    static void givenUser(int code, const QString& name, const QString& password)
    {
        given({USUARI.UsuaCod, USUARI.UsuaNom, USUARI.UsuaPwd}, {{code, name, hashClave(password)}});
    }

    // Starts at a value that is neither the 0 of a normal end nor the 1 of a refused start, so an
    // expectation of either shows that the program has set it.
    int problems = -1;
};

} // namespace

TEST_F(Session, ALogoutClosesWhatIsOpenAndTheNextUserGetsOnlyTheirOptions)
{
    // The rights are given as menu, option and user. User 2 gets Sistema (1/60), gets 60/10 twice
    // and has 60/20 granted and withdrawn, so Núcleos must be left, once.
    givenUser(2, "ANA", "UVA");
    pnwright(1, 60, 2);
    pnwright(60, 10, 2);
    pnwright(60, 10, 2);
    pnwright(60, 20, 2);
    pdlright(60, 20, 2);
    auto screen = start();
    logIn(screen, "admin", "secreto");
    EXPECT_EQ(screen.menuEntries({"Sistema"}),
              QStringList({"Núcleos", "Completar datos iniciales", "-", "Usuarios", "Menús",
                           "Permisos de usuarios", "Usuarios registrados en eventos", "Puestos de trabajo",
                           "Auditoría", "Examinar una tabla", "Consultas SQL"}));
    screen.press("Esc");
    screen.menu({"Sistema", "Núcleos"});
    EXPECT_EQ(screen.text("Nombre"), "CENTRAL");
    screen.press("Esc");

    // A window that belongs to no menu option is left open, and the main window is brought to the
    // front again so that the click on the logout reaches it.
    screen.run([] { Screen::modeless<Dialog>(ScreenInfo{.name = "WSuelta"}).run(); });
    screen.run([] { Screen::named("Udaxx")->window()->activateWindow(); });
    screen.click("Cerrar Sesión");
    EXPECT_FALSE(Screen::named("WSuelta"));
    EXPECT_FALSE(screen.isEnabled("Núcleo")); // the station has its company now
    logIn(screen, "ana", "uva");

    EXPECT_EQ(screen.menuEntries(), QStringList({"Sistema"}));
    EXPECT_EQ(screen.menuEntries({"Sistema"}), QStringList({"Núcleos"}));
    screen.press("F11");
    screen.expectMessage("Sólo el ADMINISTRADOR puede ver los permisos desde aquí");
    // Ana is still logged in, so her entry has no "Salida" after it. The station keeps a single
    // LOGIN row, which now names her.
    EXPECT_EQ(committed({AUDITO.UsuaCod, AUDITO.AudiTexto}),
              (Rows{{1, "Entrada en núcleo  1"}, {1, "Salida"}, {2, "Entrada en núcleo  1"}}));
    EXPECT_EQ(committed({LOGIN.LogiWkSt, LOGIN.WkstUsua, LOGIN.EmprNro}), (Rows{{"BODEGA1", 2, 1}}));
}

TEST_F(Session, ClosingTheMainWindowClosesEveryWindowAndDeletesItBeforeTheProgramEnds)
{
    // The ways a window can be open when the main one is closed; each round below starts the
    // program afresh for one of them.
    const struct {
        const char* kind;
        std::function<void(ScreenDriver&)> open;
    } kinds[] = {
        {"map console",
         [](ScreenDriver& screen) {
             screen.menu({"Bodega", "Mapa de la bodega"});
         }},
        {"list",
         [](ScreenDriver& screen) {
             screen.menu({"Viñedo", "Viticultores"});
         }},
        {"list that outlives its caller",
         [](ScreenDriver& screen) {
             screen.menu({"Laboratorio", "Muestras"});
         }},
        {"record",
         [](ScreenDriver& screen) {
             screen.menu({"Sistema", "Núcleos"});
             screen.type("Nombre", "SUR");
             screen.press("Alt+C"); // confirmed, and the record stays open
         }},
        {"order console",
         [](ScreenDriver& screen) {
             screen.menu({"Bodega", "Órdenes de trabajo"});
         }},
        {"console's rows",
         [](ScreenDriver& screen) {
             screen.menu({"Sistema", "Consultas SQL"});
             screen.type("Ingrese la sentencia SQL", "SELECT UsuaNom FROM USUARI");
             screen.press("F5");
         }},
    };
    for (const auto& each : kinds) {
        SCOPED_TRACE(each.kind);
        // The field is shared by all rounds, so the 0 of the previous one must not count for this
        // one.
        problems = -1;
        // A QPointer turns null when its widget is deleted, which lets the test see deletion
        // without touching the widget. They are declared before the driver because the program's
        // lambda refers to them until it ends.
        QPointer<QWidget> mainWindow, opened;
        bool outlived = true;
        auto screen = open([&] {
            Udaxx(problems);
            // Read as soon as Udaxx returns, before anything later could delete the windows. It
            // starts as true, so a program that never returns fails too.
            outlived = !opened.isNull() || !mainWindow.isNull();
        });
        logIn(screen, "admin", "secreto");
        mainWindow = ScreenDriver::front();
        each.open(screen);
        opened = ScreenDriver::front();
        // If the menu had opened nothing, the rest of the round would test the main window against
        // itself.
        ASSERT_NE(opened, mainWindow);
        const auto closeTheMainWindow = [&] {
            screen.run([] { Screen::named("Udaxx")->window()->close(); });
        };
        closeTheMainWindow();
        // A window that waits for the user, and so its caller, keeps the program open as it was. Closed, with
        // its changes confirmed, it lets the main window close.
        EXPECT_FALSE(opened.isNull() && screen.isOpen());
        // Does what a user would: says yes to a question, or else presses Esc, until the main
        // window is in front. The limit of six steps turns a window that will not close into a
        // failure instead of an endless loop.
        for (int step = 0; step < 6 && screen.isOpen() && ScreenDriver::front() != mainWindow; ++step) {
            if (const QString asked = screen.message(); !asked.isEmpty())
                screen.answer(asked, Answer::Yes);
            else
                screen.press("Esc");
        }
        if (screen.isOpen())
            closeTheMainWindow();
        EXPECT_FALSE(screen.isOpen());
        EXPECT_EQ(problems, 0);
        // Deleted as the main window's program ends, while the connection is open, and not as the application
        // does.
        EXPECT_FALSE(outlived);
        EXPECT_FALSE(database().hasPendingWrites());
        forgetSecondConnection();
    }
    // The name confirmed in the "record" round has survived the closing and the rounds after it.
    EXPECT_EQ(committed({EMPRESA.EmprNom}, EMPRESA.EmprNro == 1), (Rows{{"SUR"}}));
}

TEST_F(Session, ThreeWrongPasswordsEndTheProgramAndAnUnknownNameCostsNoAttempt)
{
    // The unknown name goes first: had it used up an attempt, the program would have ended at the
    // second wrong password and the third could not be typed.
    auto screen = start();
    logIn(screen, "nadie", "x");
    screen.expectMessage("Usuario Desconocido");
    for (int attempt = 0; attempt < 3; ++attempt) {
        logIn(screen, "admin", "x");
        screen.expectMessage("Contraseña Incorrecta");
    }
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({AUDITO.AudiTexto}), Rows());
}

TEST_F(Session, AStationWithoutANameEndsTheProgramBeforeTheLogin)
{
    // A name of blanks counts as no name.
    setMachineName(" ");
    auto screen = start();
    screen.expectMessage("Puesto de Trabajo no Identificado");
    EXPECT_FALSE(screen.isOpen());
}

// Help is the file beside the program, opened by its viewer or by whatever the desktop has for it.
TEST_F(Session, HelpThatCannotBeShownSaysWhy)
{
    // The working folder is an empty one, so the help file is missing at first.
    const QTemporaryDir folder;
    const QString here = QDir::currentPath();
    const QByteArray path = qgetenv("PATH");
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    qputenv("PATH", folder.path().toUtf8()); // no viewer of its own
    // Restores the process's folder and path even when an assertion leaves the test early. Being
    // declared after the temporary folder, it runs before that folder is removed.
    const auto backAtEnd = qScopeGuard([&] {
        QDir::setCurrent(here);
        qputenv("PATH", path);
    });
    // Answers false for every document, as a desktop with no program for it would.
    const DocumentInterceptor desktop{[](const QString&) { return false; }};
    auto screen = start();
    logIn(screen, "admin", "secreto");
    screen.menu({"Sistema", "Núcleos"});
    screen.press("F1");
    EXPECT_EQ(screen.status(), "El archivo de ayuda APPHLP.CHM no está instalado.");

    // An empty file is enough to move from the first message to the second, since nothing gets as
    // far as reading it.
    QFile help(folder.filePath("APPHLP.CHM"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    screen.press("F1");
    screen.expectMessage("No hay ningún programa que pueda abrir APPHLP.CHM.");
    EXPECT_EQ(screen.title(), "Núcleos");
}

TEST_F(Session, ALoginThatMustWaitForAnotherStationSaysSoOnTheDialogAndCanBeTriedAgain)
{
    // The other station holds this station's row, and on SQLite the whole file, in work not yet committed.
    atOtherStation([] {
        // The row is committed first so that it exists for both stations; the lock taken after it
        // stays until the rollback below.
        insertIfNew(LOGIN, {{LOGIN.LogiWkSt, "BODEGA1"}, {LOGIN.EmprNro, 1}});
        commit();
        findForUpdate(LOGIN, {"BODEGA1"});
    });
    auto screen = start();
    logIn(screen, "admin", "secreto");
    screen.expectMessage("Los datos están reservados por otro usuario.");
    EXPECT_EQ(screen.text("Usuario"), "ADMIN"); // still the login, on screen
    EXPECT_EQ(committed({AUDITO.AudiTexto}), Rows());

    // Frees the row. The same dialog then takes the login, and the failed try has left no entry in
    // the audit.
    atOtherStation(rollback);
    logIn(screen, "admin", "secreto");
    EXPECT_EQ(committed({AUDITO.AudiTexto}), (Rows{{"Entrada en núcleo  1"}}));
    EXPECT_EQ(committed({LOGIN.LogiWkSt, LOGIN.WkstUsua}), (Rows{{"BODEGA1", 1}}));
    EXPECT_FALSE(screen.menuEntries({"Sistema"}).isEmpty());
}

TEST_F(Session, AMobileStationChoosesItsCompanyAndNamesakesKeepTheirPasswords)
{
    // With WkstMovil at "S" the company can be chosen at the login, unlike at the station of the
    // first test, where the field is disabled after a login.
    given({EMPRESA.EmprNro, EMPRESA.EmprNom, EMPRESA.EmpCodPais}, {{7, "ANDINA", "AR"}});
    given({LOGIN.LogiWkSt, LOGIN.WkstMovil}, {{"BODEGA1", "S"}});
    // Three users now share the name ADMIN, counting the seeded one, so the password decides which
    // of them enters: "otra" must give user 2.
    givenUser(2, "ADMIN", "OTRA");
    givenUser(3, "ADMIN", "TERCERA");
    auto screen = start();
    EXPECT_EQ(screen.text("Núcleo"), "CENTRAL");
    screen.type("Contraseña", "otra");
    screen.choose("Núcleo", "ANDINA");
    screen.press("Return");

    EXPECT_EQ((Key{currentUser(), currentCompany(), getLocals("camiones"), getLocals("factorsoda"),
                   getLocals("chequearcap")}),
              (Key{2, 7, "C", 1, "S"}));
}

TEST_F(Session, AMenuThatContainsItselfEndsThere)
{
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptNom, OPCION.MenuOptPrg},
          {{60, 90, "Otra vez", "Z1"}, {1, 90, "Suelto", "rm -rf"}});
    // Both options are granted, so "Otra vez" cannot be absent for want of a right.
    pnwright(60, 90, 1);
    pnwright(1, 90, 1);
    auto screen = start();
    logIn(screen, "admin", "secreto");
    EXPECT_FALSE(screen.menuEntries({"Sistema"}).contains("Otra vez"));
    // An option whose program is unknown still shows in the menu, and choosing it gives a message.
    screen.menu({"Suelto"});
    screen.expectMessage("El programa rm -rf no está instalado.");
}

TEST_F(Session, ANewerReorganisationOrACancelledCheckStopsTheStart)
{
    {
        // An Esc noted before the check makes pvur ask whether to cancel, and a yes comes back as
        // 1. The braces end this driver before the next one opens.
        auto screen = open([this] {
            noteEscape();
            pvur(problems);
        });
        screen.answer("Cancela el programa (S/N)?", Answer::Yes);
        EXPECT_EQ(problems, 1);
    }
    // The empty condition marks every row of REORGDB. The refusal comes after the login, not
    // before it.
    update(REORGDB, {{REORGDB.reorgDone, 1}}, {});
    auto screen = start();
    logIn(screen, "admin", "secreto");
    screen.expectMessage(
        "Este ejecutable está desactualizado con respecto a la Reorganización de Fecha 25/11/2021");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(problems, 1);
}

TEST_F(Session, APasswordHashedAtTheEarlierCostStillLogsIn)
{
    // "SECRETO", hashed as the first releases did, with 19 MiB and 2 passes.
    update(USUARI,
           {{USUARI.UsuaPwd, "$argon2id$v=19$m=19456,t=2,p=1$XhsyFZz4gyT70IyU6Nj6bA$7Em2btDyh4Ym+"
                             "sGUjZS4rC1U19++OwtPSIIIGci4JuY"}},
           USUARI.UsuaCod == administrator);
    // The stored text carries its own memory, passes and lanes, so it can be checked although new
    // hashes are made with other figures.
    auto screen = start();
    logIn(screen, "admin", "secreto");
    EXPECT_TRUE(screen.isOpen());
    EXPECT_EQ(currentUser(), administrator);
}

TEST_F(Session, ASecondSeedChangesNoRowAndGrantsNothingAgain)
{
    // Three traces that a second seeding could wipe out: a changed description, a withdrawn right
    // and, with the clock 400 days on, the date in PREFEREN, which would move if it were written
    // again.
    update(MEDIDA, {{MEDIDA.MediDes, "Litros de vino"}}, MEDIDA.Cod_medida == 1);
    pdlright(60, 10, 1);
    setClock(now().addDays(400));
    auto screen = open([] { adefaults(); });
    for (const QString table : {"Tipos de Vino", "Variedades de Uva", "Campos Definidos"})
        screen.expectMessage("No se encontró Tabla de " + table);

    EXPECT_EQ(committed({MEDIDA.MediDes}, MEDIDA.Cod_medida == 1), (Rows{{"Litros de vino"}}));
    EXPECT_EQ(committed({PREFEREN.PrfFchCam}), (Rows{{QDate(2024, 4, 30)}, {QDate()}}));
    EXPECT_FALSE(find(RIGHTS, {60, 10, 1}));
    // Still two rows, so the second run has added none.
    EXPECT_EQ(committed({REORGDB.reorgDone}).size(), 2u);
}

TEST(Passwords, AreSaltedAndTheOlderFormNeedsItsSettings)
{
    // Two hashes of one password differ by their salt, so a password can be checked with
    // verificaClave but not by comparing hashes.
    const QString hash = hashClave("AÑO");
    EXPECT_NE(hash, hashClave("AÑO"));
    EXPECT_TRUE(hash.startsWith("$argon2id$v=19$m=7168,t=5,p=1$")) << hash; // a login needs 7 MiB at most
    // Trailing blanks are ignored, but Ñ and N stay distinct, and an empty password does not match
    // an empty hash.
    EXPECT_TRUE(verificaClave("AÑO ", hash));
    EXPECT_FALSE(verificaClave("ANO", hash) || verificaClave("", "")
                 || verificaClave("AZ", "CX\"\"\"\"\"\"\"\""));

    // The pair refused above is accepted once these are set: the settings alone decide whether the
    // older form counts.
    qputenv("TALMIRA_LEGACY_PASSWORD_THRESHOLD", "80");
    qputenv("TALMIRA_LEGACY_PASSWORD_AMOUNT", "2");
    EXPECT_TRUE(verificaClave("AZ", "CX\"\"\"\"\"\"\"\""));
    qunsetenv("TALMIRA_LEGACY_PASSWORD_THRESHOLD");
}

TEST_F(Session, TheHeaderNamesTheUserAndTheCompanyAndKeepsWhatWasPassedForOneThatIsGone)
{
    // Passes one text as both names, so a name that comes back unchanged shows that its row was
    // not found.
    const auto header = [](const QString& passed) {
        int user = 0;
        int company = 0;
        QString userName = passed;
        QString station;
        QString companyName = passed;
        puspusu(user, userName, station, companyName, company);
        return QStringList{userName, companyName};
    };
    EXPECT_EQ(header({}), QStringList({"ADMIN", "CENTRAL"}));

    // A row with an empty name is still found, and its "" replaces what was passed; "ANTES" stays
    // when the row itself is gone.
    update(EMPRESA, {{EMPRESA.EmprNom, ""}}, EMPRESA.EmprNro == 1);
    EXPECT_EQ(header("ANTES"), QStringList({"ADMIN", ""}));
    removeWhere(EMPRESA, EMPRESA.EmprNro == 1);
    EXPECT_EQ(header("ANTES"), QStringList({"ADMIN", "ANTES"}));
    insert(EMPRESA, {{EMPRESA.EmprNro, 1}, {EMPRESA.EmprNom, "OTRA"}});
    // Now the user is missing and the company is back, which shows that the two names are looked
    // up independently.
    removeWhere(USUARI, USUARI.UsuaCod == currentUser());
    EXPECT_EQ(header("ANTES"), QStringList({"ANTES", "OTRA"}));
}

} // namespace talmira
