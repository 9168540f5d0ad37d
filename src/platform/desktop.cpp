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
    return file.exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

DocumentInterceptor::DocumentInterceptor(Opener opener)
    : m_previous(std::exchange(interceptor, std::move(opener)))
{
}

DocumentInterceptor::~DocumentInterceptor()
{
    interceptor = std::move(m_previous);
}

bool isDocumentOpen(const QString& path)
{
    const QFileInfo file(path);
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
    process.closeWriteChannel();
    return succeeds(process, 60'000);
}

} // namespace talmira
