#pragma once

#include <QString>

namespace talmira {

/// What the error window shows of an error; a blank line is left out.
struct ShownError {
    int code = 0;
    QString text;
    QString context; ///< May have several lines.
    QString detectedBy;
    QString notifiedBy;
};

/// Shows an error in a modal window, or as a warning where there is no display.
void showErrorWindow(const ShownError& error);

} // namespace talmira
