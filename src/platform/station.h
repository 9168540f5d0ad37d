#pragma once

#include <QString>

#include <optional>

namespace talmira {

/// The work station's name, without its domain and in capitals, as Windows networks write it.
QString machineName();
/// The name under which the person is logged on to the operating system.
QString networkUserName();

/// Replace the names, or give the real ones back. For tests.
void setMachineName(std::optional<QString> name);
void setNetworkUserName(std::optional<QString> name);

} // namespace talmira
