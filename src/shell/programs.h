#pragma once

// Start-up, the session, the main window, the launchers and the seed.

#include "forms/program.h"
#include "runtime/session/session.h"

#include <optional>

namespace talmira {

/// The whole program, from its command line to its exit status.
int runTalmira(int argc, char** argv);
/// Logs a user in and runs the main window until it closes. `error` counts the reorganisation check's
/// problems.
void Udaxx(int& error);
/// Gives the screens their header values, help and grid menu, the menus the shell's programs, and each area
/// its links to the areas above it.
void connectScreens();
/// Hands each area what it opens in the areas above it (`companyLinks()` and the like).
void linkAreas();
/// Checks that the database's reorganisations fit this program; shows and counts what does not.
void pvur(int& problems);

// The session.

enum class LoginResult { WrongPassword = -1, Left = 0, Accepted = 1 };
/// The login dialog; an accepted user is recorded at this station (plogin) before it closes.
void wloginx(int& user, int& company, LoginResult& result);
/// Asks for a known user's password again: 1 or 0, or unchanged when the prompt is left.
void wpidepwd(int user, int& result);
/// Records a login at this station, audits it, prepares the session and commits.
void plogin(int user, int company);
/// Records and audits the logout, and commits.
void plogout();
/// Fills the session store and the login globals.
void pambusuario(int user, int company);
/// Who works where. A name whose row is missing stays as it was.
void puspusu(int& user, QString& userName, QString& station, QString& companyName, int& company);
void pgetusua(int& user);
/// The company of the latest login at this station.
void pgetenro(int& company);

/// The programs that menu options may name besides the areas': the launchers, and "pdefaults".
Programs shellPrograms();
/// Runs what a menu option names: a program that an area or the shell offers, in any case.
void runProgram(const QString& name);
/// Whether a menu option may name it: a program that an area or the shell offers, in any case.
bool isProgram(const QString& name);

// The seed.

struct Credentials {
    QString name;
    QString password;
};
/// Stores the rows that a new database needs, leaving alone those that exist, and commits. Without
/// credentials user 1 takes them from the settings; it throws when that user is missing and they are too.
void seedRows(const std::optional<Credentials>& administrator = {});
/// `seedRows` and the imports from the current folder.
void adefaults(const std::optional<Credentials>& administrator = {});
/// Asks for the administrator of a new database, or of the sample winery's; nothing when the user leaves.
std::optional<Credentials> askForAdministrator(bool forSample = false);

} // namespace talmira
