#pragma once

#include <QFileDialog>

namespace talmira {

/// The program's dialog for a file. It tells the files apart by their names alone and opens none of them:
/// reading a file to learn its kind would open and close the database's own files when the dialog shows their
/// folder, and closing any handle of a file ends every lock that the process holds on it, the database
/// library's too, without a word to it.
class FileDialog : public QFileDialog {
public:
    explicit FileDialog(QWidget* parent, const QString& caption = {}, const QString& directory = {},
                        const QString& filter = {});
};

} // namespace talmira
