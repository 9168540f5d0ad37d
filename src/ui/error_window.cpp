/*
 * Shows one error, either as a warning on a program without a display or as a modal window. The
 * window is a grid: the warning sign, beside it a form with one row for each detail that has text,
 * and the OK button below. Each value passes through the same label builder, so that the user can
 * select and copy it.
 */
#include "ui/error_window.h"

#include "forms/messages.h"
#include "forms/widgets/owned_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QStyle>

namespace talmira {

namespace {

// Plain text keeps markup characters in an error visible instead of rendering them. The minimum
// width of 55 average characters matters because a label with word wrap could otherwise shrink to
// a narrow column.
QLabel* valueLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignTop);
    label->setWordWrap(true);
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 55);
    return label;
}

QFormLayout* details(const ShownError& error)
{
    auto* form = new QFormLayout;
    form->setSpacing(10);
    const auto addRow = [form](const QString& caption, const QString& text) {
        if (text.trimmed().isEmpty())
            return;
        auto* label = new QLabel(caption);
        label->setAlignment(Qt::AlignTop);
        form->addRow(label, valueLabel(text.trimmed()));
    };
    addRow("Código:", QString::number(error.code));
    addRow("Error:", error.text);
    // The font change below goes to the last row of the form, so nothing may be added between the
    // two.
    addRow("Contexto:", error.context);
    // A context of several lines pads its labels with blanks, which line up only in a fixed font.
    if (error.context.trimmed().contains(u'\n'))
        form->itemAt(form->rowCount() - 1, QFormLayout::FieldRole)
            ->widget()
            ->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    addRow("Detectado por:", error.detectedBy);
    addRow("Notificado por:", error.notifiedBy);
    return form;
}

} // namespace

void showErrorWindow(const ShownError& error)
{
    if (!hasDisplay()) {
        // The three-argument `arg` fills the places in one pass, so a "%2" inside the error's text
        // stays as it is. Trimming drops the line break left by an empty context.
        warn(QString("Error %1: %2\n%3")
                 .arg(QString::number(error.code), error.text, error.context)
                 .trimmed());
        return;
    }

    OwnedDialog<QDialog> dialog(frontWindow());
    dialog->setObjectName("werror");
    dialog->setWindowTitle("Error");

    auto* sign = new QLabel;
    sign->setPixmap(dialog->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);

    auto* layout = new QGridLayout(dialog.get());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(16);
    layout->addWidget(sign, 0, 0, Qt::AlignTop);
    layout->addLayout(details(error), 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    dialog.exec();
}

} // namespace talmira
