/*
 * Builds the state for screen tests in layers, each base constructor running before the derived
 * one: session, station and screens first, then the seeded rows with a login, then the sample
 * winery, after which the login is made again.
 */
#include "support/screen_fixture.h"

#include "platform/station.h"
#include "runtime/session/session.h"
#include "sample_winery/programs.h"
#include "shell/programs.h"

#include <QApplication>
#include <QDir>

namespace talmira {

ScreenTest::ScreenTest()
{
    resetSession();
    setLocals("usuario", 1);
    setLocals("nucleo", 1);
    setMachineName("BODEGA1");
    setNetworkUserName("admin");
    connectScreens();
    // Nobody is there to press Esc, so a wait for a lock is given up at once.
    Connection::setLockWait([] { return false; });
}

ScreenTest::~ScreenTest()
{
    resetSession();
}

SeededTest::SeededTest()
{
    seedRows(Credentials{"ADMIN", "SECRETO"});
    pambusuario(administrator, 1);
}

SampleWineryTest::SampleWineryTest()
{
    fillSampleWinery();
    pambusuario(administrator, 1);
}

void logIn(ScreenDriver& screen, const QString& user, const QString& password)
{
    // enter() ends with Tab, so the password goes to whatever has the focus next, and the newline
    // is sent as Enter.
    screen.enter("Usuario", user);
    screen.keys(password + '\n');
}

void ScreenTest::savePicture(const ScreenDriver& screen, const QString& name)
{
    const QDir folder(QApplication::applicationDirPath() + "/screens");
    folder.mkpath(".");
    EXPECT_TRUE(screen.window().grab().save(folder.filePath(name.toLower() + ".png")));
}

} // namespace talmira
