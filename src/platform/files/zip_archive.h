#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct zip;

namespace talmira {

/// The package of an XLSX workbook. Failures throw FileError.
class ZipArchive {
public:
    explicit ZipArchive(const QString& path);

    QStringList names() const;
    bool contains(const QString& name) const;
    QByteArray read(const QString& name) const;
    void readInBlocks(const QString& name, const std::function<void(QByteArrayView)>& take) const;
    /// Adds or replaces a part; the file changes only at `commit`, which is the last thing to call.
    void write(const QString& name, const QByteArray& content);
    void commit();

private:
    QString m_path;
    QByteArrayList m_pending; // libzip reads them at commit
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
};

} // namespace talmira
