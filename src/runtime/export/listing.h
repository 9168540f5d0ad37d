#pragma once

#include "platform/files/data_table.h"

class QPagedPaintDevice;

namespace talmira {

/// Asks for a printer and prints the listing on it. False when the dialog is cancelled.
bool printListing(const DataTable& table);

/// Every row in a fixed-pitch font, under the column names on each page. A wide table is set smaller, and
/// what still does not fit goes on in further lines.
void drawListing(QPagedPaintDevice& pages, const DataTable& table);

} // namespace talmira
