/*
 * Edits a form's text template in a modal window and writes it back in Windows-1252. The text goes
 * from the file to the editor, and on saving through a check of each line before the file is
 * replaced. F4 or the button runs a chain of two dialogs, the field list and the paper question,
 * and inserts the resulting token at the cursor. Every way of closing the window passes through
 * `accept` or `reject`, which guard the user's changes.
 */
#include "ui/format_editor.h"

#include "forms/messages.h"
#include "platform/files/code_pages.h"
#include "platform/files/whole_file.h"
#include "ui/browse_window.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace talmira {

namespace {

// Counts from 0, so this is the fifth column.
constexpr int lengthColumn = 4;

/// Waits for one key; accepted when it is S.
class PaperQuestion : public QDialog {
public:
    // The parent must not be null, since its title is read.
    explicit PaperQuestion(QWidget* parent) : QDialog(parent)
    {
        setWindowTitle(parent->windowTitle());
        (new QVBoxLayout(this))->addWidget(new QLabel("Siempre o sólo papel Blanco (S|B) -> "));
    }

private:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->text().isEmpty()) // Shift alone is no answer
            done(event->key() == Qt::Key_S ? Accepted : Rejected);
    }
};

// Holds the field table by reference, so the table must outlive the window; `xEditFmt` ensures
// this by not returning until the window closes.
class FormatEditor : public QDialog {
public:
    FormatEditor(const QString& path, const DataTable& fields)
        : QDialog(frontWindow()), m_path(path), m_fields(fields), m_text(new QPlainTextEdit(this))
    {
        setWindowTitle(QFileInfo(path).fileName());
        m_text->setFont(listingFont());
        m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
        // A template that does not exist yet starts as an empty text. Loading leaves the document
        // unmodified, so closing at once asks nothing.
        if (QFileInfo::exists(path))
            m_text->setPlainText(fromWindows1252(readWholeFile(path)));

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close);
        QPushButton* pick = buttons->addButton("Insertar campo (F4)", QDialogButtonBox::ResetRole);
        // Keeps the focus in the text when the button is clicked.
        pick->setFocusPolicy(Qt::NoFocus);
        addAction({}, Qt::Key_F4, this, &FormatEditor::insertField);
        connect(pick, &QPushButton::clicked, this, &FormatEditor::insertField);
        connect(buttons, &QDialogButtonBox::accepted, this, &FormatEditor::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &FormatEditor::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_text);
        layout->addWidget(buttons);
        resize(820, 560);
    }

    void accept() override
    {
        // `content()` is evaluated before `replaceFile` starts, and both run inside `guarded`. The
        // window closes only on a true result, otherwise the text stays open for another try.
        if (guarded([&] { replaceFile(m_path, content()); }))
            QDialog::accept();
    }

    // Esc and the window's close button come here too. Yes goes through `accept`, so a failed save
    // keeps the window open, and cancelling does nothing.
    void reject() override
    {
        const Answer save =
            m_text->document()->isModified() ? askOrCancel("¿Guarda los cambios?") : Answer::No;
        if (save == Answer::Yes)
            accept();
        else if (save == Answer::No)
            QDialog::reject();
    }

private:
    /// The printers read a form one byte a character, so a character that Windows-1252 lacks is refused
    /// with its line, and the editor keeps the text for the user to mend.
    QByteArray content() const
    {
        const QStringList lines = m_text->toPlainText().split(u'\n');
        for (qsizetype line = 0; line < lines.size(); ++line) {
            requireCodePage(lines[line], CodePage::Windows1252, "El formato " + QFileInfo(m_path).fileName(),
                            [&] { return QString("la línea %1").arg(line + 1); });
        }
        // The editor separates lines with a line feed alone, and the file gets a carriage return
        // and a line feed between them.
        return toWindows1252(lines.join("\r\n"));
    }

    void insertField()
    {
        const auto row = BrowseWindow("Campos", m_fields, this).chooseRow();
        if (!row)
            return;
        const bool always = PaperQuestion(this).exec() == Accepted;
        const DataRow& field = m_fields.rows[*row];
        // A table with no fifth column gives 0, which means no padding.
        const int length = m_fields.columnCount() > lengthColumn ? field[lengthColumn].to<int>() : 0;
        m_text->insertPlainText(fieldToken(field.front(), length, always));
    }

    QString m_path;
    const DataTable& m_fields;
    QPlainTextEdit* m_text;
};

} // namespace

QString fieldToken(const Value& code, int printedLength, bool always)
{
    // The two brackets count towards the printed length: code "12" with length 6 is padded to 4
    // characters, giving "[12  ]". A length below 4 adds no padding, and a longer code is never
    // cut, so "12345" with length 6 gives 7 characters.
    const QString text = code.display().trimmed().leftJustified(printedLength >= 4 ? printedLength - 2 : 0);
    return QString(always ? "[%1]" : "(%1)").arg(text);
}

void xEditFmt(const QString& formatName, const DataTable& fields)
{
    FormatEditor(formatName.trimmed() + ".fmt", fields).exec();
}

} // namespace talmira
