#include "support/screen_fixture.h"

#include "forms/host.h"
#include "platform/station.h"
#include "runtime/session/session.h"

#include <QApplication>
#include <QDir>

namespace talmira {

ScreenTest::ScreenTest()
{
    resetSession();
    setLocals("usuario", 1);
    setLocals("nucleo", 1);
    setMachineName("BODEGA1");
    host() = {.header = [] { return HeaderValues{"CENTRAL", "ADMIN", "BODEGA1"}; }};
    // Nobody is there to press Esc, so a wait for a lock is given up at once.
    Connection::setLockWait([] { return false; });
}

ScreenTest::~ScreenTest()
{
    resetSession();
}

void ScreenTest::savePicture(const ScreenDriver& screen, const QString& name)
{
    const QDir folder(QApplication::applicationDirPath() + "/screens");
    folder.mkpath(".");
    EXPECT_TRUE(screen.window().grab().save(folder.filePath(name.toLower() + ".png")));
}

} // namespace talmira
