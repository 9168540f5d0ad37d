#pragma once

#include <QString>

namespace talmira {

/// Where a report that goes to a file is written, and how.
struct ReportFile {
    enum class Format { Own, Rtf };

    QString name;
    Format format = Format::Own;
};

/// The document settings for a report: "dummy" without a name, and RTF only when asked for.
ReportFile outputfile(const QString& name, const QString& format);

/// Prints a line on a printer that the user chooses; nothing when the dialog is cancelled.
void xxprint(const QString& text);
/// Sends the text to the default printer as it is.
void lpr(const QByteArray& text);

} // namespace talmira
