#pragma once

#include "platform/report/delivery.h"

namespace talmira {

struct ReportColumn {
    QString heading;
    bool rightAligned = false;
};

struct ReportTable {
    QString title;
    QString subtitle; ///< Such as the company's name or the filters; may be empty.
    std::vector<ReportColumn> columns;
    std::vector<QStringList> rows;
};

/// Lists a table under its title and headings, with columns as wide as their texts. A wide table turns the
/// paper, and the columns that still do not fit follow on pages of their own. False when the user declined to
/// choose the printer or file, or cancelled the listing.
bool printTable(const ReportTable& table, ReportSettings settings);

} // namespace talmira
