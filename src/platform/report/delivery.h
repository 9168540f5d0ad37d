#pragma once

#include "platform/report/document.h"

#include <functional>
#include <optional>

namespace talmira {

enum class ReportOutput { Screen, Printer, File };

/// "PRN" is the printer, "FIL" a file, and any other code the screen.
ReportOutput reportOutput(const QString& code);
/// Asks "Listar por "; nothing when the user cancels.
std::optional<ReportOutput> askReportOutput(const QString& title);

struct ReportSettings {
    QString name; ///< Of the preview window, the print job and the file proposed.
    ReportOutput output = ReportOutput::Screen;
    QString file; ///< The RTF file to write; the user is asked when it is empty.
    bool landscape = false;
};

using ReportDelivery = std::function<void(const ReportDocument&)>;

/// Asks for the printer or the file, and gives what sends a document there; null when the user cancels.
ReportDelivery openDelivery(const ReportSettings& settings);

/// While one is set it gets every report, and nothing is asked, shown, printed or written. For tests.
void setReportInterceptor(std::function<void(const ReportSettings&, const ReportDocument&)> interceptor);

} // namespace talmira
