#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace talmira {

/// A file that cannot be read or written, with the reason in the user's words.
struct FileError : std::runtime_error {
    explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// The user gave up while a file was being made.
struct WritingCancelled : FileError {
    WritingCancelled() : FileError("Programa cancelado por el usuario") {}
};

/// The failure of a file that is cut short, or is not `kind` ("una tabla DBF").
FileError damagedFile(const QString& path, const QString& kind);

QByteArray readWholeFile(const QString& path);
/// Replaces the file in one step: after a failure the old one is still whole.
void replaceFile(const QString& path, const QByteArray& content);

/// The cancel check of a loop over rows; throws WritingCancelled.
void stopIfCancelled(int row);

} // namespace talmira
