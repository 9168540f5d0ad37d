#pragma once

#include "platform/report/document.h"

namespace talmira {

/// Writes the document for a word processor. Throws when it cannot, and leaves an earlier file whole.
void writeRtf(const ReportDocument& document, const QString& path);

} // namespace talmira
