#pragma once

#include "platform/report/document.h"

class QPainter;
class QPrinter;

namespace talmira {

double textWidth(const QString& text, const ReportFont& font);

/// A text as it goes between its edges. One that is too wide is condensed; one that is much too wide also
/// ends in "…", unless it is right-aligned: an amount never loses a digit.
struct FittedText {
    QString text;
    double scale = 1; ///< Of its width.
};
FittedText fitText(const ReportText& text);

/// Paints on a painter whose unit is the page's.
void paintPage(QPainter& painter, const ReportPage& page);

/// Sets the printer's paper and job name for the document.
void preparePrinter(QPrinter& printer, const ReportDocument& document);
/// Prints the pages that the printer's page range asks for. Throws when the printer fails.
void printDocument(QPrinter& printer, const ReportDocument& document);

} // namespace talmira
