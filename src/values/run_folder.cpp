#include "values/run_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <stdexcept>

#ifndef Q_OS_WIN
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#endif

namespace talmira {

namespace {

const QString prefix = "talmira-run-";

/// The user's own folder for what lasts as long as a session, which no other user may write in, so that no
/// one else can put there a link or a folder of a run's name.
QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        throw std::runtime_error("No se pudo crear la carpeta temporal del programa.");
    return folder;
}

/// A folder that a run of the user's made: a folder itself, not a link to one, and the user's own.
bool madeByARun(const QFileInfo& folder)
{
    if (folder.isSymLink() || !folder.isDir())
        return false;
#ifndef Q_OS_WIN
    return folder.ownerId() == getuid();
#else
    return true;
#endif
}

/// The lock beside a run's folder; the folder is made before it, so that a folder without a lock may be one
/// that is being made.
QString lockOf(const QString& folder)
{
    return folder + ".lock";
}

struct Run {
    QTemporaryDir folder{runtimeFolder() + '/' + prefix + "XXXXXX"};
    std::unique_ptr<QLockFile> lock = std::make_unique<QLockFile>(lockOf(folder.path()));
    qint64 owner = QCoreApplication::applicationPid();

    Run()
    {
        lock->setStaleLockTime(0); // held as long as the run lasts, however long
        if (!folder.isValid() || !lock->tryLock(0))
            throw std::runtime_error("No se pudo crear la carpeta temporal del programa.");
    }
    Run(const Run&) = delete;
    ~Run()
    {
        // A forked copy of the process that ends leaves the folder to the run that made it.
        if (QCoreApplication::applicationPid() != owner) {
            folder.setAutoRemove(false);
            (void)lock.release();
        }
    }
};

std::mutex guard;
std::unique_ptr<Run> run;

} // namespace

QString runFolder()
{
    const std::scoped_lock locked(guard);
    if (!run) {
        removeEndedRunFolders();
        run = std::make_unique<Run>();
    }
    return run->folder.path();
}

void removeEndedRunFolders()
{
    const QDir runtime(runtimeFolder());
    for (const QFileInfo& folder :
         runtime.entryInfoList({prefix + '*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!madeByARun(folder))
            continue;
        QLockFile lock(lockOf(folder.filePath()));
        lock.setStaleLockTime(0); // only a lock whose process has ended is taken over
        const bool unlocked = QFileInfo::exists(lockOf(folder.filePath()))
                                  ? lock.tryLock(0)
                                  : folder.lastModified().secsTo(QDateTime::currentDateTime()) > 60;
        if (unlocked)
            QDir(folder.filePath()).removeRecursively();
    }
}

void removeRunFolder()
{
    const std::scoped_lock locked(guard);
    run.reset();
}

void removeRunFolderOnTerm()
{
#ifndef Q_OS_WIN
    // A handler may call almost nothing; a thread that waits for the signal may do anything.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);
    std::thread([term] {
        int signal = 0;
        sigwait(&term, &signal);
        removeRunFolder();
        std::signal(SIGTERM, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
        raise(SIGTERM);
    }).detach();
#endif
}

} // namespace talmira
