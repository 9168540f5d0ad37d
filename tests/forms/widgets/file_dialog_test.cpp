#include "forms/widgets/file_dialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace talmira {

#ifdef Q_OS_LINUX
// Closing any handle of a file ends every lock that the process holds on it: a dialog that read the
// database's file to tell its kind would end the database library's locks on it.
TEST(FileDialog, ShowsAFoldersFilesWithTheirKindsWithoutOpeningThem)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("datos.sqlite");
    {
        QFile database(file);
        ASSERT_TRUE(database.open(QFile::WriteOnly));
        database.write(QByteArray("SQLite format 3") + QByteArray(1, '\0') + QByteArray(4080, '\0'));
    }
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN), 0);

    FileDialog dialog(nullptr, "Archivo", folder.path());
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    // The kind that the dialog shows is found with the rest of what it learns of the file.
    QString kind;
    for (QDeadlineTimer patience(30'000); kind.isEmpty() && !patience.hasExpired();) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        dialog.grab();
        const QModelIndex index = model->index(file);
        if (index.isValid())
            kind = model->type(index);
    }
    EXPECT_FALSE(kind.isEmpty());

    char events[4096];
    EXPECT_LE(::read(watch, events, sizeof events), 0) << "the dialog opened " << file.toStdString();
    ::close(watch);
}
#endif

} // namespace talmira
