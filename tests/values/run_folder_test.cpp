#include "values/run_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace talmira {
namespace {

/// A run in a process of its own, which makes its folder, writes a file into it, says where, and waits.
struct OtherRun {
    explicit OtherRun(bool removedOnTerm)
    {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        pid = fork();
        if (pid == 0) {
            close(ends[0]);
            removeRunFolder(); // the copy of this process's own, which stays its own
            if (removedOnTerm)
                removeRunFolderOnTerm();
            const QByteArray path = QFile::encodeName(runFolder());
            QFile file(runFolder() + "/reporte.pdf");
            const bool written = file.open(QIODevice::WriteOnly) && file.write("%PDF") == 4;
            file.close();
            if (!written || write(ends[1], path.constData(), size_t(path.size())) != path.size())
                _exit(3);
            close(ends[1]);
            for (;;)
                pause();
        }
        close(ends[1]);
        char buffer[4096] = {};
        EXPECT_GT(read(ends[0], buffer, sizeof buffer - 1), 0);
        close(ends[0]);
        folder = QFile::decodeName(buffer);
    }

    /// The signal that ended it.
    int end(int signal) const
    {
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
    }

    pid_t pid = 0;
    QString folder;
};

TEST(RunFolders, GoOnSigtermAsTheProgramEndsAsItWould)
{
    const OtherRun run(true);
    ASSERT_TRUE(QFile::exists(run.folder + "/reporte.pdf"));
    EXPECT_EQ(run.end(SIGTERM), SIGTERM);
    EXPECT_FALSE(QDir(run.folder).exists());
    EXPECT_FALSE(QFile::exists(run.folder + ".lock"));
}

TEST(RunFolders, OfKilledRunsGoAndThoseOfRunsThatLastStay)
{
    const QString own = runFolder();
    const OtherRun killed(false), alive(false);
    ASSERT_EQ(killed.end(SIGKILL), SIGKILL);
    ASSERT_TRUE(QDir(killed.folder).exists());
    removeEndedRunFolders();
    EXPECT_FALSE(QDir(killed.folder).exists());
    EXPECT_TRUE(QFile::exists(alive.folder + "/reporte.pdf"));
    EXPECT_TRUE(QDir(own).exists());
    EXPECT_EQ(alive.end(SIGKILL), SIGKILL);
    removeEndedRunFolders();
}

/// A link named as a run's folder is, to a folder of the user's, and a run's folder that the user does not
/// own are left as they are; a run's own folder is in the user's runtime folder, not the shared temporary
/// one.
TEST(RunFolders, AreTheUsersOwnAndTheirCleanupFollowsNoLink)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    ASSERT_FALSE(runtime.isEmpty());
    EXPECT_TRUE(runFolder().startsWith(runtime + '/')) << runFolder().toStdString();
    const QTemporaryDir users;
    QFile kept(users.filePath("cosecha.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // Older than any folder being made, with no lock beside it: what an ended run leaves.
    const time_t anHourAgo = time(nullptr) - 3600;
    const utimbuf old{.actime = anHourAgo, .modtime = anHourAgo};
    ASSERT_EQ(utime(QFile::encodeName(users.path()).constData(), &old), 0);
    const QString link = runtime + "/talmira-run-enlace";
    ASSERT_TRUE(QFile::link(users.path(), link));
    removeEndedRunFolders();
    EXPECT_TRUE(QFile::exists(kept.fileName()));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile::remove(link);
}

} // namespace
} // namespace talmira
