#pragma once

// What the program asks of the desktop and the operating system.

#include <QString>

#include <functional>

namespace talmira {

/// Hands a file to the application that the desktop has for it. False when nothing could open it.
bool openDocument(const QString& path);

/// While it lives, `openDocument` calls `opener` in place of the desktop. For tests.
class DocumentInterceptor {
public:
    using Opener = std::function<bool(const QString& path)>;

    explicit DocumentInterceptor(Opener opener);
    ~DocumentInterceptor();
    Q_DISABLE_COPY_MOVE(DocumentInterceptor)

private:
    Opener m_previous;
};

/// Whether an office application holds the file open. Only Windows refuses to delete such a file.
bool isDocumentOpen(const QString& path);

/// Whether windows can be shown. It can be asked before there is an application.
bool isDisplayAvailable();

/// The program's folder among the user's own data; it is created on first use.
QString userDataFolder();

/// Runs a line in the system's command interpreter and waits for it. False unless it ends with status 0.
bool runCommandLine(const QString& commandLine);

/// Runs a program with no interpreter in between, feeds it `input` and waits for it. False unless it ends
/// with status 0 within a minute.
bool pipeToProgram(const QString& program, const QStringList& arguments, const QByteArray& input);

} // namespace talmira
