#pragma once

// What this process holds in memory, as the system counts it.

#include <QByteArray>

namespace talmira {

/// A figure of the process's memory in MB: "VmRSS" what it holds, "VmHWM" the most that it held since
/// `forgetPeak`.
qint64 megabytes(const QByteArray& field);
/// Starts the peak ("VmHWM") again from what the process holds now.
void forgetPeak();

} // namespace talmira
