#pragma once

#include <QDialog>
#include <QPointer>

#include <utility>

namespace talmira {

/// A modal dialog that the code which shows it owns, and its Qt parent too: the program may close the window
/// behind it while it runs, which takes the dialog with it. It is then not destroyed a second time, and its
/// run ends as though it had been left, with nothing of it to read.
template <typename Dialog>
class OwnedDialog {
public:
    template <typename... Arguments>
    explicit OwnedDialog(Arguments&&... arguments)
        : m_dialog(new Dialog(std::forward<Arguments>(arguments)...))
    {
    }
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;
    ~OwnedDialog() { delete m_dialog.data(); }

    Dialog* operator->() const { return m_dialog.data(); }
    Dialog& operator*() const { return *m_dialog; }
    Dialog* get() const { return m_dialog.data(); }

    /// Runs it, and tells how it ended: QDialog::Rejected when it went with its parent.
    int exec()
    {
        const int result = m_dialog->exec();
        return m_dialog ? result : int(QDialog::Rejected);
    }

private:
    QPointer<Dialog> m_dialog;
};

} // namespace talmira
