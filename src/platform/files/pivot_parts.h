#pragma once

// libxlsxwriter knows no pivot tables, so their parts are added to the package that it has made.

#include "platform/files/pivot_layout.h"

namespace talmira {

class XlsxStyles;
class ZipArchive;

/// The named range that a cache is refreshed from.
struct PivotSource {
    QString sheet;
    QString range;
};

/// Adds the cache and its tables, the first on the first sheet and so on.
void addPivotParts(ZipArchive& package, const PivotCache& cache, const PivotSource& source,
                   const std::vector<PivotLayout>& tables);

QByteArray pivotTablePart(const PivotCache& cache, const PivotLayout& layout, const XlsxStyles& styles);

} // namespace talmira
