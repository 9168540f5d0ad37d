#pragma once

#include <QString>

namespace talmira {

/// Makes an error the current one, with the text and level that belong to its code.
void pseterror(int code, const QString& program, const QString& description, const QString& context);

} // namespace talmira
