#pragma once

// The audit trail and the administrator's tools.

#include <QString>

namespace talmira {

/// Appends a line to the audit trail and commits, and with it all that the caller has pending.
void paudit(int user, const QString& text);

} // namespace talmira
