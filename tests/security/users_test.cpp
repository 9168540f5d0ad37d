/*
 * Exercises the user list: adding, editing, passwords, rights, and what a user other than the
 * administrator may do. The fixture stores two users beside the seeded administrator, and the
 * tests act through the screen and compare messages, columns and stored rows. Who is logged on is
 * a session value that the programs read, so a test that plays another user sets it before opening
 * the list. The last test goes on to a real login with a user created on the screen.
 */
#include "database/tables/security.h"
#include "runtime/session/passwords.h"
#include "runtime/session/session.h"
#include "security/programs.h"
#include "shell/programs.h"
#include "support/screen_fixture.h"

namespace talmira {

namespace {

class UserList : public SeededTest {
protected:
    UserList()
    {
        // The passwords are hashed from capitals, as the programs do with typed ones: "tinto" on
        // the screen is checked below as "TINTO".
        given({USUARI.UsuaCod, USUARI.UsuaNom, USUARI.UsuaPwd},
              {{2, "ANA", hashClave("UVA")}, {3, "BETO", hashClave("VINO")}});
        given({LOGIN.LogiWkSt, LOGIN.WkStDesc, LOGIN.WkstUsua}, {{"BODEGA2", "Oficina de bodega", 2}});
    }

    static ScreenDriver list() { return open(wusuarios); }
    // Replaces the logged-on user in the session without passing through the login window, so it
    // must run before the program under test checks it.
    static void logOnAs(int user) { setLocals("usuario", user); }
    // The user must exist, because the result of find is unwrapped without a test.
    static QString storedPassword(int user) { return find(USUARI, {user}).value()[USUARI.UsuaPwd]; }
};

} // namespace

TEST_F(UserList, TheAdministratorAddsAUserSetsItsPasswordAndEditsItsDataAndOnlyHashesAreStored)
{
    auto screen = list();
    EXPECT_EQ(screen.column("Nombre"), QStringList({"ADMIN", "ANA", "BETO"}));
    EXPECT_EQ(screen.column("Puesto"), QStringList({"", "Oficina de bodega", ""}));

    screen.press("F6");
    // Codes 1, 2 and 3 are taken, so the form proposes 4.
    EXPECT_EQ(screen.text("Código"), "4");
    screen.enter("Código", "4");
    // Typed in small letters it still collides with ANA: names are compared, and stored, in
    // capitals.
    screen.enter("Nombre", "ana");
    screen.expectMessage("Ya existe un usuario con ese nombre");
    screen.enter("Nombre", "carla");
    screen.keys("tinto\n");
    EXPECT_EQ(screen.title(), "Trabajar con Usuarios");
    EXPECT_EQ(screen.column("Nombre"), QStringList({"ADMIN", "ANA", "BETO", "CARLA"}));
    EXPECT_TRUE(verificaClave("TINTO", storedPassword(4)));

    // The new user has the highest code and so the last row, where the letter "w" opens the change
    // of password.
    screen.press("Ctrl+End");
    screen.keys("w\n");
    screen.keys("rosado\n");
    // Kept for the comparison at the end: editing the user's data must leave the password's hash
    // as it was.
    const QString hash = storedPassword(4);
    EXPECT_TRUE(verificaClave("ROSADO", hash));
    EXPECT_FALSE(hash.contains("ROSADO"));

    screen.press("Ctrl+End");
    screen.click("Modificar");
    EXPECT_EQ(screen.title(), "Datos del Usuario");
    screen.enter("Nombre", "ana");
    screen.expectMessage("Ya existe un usuario con ese nombre");
    // The user's own name is not a duplicate of itself, so going back to it is accepted.
    screen.enter("Nombre", "carla");
    screen.type("Correo", "carla@bodega.uy");
    screen.press("Alt+C");
    EXPECT_EQ(screen.title(), "Trabajar con Usuarios");
    EXPECT_EQ(committed({USUARI.UsuaCod, USUARI.UsuaMail, USUARI.UsuaPwd}, USUARI.UsuaCod == 4),
              (Rows{{4, "carla@bodega.uy", hash}}));
}

// Another station may add a user while this one is typed: the code and the name taken meanwhile are told in
// the program's words as the user confirms, and what was typed stays for the next confirm, which stores it.
TEST_F(UserList, ACodeOrNameTakenElsewhereMeanwhileIsToldAndTheTypingStays)
{
    // Ends the transaction left by the fixture's rows before another station inserts into the same
    // table.
    commit();
    auto screen = open([] { wnewusua(0); });
    screen.enter("Código", "4");
    screen.enter("Nombre", "carla");
    screen.type("Contraseña", "tinto");
    // The name and the code are taken by two different users, so that each gives its own refusal:
    // CARLA under code 6 clashes with the name, DIEGO under code 4 with the code. The name is told
    // first.
    atOtherStation([] {
        insert(USUARI, {{USUARI.UsuaCod, 6}, {USUARI.UsuaNom, "CARLA"}, {USUARI.UsuaPwd, hashClave("X")}});
        insert(USUARI, {{USUARI.UsuaCod, 4}, {USUARI.UsuaNom, "DIEGO"}, {USUARI.UsuaPwd, hashClave("X")}});
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("Ya existe un usuario con ese nombre");
    EXPECT_EQ(screen.text("Código"), "4");

    // A new name clears the first clash, but code 4 is still DIEGO's, so the next confirm is
    // refused for the code.
    screen.type("Nombre", "carola");
    screen.press("Alt+C");
    screen.expectMessage("Ya existe un usuario con ese código");
    EXPECT_EQ(QStringList({screen.title(), screen.text("Nombre")}), QStringList({"Nuevo Usuario", "CAROLA"}));

    screen.type("Código", "5");
    screen.press("Alt+C");
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(committed({USUARI.UsuaNom}, USUARI.UsuaCod == 5), (Rows{{"CAROLA"}}));
    EXPECT_TRUE(verificaClave("TINTO", storedPassword(5)));
}

// Logging in takes the name and the password, so a user stored without one could log in with an empty one.
TEST_F(UserList, NoUserIsAddedWithoutANameOrLeftWithoutAPassword)
{
    auto screen = list();
    screen.press("F6");
    screen.enter("Código", "4");
    screen.enter("Nombre", "");
    screen.expectMessage("Debe indicar el nombre del usuario");
    screen.enter("Nombre", "carla");
    // Enter on the empty password is refused before anything is inserted, and the cursor stays
    // there, so the next keys are the password itself.
    screen.keys("\n");
    screen.expectMessage("Indique una contraseña.");
    EXPECT_FALSE(find(USUARI, {4}).has_value());
    screen.keys("tinto\n");
    EXPECT_TRUE(verificaClave("TINTO", storedPassword(4)));

    screen.press("Ctrl+End");
    screen.keys("w\n");
    // The change of password has the same rule: the empty one is refused and the window waits for
    // another.
    screen.keys("\n");
    screen.expectMessage("Indique una contraseña.");
    screen.keys("rosado\n");
    EXPECT_TRUE(verificaClave("ROSADO", storedPassword(4)));
}

TEST_F(UserList, AnotherUserReachesOnlyHisOwnRowAndTheFirstRefusedLetterEndsTheRun)
{
    // User 2 is ANA, whose row is the second of the list, after the administrator's.
    logOnAs(2);
    auto screen = list();
    screen.press("F6");
    screen.expectMessage("No está autorizado a agregar usuarios");

    screen.click("Modificar"); // on the row of user 1
    screen.expectMessage("Solo el supervisor y el propio usuario pueden modificar los datos del mismo");
    screen.click("Ver auditoría del usuario");
    screen.expectMessage("No está autorizado a ver la auditoría de otros usuarios");
    screen.click("Cambiar contraseña del usuario");
    screen.expectMessage("Solo el supervisor y el propio usuario pueden modificar la contraseña");
    screen.click("Quitar todos los permisos del usuario");
    screen.expectMessage("No está autorizado a eliminar usuarios");

    // His own row is done, the next is refused, and the last is not tried: it would say so again.
    given({USUARI.UsuaCod, USUARI.UsuaNom}, {{4, "CARLA"}});
    // Reads the list again, so that CARLA, inserted behind its back, appears as the fourth row.
    screen.press("F5");
    // Down comes before the letter, so row 1 is skipped and ANA, BETO and CARLA get a "w" each.
    for (int row = 1; row <= 3; ++row) {
        screen.press("Down");
        screen.keys("w");
    }
    screen.keys("\n");
    screen.keys("mosto\n"); // his own password
    screen.expectMessage("Solo el supervisor y el propio usuario pueden modificar la contraseña");
    EXPECT_TRUE(verificaClave("MOSTO", storedPassword(2)));
    EXPECT_TRUE(verificaClave("VINO", storedPassword(3)));
    // The letters are cleared in every row, including CARLA's, which was not tried.
    EXPECT_EQ(screen.column("Op"), QStringList({"", "", "", ""}));
}

// On an empty list each button acts on the user of code 0 and gives its own answer.
TEST_F(UserList, OnAnEmptyListEachButtonActsOnUserZeroAsItsRulesSay)
{
    // The administrator runs through the same buttons, because some answers depend on who asks and
    // others on user 0 alone.
    for (const int user : {2, administrator}) {
        logOnAs(user);
        auto screen = list();
        screen.enter("Nombre ::", "zzz");
        ASSERT_TRUE(screen.column("Nombre").isEmpty());
        for (const char* nothing : {"Modificar", "Copiar permisos al usuario seleccionado"}) {
            screen.click(nothing);
            EXPECT_EQ(screen.message(), "") << nothing;
            EXPECT_EQ(screen.title(), "Trabajar con Usuarios") << nothing;
        }
        // Here the administrator is refused as well, with the same words as user 2.
        screen.click("Quitar todos los permisos del usuario");
        screen.expectMessage("No está autorizado a eliminar usuarios");
        if (user != administrator) {
            screen.click("Ver auditoría del usuario");
            screen.expectMessage("No está autorizado a ver la auditoría de otros usuarios");
            screen.click("Cambiar contraseña del usuario");
            screen.expectMessage("Solo el supervisor y el propio usuario pueden modificar la contraseña");
        } else {
            screen.click("Ver auditoría del usuario");
            EXPECT_EQ(screen.title(), "Auditoría del Usuario");
            screen.press("Esc");
        }
        screen.click("Modificar permisos del usuario");
        EXPECT_EQ(screen.title(), "Permisos y preferencias de usuarios");
        screen.press("Esc");
        EXPECT_EQ(screen.title(), "Trabajar con Usuarios");
    }
}

TEST_F(UserList, RightsAreCopiedAndRemovedButTheUserAndTheAdministratorsRightsStay)
{
    // The third argument is the user: ANA gets option 10 of menu 60 and BETO option 20. With
    // different rights to start from, the copy shows whether it adds or replaces.
    pnwright(60, 10, 2);
    pnwright(60, 20, 3);
    auto screen = list();
    screen.press("Ctrl+End"); // BETO
    screen.click("Copiar permisos al usuario seleccionado");
    EXPECT_EQ(screen.title(), "Seleccionar Usuario");
    screen.press("Down");
    screen.keys("\n"); // ANA
    // BETO keeps his own option 20 beside the copied 10, so copying adds to the rights already
    // there.
    EXPECT_EQ(committed({RIGHTS.MenuCod, RIGHTS.MenuOpt}, RIGHTS.UsuaCod == 3), (Rows{{60, 10}, {60, 20}}));

    screen.click("Quitar todos los permisos del usuario");
    screen.answer("Está seguro que desea quitar todos los derechos al usuario BETO", Answer::Yes);
    EXPECT_EQ(committed({RIGHTS.MenuCod}, RIGHTS.UsuaCod == 3), Rows{});
    EXPECT_EQ(screen.column("Nombre"), QStringList({"ADMIN", "ANA", "BETO"}));

    // The first row is the administrator's, whose rights are refused even to himself, without the
    // question asked for BETO.
    screen.press("Ctrl+Home");
    screen.keys("e\n");
    screen.expectMessage("No está autorizado a quitar permisos a usuarios");
    EXPECT_TRUE(from(RIGHTS).where(RIGHTS.UsuaCod == administrator).exists());
}

TEST_F(UserList, AUserAddedHereLogsInWithHisPasswordAndSeesOnlyWhatHeWasGranted)
{
    {
        auto screen = list();
        screen.press("F6");
        // The code need not be the proposed one: 7 is free and is accepted.
        screen.enter("Código", "7");
        screen.enter("Nombre", "dora");
        screen.keys("cepa\n");
        screen.press("Esc");
    }
    // The two rights form a path: option 60 of menu 1 shows "Sistema", and option 10 of menu 60
    // shows "Núcleos" inside it. With no others granted, these are the whole menu.
    pnwright(1, 60, 7);
    pnwright(60, 10, 7);
    int problems = -1;
    auto screen = open([&] { Udaxx(problems); });
    logIn(screen, "dora", "cepa");
    EXPECT_EQ(screen.menuEntries(), QStringList({"Sistema"}));
    EXPECT_EQ(screen.menuEntries({"Sistema"}), QStringList({"Núcleos"}));
}

} // namespace talmira
