/*
 * Opens a settings screen held to the cork row of key 0 and checks it by reading the table back.
 * The fixture's edit method builds the screen, with moves that may copy other rows' values, while
 * the inherited cork helpers put rows in, read them and act as another station. Each test drives
 * the keys first and then compares mode, focus and stored rows.
 */
#include "forms/corks.h"
#include "forms/settings_screen.h"

namespace talmira {

namespace {

class SettingsScreens : public CorksTest {
protected:
    static ScreenDriver edit(bool movesCopyValues = false)
    {
        return open([=] {
            SettingsScreen screen({.name = "TCorchoUsual", .title = "Corcho usual"}, CORCHOS,
                                  "No se puede eliminar el corcho usual.");
            // Decides what the conflict test sees: typed entries stay on the screen after a
            // refused save.
            screen.onConflict(AfterConflict::keepTypedReadAgain());
            screen.field("Nombre", CORCHOS.CorcNom).byDefault("NATURAL");
            screen.field("Diámetro", CORCHOS.CorcDiam);
            if (movesCopyValues)
                screen.movesCopyingValues();
            screen.run();
        });
    }
};

} // namespace

TEST_F(SettingsScreens, TheRowIsMadeWithItsDefaultsThenKeptAndNeverDeleted)
{
    auto screen = edit();
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Nombre"), screen.focus()}),
              QStringList({"Insertar", "NATURAL", "Nombre"}));
    // The first Tab accepts the default name, and the one after 24 leaves the last field, which
    // saves the row.
    screen.keys("\t24\t");
    EXPECT_EQ(committed({CORCHOS.CorcNom, CORCHOS.CorcDiam}, CORCHOS.CorcNro == 0),
              (Rows{{"NATURAL", 24_d}}));
    EXPECT_EQ(QStringList({screen.mode(), screen.focus()}), QStringList({"Modificar", "Nombre"}));

    screen.click(Actions::erase);
    screen.expectMessage("No se puede eliminar el corcho usual.");
    screen.press("Ctrl+End");
    EXPECT_EQ(screen.focus(), "Nombre");
    screen.keys("sintético\t\t");
    EXPECT_EQ(committed({CORCHOS.CorcNom}, CORCHOS.CorcNro == 0), (Rows{{"sintético"}}));
}

TEST_F(SettingsScreens, AnotherStationsChangeStopsTheSaveKeepsTheEntriesAndHoldsNoLock)
{
    given({CORCHOS.CorcNro, CORCHOS.CorcNom}, {{0, "NATURAL"}});
    auto screen = edit();
    screen.type("Nombre", "MÍO");
    // Changes the row after the screen has read it and before Alt+C, which is what makes the save
    // conflict.
    renameAtOtherStation(0, "SUYO");
    screen.press("Alt+C");
    screen.expectMessage("PRUEBA_CORCHOS fue modificada.");
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.focus()}), QStringList({"MÍO", "Diámetro"}));
    // The other station can lock key 0 only if the refused save has let go of it.
    atOtherStation([] { EXPECT_EQ(tryLock(CORCHOS, {0}).outcome, Outcome::Done); });
}

TEST_F(SettingsScreens, MovesMayBringInTheValuesOfOtherRowsAfterAskingAboutWhatWasTyped)
{
    given({CORCHOS.CorcNro, CORCHOS.CorcNom}, {{0, "USUAL"}});
    auto screen = edit(true);
    screen.press("Ctrl+PgDown");
    // The name comes from row 1, but the mode stays Modificar because the record edited is still
    // that of key 0.
    EXPECT_EQ(QStringList({screen.text("Nombre"), screen.mode()}), QStringList({"NATURAL", "Modificar"}));

    screen.type("Nombre", "MÍO");
    screen.press("Ctrl+End");
    screen.answer("Descarta modificaciones (S/N)", Answer::No); // the record is not read again
    screen.answer("Descarta modificaciones (S/N)", Answer::No); // nor is the move made
    EXPECT_EQ(screen.text("Nombre"), "MÍO");
    screen.menu({"Ver", "Elegir"});
    screen.answer("Descarta modificaciones (S/N)", Answer::Yes);
    // Yes discards MÍO and reads key 0 again, still USUAL because nothing has been saved so far.
    EXPECT_EQ(screen.text("Nombre"), "USUAL");

    // What a move brought is written into the row of the fixed key.
    screen.press("Ctrl+End");
    screen.press("Alt+C");
    // Ctrl+End brought the name of row 7; the save puts it under key 0 and leaves row 7 as it was.
    EXPECT_EQ(corks(), (Rows{{0, "AGLOMERADO"}, {1, "NATURAL"}, {3, "ÑANDÚ"}, {7, "AGLOMERADO"}}));
}

} // namespace talmira
