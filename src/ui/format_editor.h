#pragma once

// The editor of the text templates of printed forms (".fmt" files), where F4 inserts a defined field's code.

#include "platform/files/data_table.h"

namespace talmira {

/// Edits the template with the fields given: the code in the first column, the printed length in the fifth.
void xEditFmt(const QString& formatName, const DataTable& fields);

/// "[12  ]" prints always and "(12  )" only on white paper; from 4 up it is as long as the printed field.
QString fieldToken(const Value& code, int printedLength, bool always);

} // namespace talmira
