/*
 * Opens documents, runs outside programs and answers questions about the user's session. The
 * programs that are waited for to their end share succeeds() as their test, while openDocument has
 * its own, since the viewer may outlive the call. An opener shared by the whole file, set and
 * restored by DocumentInterceptor, takes precedence over the desktop.
 */
#include "platform/desktop.h"

#include "database/settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace talmira {

namespace {

DocumentInterceptor::Opener interceptor;

// A program that cannot start, runs out of time or crashes counts as a failure, as does a status
// other than 0.
bool succeeds(QProcess& process, int milliseconds)
{
    return process.waitForFinished(milliseconds) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

} // namespace

bool openDocument(const QString& path)
{
    if (interceptor)
        return interceptor(path);
    const QFileInfo file(path);
    if (!file.exists())
        return false;
#if defined(Q_OS_LINUX)
    // The desktop's opener says whether anything took the file: one that is started and left alone would
    // count a station without a viewer as a success. An opener that is still running after a while is
    // showing the file itself, and is left to it.
    if (const QString opener = QStandardPaths::findExecutable("xdg-open"); !opener.isEmpty()) {
        auto* process = new QProcess;
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // When the program ends within the wait below, the deletion is still pending until the
        // event loop runs, so its status can be read.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        process->start(opener, {file.absoluteFilePath()});
        if (!process->waitForStarted()) {
            // No finished signal comes from a program that never started, so the object is deleted
            // by hand.
            delete process;
            return false;
        }
        if (!process->waitForFinished(5000))
            return true;
        return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    }
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

DocumentInterceptor::DocumentInterceptor(Opener opener)
    : m_previous(std::exchange(interceptor, std::move(opener)))
{
}

DocumentInterceptor::~DocumentInterceptor()
{
    // Interceptors nest if they are destroyed in the reverse order of their creation.
    interceptor = std::move(m_previous);
}

bool isDocumentOpen(const QString& path)
{
    const QFileInfo file(path);
    // For report.ods the lock is .~lock.report.ods# in the same folder.
    return file.dir().exists(".~lock." + file.fileName() + '#');
}

bool isDisplayAvailable()
{
#ifdef Q_OS_LINUX
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                               [](const char* variable) { return !qEnvironmentVariableIsEmpty(variable); });
#else
    return true;
#endif
}

QString userDataFolder()
{
    const QString folder = dataFolder();
    QDir().mkpath(folder);
    return folder;
}

bool runCommandLine(const QString& commandLine)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_WIN
    // Native arguments reach the interpreter as written, without Qt's own quoting.
    process.setNativeArguments("/c " + commandLine);
    process.start(qEnvironmentVariable("COMSPEC", "cmd.exe"), {});
#else
    process.start("/bin/sh", {"-c", commandLine});
#endif
    return succeeds(process, -1);
}

bool pipeToProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    process.write(input);
    // Without the end of input, a program that reads all of it would wait until the time runs out.
    process.closeWriteChannel();
    return succeeds(process, 60'000);
}

} // namespace talmira
