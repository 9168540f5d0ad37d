/*
 * Sends text to a printer, either through one picked in a dialog or raw, and turns a report's name
 * and format into a ReportFile.
 */
#include "runtime/system/printing.h"

#include "forms/messages.h"
#include "forms/widgets/owned_dialog.h"
#include "platform/text_printing.h"
#include "values/text.h"

#include <QPrintDialog>
#include <QPrinter>

namespace talmira {

ReportFile outputfile(const QString& name, const QString& format)
{
    // The format is compared without blanks or case, so " rtf " counts as RTF.
    return {.name = isBlank(name) ? "dummy" : name.trimmed(),
            .format =
                format.trimmed().toUpper() == "RTF" ? ReportFile::Format::Rtf : ReportFile::Format::Own};
}

void xxprint(const QString& text)
{
    QPrinter printer;
    if (OwnedDialog<QPrintDialog>(&printer, frontWindow()).exec() == QDialog::Accepted)
        printText(printer, text);
}

void lpr(const QByteArray& text)
{
    printRaw(text);
}

} // namespace talmira
