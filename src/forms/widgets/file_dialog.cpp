#include "forms/widgets/file_dialog.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace talmira {

namespace {

/// Icons and kinds by the file's name.
class KindsByName : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& file) const override
    {
        if (file.isDir())
            return QFileIconProvider::icon(Folder);
        const QIcon themed = QIcon::fromTheme(kind(file).iconName());
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QString type(const QFileInfo& file) const override
    {
        return file.isDir() ? QFileIconProvider::type(file) : kind(file).comment();
    }

private:
    static QMimeType kind(const QFileInfo& file)
    {
        return QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    }
};

} // namespace

FileDialog::FileDialog(QWidget* parent, const QString& caption, const QString& directory,
                       const QString& filter)
    : QFileDialog(parent, caption, directory, filter)
{
    // A desktop's own dialog would learn the kinds its own way, reading the files.
    setOption(DontUseNativeDialog);
    static KindsByName kinds;
    setIconProvider(&kinds);
}

} // namespace talmira
