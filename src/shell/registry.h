#pragma once

#include "forms/program.h"

namespace talmira {

/// The program that a menu option names, in any case; null when there is none such.
const Program* findProgram(const QString& name);

/// The programs that open one panel with a fixed letter.
Programs launchers();

} // namespace talmira
