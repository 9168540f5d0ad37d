#pragma once

#include <QString>

namespace talmira {

/// Appends the current error, if there is one, to the log. The log is a file so that it neither commits the
/// caller's work nor vanishes with a rollback.
void psaveerror();
QString errorLogPath();

} // namespace talmira
