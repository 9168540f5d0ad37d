/*
 * Reads and changes the parts of a workbook's package through libzip, whose functions are resolved
 * at their first call. The archive stays open as long as the object, and its deleter discards
 * changes, so what write queues reaches the file through commit alone. Reading a whole part is
 * built on reading it in blocks.
 */
#include "platform/files/zip_archive.h"

#include "platform/files/whole_file.h"
#include "platform/late_library.h"

#include <zip.h>

namespace talmira {

namespace {

namespace libzip {

TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_close)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_discard)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_fclose)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_file_add)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_fopen)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_fread)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_get_name)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_get_num_entries)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_open)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_set_file_compression)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_source_buffer)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_source_free)
TALMIRA_LATE_FUNCTION(ZIP_LIBRARY, zip_strerror)

} // namespace libzip

FileError unreadable(const QString& path)
{
    return damagedFile(path, "una planilla");
}

FileError unwritable(zip* archive)
{
    // The text is that of the archive's last error, so the archive must still exist here.
    return FileError(QString("No se pudo escribir la planilla: %1").arg(libzip::zip_strerror(archive)));
}

} // namespace

ZipArchive::ZipArchive(const QString& path)
    : m_path(path), m_archive(libzip::zip_open(qUtf8Printable(path), 0, nullptr), [](zip* archive) {
          // Leaves the file as it was, also when an exception cuts a series of writes short.
          libzip::zip_discard(archive);
      })
{
    if (!m_archive)
        throw unreadable(path);
}

QStringList ZipArchive::names() const
{
    QStringList names;
    for (zip_int64_t index = 0; index < libzip::zip_get_num_entries(m_archive.get(), 0); ++index)
        names << libzip::zip_get_name(m_archive.get(), index, 0);
    return names;
}

bool ZipArchive::contains(const QString& name) const
{
    return names().contains(name, Qt::CaseInsensitive);
}

QByteArray ZipArchive::read(const QString& name) const
{
    QByteArray content;
    readInBlocks(name, [&](QByteArrayView block) {
        // A small file can unpack to any size.
        constexpr qsizetype largestPart = 1 << 30;
        // Checked after each block of 64 KiB, so memory never goes further than one block beyond
        // the limit of 1 GiB.
        if (content.append(block).size() > largestPart)
            throw unreadable(m_path);
    });
    return content;
}

void ZipArchive::readInBlocks(const QString& name, const std::function<void(QByteArrayView)>& take) const
{
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        libzip::zip_fopen(m_archive.get(), qUtf8Printable(name), ZIP_FL_NOCASE),
        [](zip_file_t* file) { return libzip::zip_fclose(file); });
    QByteArray block(1 << 16, 0);
    // A part that cannot be opened counts as a failed read: the -1 enters the loop and throws. A
    // count of 0 is the end of the part.
    while (const zip_int64_t count = file ? libzip::zip_fread(file.get(), block.data(), block.size()) : -1) {
        if (count < 0)
            throw unreadable(m_path);
        // The view points into a buffer that the next read overwrites, so `take` must use or copy
        // the bytes at once.
        take({block.constData(), count});
    }
}

void ZipArchive::write(const QString& name, const QByteArray& content)
{
    // The final 0 below tells libzip not to free the bytes, so they must live here until commit. A
    // growing list moves its QByteArrays, but not the data they point to.
    m_pending << content;
    zip_source_t* source =
        libzip::zip_source_buffer(m_archive.get(), m_pending.last().constData(), content.size(), 0);
    const zip_int64_t index =
        libzip::zip_file_add(m_archive.get(), qUtf8Printable(name), source, ZIP_FL_OVERWRITE);
    if (index < 0) {
        // The archive owns a source only once zip_file_add has succeeded.
        libzip::zip_source_free(source);
        throw unwritable(m_archive.get());
    }
    constexpr int usualLevel = 6; // libzip's own choice is the slowest
    libzip::zip_set_file_compression(m_archive.get(), index, ZIP_CM_DEFLATE, usualLevel);
}

void ZipArchive::commit()
{
    if (libzip::zip_close(m_archive.get()) != 0)
        throw unwritable(m_archive.get());
    // A successful zip_close has freed the archive, so the deleter must not run on it. After a
    // failed one it still exists, and is discarded as usual.
    std::ignore = m_archive.release();
}

} // namespace talmira
