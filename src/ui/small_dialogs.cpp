/*
 * Two modal helpers over the window in front: a notice that goes away at a touch, and a file
 * chooser. Both block their caller in a nested event loop until the user is done.
 */
#include "ui/small_dialogs.h"

#include "forms/messages.h"
#include "forms/widgets/file_dialog.h"
#include "forms/widgets/owned_dialog.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace talmira {

namespace {

/// As a popup it also closes on a click outside it.
class WaitWindow : public QDialog {
public:
    explicit WaitWindow(const QString& text) : QDialog(frontWindow(), Qt::Popup)
    {
        auto* label = new QLabel(text);
        // Keeps Qt from reading markup in the text, so "<b>" shows as written.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFrameShape(QFrame::Box);
        label->setMargin(16);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(label);
    }

protected:
    // Replaces the handling in `QDialog`, where only certain keys close the window.
    void keyPressEvent(QKeyEvent*) override { accept(); }
    // A click on the label arrives here too, since a plain-text label passes it on to its parent.
    void mousePressEvent(QMouseEvent*) override { accept(); }
};

} // namespace

void showWaitWindow(const QString& text)
{
    WaitWindow(text).exec();
}

QString chooseFile(const QStringList& filters)
{
    OwnedDialog<FileDialog> dialog(frontWindow(), "Seleccionar archivo");
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setLabelText(QFileDialog::FileName, "Archivo");
    dialog->setLabelText(QFileDialog::Accept, "Seleccionar");
    // `value(0)` gives an empty string if the list is empty, where indexing would be out of range.
    return dialog.exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

} // namespace talmira
