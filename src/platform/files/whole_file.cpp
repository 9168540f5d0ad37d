/*
 * Reads and replaces files whole, turning failures into a FileError with the path, and lets long
 * loops notice a cancel.
 */
#include "platform/files/whole_file.h"

#include "forms/messages.h"

#include <QDir>
#include <QSaveFile>

namespace talmira {

FileError damagedFile(const QString& path, const QString& kind)
{
    return FileError(
        QString("El archivo %1 está dañado o no es %2.").arg(QDir::toNativeSeparators(path), kind));
}

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // An empty file and a failed opening both give empty content; only the error tells them apart.
    if (file.error() != QFile::NoError) {
        throw FileError(QString("No se pudo leer el archivo %1: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return content;
}

void replaceFile(const QString& path, const QByteArray& content)
{
    // commit() does not notice a failure of its own flush.
    QSaveFile file(path);
    // The data goes to a temporary file that commit() renames over the old one. Any failed step
    // skips the commit, and the temporary is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush()
        || !file.commit()) {
        throw FileError(QString("No se pudo escribir el archivo %1: %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

void stopIfCancelled(int row)
{
    constexpr int rowsBetweenChecks = 512;
    // Asks after each 512 rows, first at row 511, to keep the check cheap.
    if ((row + 1) % rowsBetweenChecks == 0 && cancelRequested())
        throw WritingCancelled();
}

} // namespace talmira
