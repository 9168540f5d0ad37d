#pragma once

#include "support/database_fixture.h"
#include "support/screen_driver.h"

namespace talmira {

/// A test of screens over an empty database, with user 1 logged in to company 1 at the station "BODEGA1".
class ScreenTest : public DatabaseTest {
public:
    ScreenTest();
    ~ScreenTest() override;

protected:
    static ScreenDriver open(const std::function<void()>& program) { return ScreenDriver(program); }
    /// Saves the window in front as screens/<name>.png in the build folder.
    static void savePicture(const ScreenDriver& screen, const QString& name);
};

/// Types a user's name and password into the login with which `Udaxx` opens, as a test of the menus does
/// before it reaches an option: `logIn(screen, "admin", "secreto"); screen.menu({"Sistema", "Usuarios"});`.
void logIn(ScreenDriver& screen, const QString& user, const QString& password);

/// The same over a new database as the seed leaves it, with the session of a real login.
class SeededTest : public ScreenTest {
public:
    SeededTest();
};

/// And with the sample winery in it.
class SampleWineryTest : public SeededTest {
public:
    SampleWineryTest();
};

} // namespace talmira
