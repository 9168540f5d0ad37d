/*
 * Measures how long the program takes to show its login, and how much memory it has used at its
 * peak once signed in, against a bare dialog started the same way. A library preloaded into the
 * child process reports the titles of painted windows on its output, and the launch counts as done
 * when the awaited title appears. A second floor adds to the bare dialog the costs that the
 * program cannot avoid.
 */
#include "bench/measure.h"
#include "support/screen_fixture.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

namespace talmira {

namespace {

/// A program of the build folder, run on the test's database until it has painted a window.
class Launched {
public:
    Launched(const QString& program, const QString& windowTitle, const QString& keys = {},
             const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", WINDOW_PROBE);
        environment.insert("WINDOW_PROBE_KEYS", keys);
        environment.insert("TALMIRA_ENGINE", "sqlite");
        environment.insert("TALMIRA_SQLITE_FILE", DatabaseTest::settings().sqliteFile);
        m_process.setProcessEnvironment(environment);
        milliseconds = millisecondsOf([&] {
            m_process.start(QApplication::applicationDirPath() + '/' + program, arguments);
            QString painted;
            // Output may arrive in pieces, so it is gathered and searched again after each read. A
            // title has to fill a whole line: "Bare" is not found in "Bare dialog".
            while (!painted.split(u'\n').contains(windowTitle)) {
                // False when the process has ended or has written nothing for 30 seconds, the
                // default wait. The exception leaves the constructor, so ~Launched does not run,
                // but QProcess kills the child in its own destructor.
                if (!m_process.waitForReadyRead())
                    throw std::runtime_error((program + " painted only: " + painted).toStdString());
                painted += m_process.readAll();
            }
        });
    }

    ~Launched()
    {
        // Waiting for the end keeps a dying process from disturbing the next launch.
        m_process.kill();
        m_process.waitForFinished();
    }

    double peakMegabytes() const
    {
        // The entry exists only while the process lives, so the peak is read before the destructor
        // kills it. A line "VmHWM: 102400 kB" gives 100.
        QFile status(QString("/proc/%1/status").arg(m_process.processId()));
        status.open(QFile::ReadOnly);
        return QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).toDouble() / 1024;
    }

    double milliseconds = 0;

private:
    QProcess m_process;
};

using Launch = SeededTest;

TEST_F(Launch, Startup)
{
    measure(
        {.name = "startup",
         .limit = 1.5,
         .work = [] { return Launched("talmira", "Entrada de usuario").milliseconds; },
         .floor = [] { return Launched("bare_dialog", "Bare").milliseconds; },
         .outOfReach = "the login takes the whole screen, and a small database file is checked whole",
         .floorUnderRule =
             [] { return Launched("bare_checked_dialog", "Bare", {}, {"--whole-screen"}).milliseconds; }});
}

TEST_F(Launch, Memory)
{
    measure(
        {.name = "memory",
         .limit = 1.5,
         .work = [] { return Launched("talmira", "Orvenda Talmira", "ADMIN\tSECRETO\t").peakMegabytes(); },
         .floor = [] { return Launched("bare_dialog", "Bare").peakMegabytes(); },
         .rounds = 5,
         .unit = "MB",
         .outOfReach = "the login fills the screen, opens the database and hashes the password with Argon2id",
         .floorUnderRule =
             [] {
                 // The run above types a name and a password and goes on past the login, so its
                 // bare counterpart gets "--hash" too, which Startup leaves out.
                 return Launched("bare_checked_dialog", "Bare", {}, {"--whole-screen", "--hash"})
                     .peakMegabytes();
             }});
}

} // namespace

} // namespace talmira
