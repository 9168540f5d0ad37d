#pragma once

#include <QString>

namespace talmira {

/// "sqlite" or "postgresql": the engine that this run of the tests uses (--engine=).
QString testEngine();

} // namespace talmira
