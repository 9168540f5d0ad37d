#pragma once

#include <QString>

namespace talmira {

/// What follows --name= on the command line; empty when it is not there.
QString testOption(const QString& name);
/// "sqlite" or "postgresql": the engine that this run of the tests uses (--engine=).
QString testEngine();

} // namespace talmira
