#pragma once

#include "values/dates.h"

#include <QString>

#include <optional>
#include <vector>

namespace talmira {

struct FileEntry {
    QString name;
    qint64 size = 0;
    DateTime changed;
    QString attributes; ///< Five places: "RASHD" (read-only, archive, system, hidden, folder), or points.
};

/// The running program's file name without folder and extension, in lower case.
QString getprogramname();
QString xGetVersion();
/// The running program's own file.
std::optional<FileEntry> xdir();
/// The files that match a pattern such as "datos/*.dbf", by name; no folders and no hidden files.
std::vector<FileEntry> xadir(const QString& pattern);

/// The folder of temporary files, with its closing slash. It is private to the user.
QString getTempDir();
/// Deletes the earlier temporary files and gives the path for a new one; empty when every name is taken.
QString getTempFile(const QString& extension);
/// Deletes the program's temporary files, but for those in use.
void cleanTempFiles();

/// Whether the file was copied. The destination is replaced whole or not at all.
[[nodiscard]] bool copyfile(const QString& source, const QString& destination);
/// False when there is no such file; any other failure throws.
bool xCopyFile(const QString& source, const QString& destination);
/// False when there is no such file; any other failure throws.
bool xDeleteFile(const QString& file);
/// The bytes written; 0 after a failure, which leaves an earlier file whole.
qint64 WriteFileFromString(const QString& path, const QByteArray& text);
/// Empty for a file that cannot be opened.
QByteArray ReadStringfromFile(const QString& path);

/// Opens a file with its application. False when it is missing or nothing can open it.
bool xShellOpen(const QString& file);
/// Runs a line in the command interpreter and waits. Never build the line from stored or typed text.
bool xrun(const QString& commandLine);

/// The path with the file's own name in capitals and the extension added. Only an extension of three letters
/// is recognised as being there already.
QString xgetFullName(const QString& file, const QString& extension);

} // namespace talmira
