/*
 * Finds, names, copies, writes and deletes files for the running program. The program's own file
 * name gives the prefix of its temporary files, and that prefix is how a later cleaning knows them
 * again. Copies and writes go through QSaveFile, so a destination changes only at the final
 * commit. The functions that throw build on those that return a bool, and keep false for a missing
 * file.
 */
#include "runtime/system/files.h"

#include "platform/desktop.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include <stdexcept>

namespace talmira {

namespace {

// Bounds the search in getTempFile: the numbers run from 001 to 100.
constexpr int temporaryNames = 100;

FileEntry entryOf(const QFileInfo& file)
{
    const QDateTime changed = file.lastModified();
    return {.name = file.fileName(),
            .size = file.size(),
            .changed = DateTime(changed.date(), changed.time()),
            .attributes = QString("%1A.%2.").arg(file.isWritable() ? "." : "R", file.isHidden() ? "H" : ".")};
}

QString temporaryPrefix()
{
    return getprogramname() + "-temp-";
}

// Opening for append tests that an existing file can be written without emptying it. A missing
// file counts as free and is not created by the test.
bool isFree(const QString& path)
{
    QFile file(path);
    return !isDocumentOpen(path) && (!file.exists() || file.open(QIODevice::Append));
}

[[noreturn]] void fileFailed(const QString& action, const QString& file)
{
    throw std::runtime_error(
        QString("No se pudo %1 el archivo %2.").arg(action, QDir::toNativeSeparators(file)).toStdString());
}

} // namespace

QString getprogramname()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower();
}

QString xGetVersion()
{
    return QCoreApplication::applicationVersion();
}

std::optional<FileEntry> xdir()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.isFile() ? std::optional(entryOf(program)) : std::nullopt;
}

std::vector<FileEntry> xadir(const QString& pattern)
{
    // Only the last part of the pattern may hold wildcards; what comes before it is taken as the
    // folder.
    const QFileInfo place(pattern);
    std::vector<FileEntry> entries;
    for (const QFileInfo& file : place.dir().entryInfoList({place.fileName()}, QDir::Files))
        entries.push_back(entryOf(file));
    return entries;
}

QString getTempDir()
{
    const QString folder = userDataFolder() + "/temp/";
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// The path is only chosen, not created: a second call before the file is written can give the same
// one. Each call also cleans first, so an earlier file survives only while isDocumentOpen reports
// it in use. A program named "ventas" asking for "txt" gets "ventas-temp-001.txt" if that is free.
QString getTempFile(const QString& extension)
{
    cleanTempFiles();
    const QString stem = getTempDir() + temporaryPrefix();
    for (int number = 1; number <= temporaryNames; ++number) {
        const QString path = stem + QString::number(number).rightJustified(3, u'0') + u'.' + extension;
        if (isFree(path))
            return path;
    }
    return {};
}

void cleanTempFiles()
{
    for (const QFileInfo& file : QDir(getTempDir()).entryInfoList({temporaryPrefix() + u'*'}, QDir::Files)) {
        if (!isDocumentOpen(file.filePath()))
            QFile::remove(file.filePath());
    }
}

bool copyfile(const QString& source, const QString& destination)
{
    QFile from(source);
    // A return before commit discards what was written and leaves the old destination in place.
    QSaveFile to(destination);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return false;
    while (!from.atEnd()) {
        const QByteArray block = from.read(1 << 20);
        // An empty block before the end is a failed read; without this test the loop would not
        // end.
        if (block.isEmpty() || to.write(block) != block.size())
            return false;
    }
    from.close(); // Windows cannot replace an open file, and the two may be one.
    return to.flush() && to.commit();
}

bool xCopyFile(const QString& source, const QString& destination)
{
    if (!QFile::exists(source))
        return false;
    if (!copyfile(source, destination))
        fileFailed("copiar", source);
    return true;
}

bool xDeleteFile(const QString& file)
{
    if (!QFile::exists(file))
        return false;
    if (!QFile::remove(file))
        fileFailed("eliminar", file);
    return true;
}

// The count is the size of the text, so an empty text gives 0 as well.
qint64 WriteFileFromString(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush() && file.commit();
    return written ? text.size() : 0;
}

QByteArray ReadStringfromFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool xShellOpen(const QString& file)
{
    return QFile::exists(file) && openDocument(file);
}

bool xrun(const QString& commandLine)
{
    return runCommandLine(commandLine);
}

QString xgetFullName(const QString& file, const QString& extension)
{
    const QString path = file.trimmed();
    // Changing the separators keeps the length, so the position also holds in the path as typed.
    // Without a folder, lastIndexOf gives -1 and the name starts at 0.
    const qsizetype nameStart = QDir::fromNativeSeparators(path).lastIndexOf(u'/') + 1;
    const QString name = path.mid(nameStart).toUpper();
    const QString ending = u'.' + extension.trimmed().toUpper();
    // The folder keeps its case. With "XLS", "datos/ventas.xls" gives "datos/VENTAS.XLS", while
    // "datos/ventas.dbf" gives "datos/VENTAS.DBF.XLS".
    return path.left(nameStart) + (name.right(4) == ending ? name : name + ending);
}

} // namespace talmira
