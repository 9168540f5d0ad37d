#pragma once

// A procedure records an error and hands back its code; the screen that called it reports it.

#include "runtime/errors/current_error.h"
#include "runtime/errors/error_codes.h"

#include <functional>

namespace talmira {

/// Records an error with the text of its code, and gives the code back:
/// `return recordError(ErrorCode::OrderNotDraft, self, context);`
int recordError(int code, const DaxProgram& program, const QString& context = {});

/// Runs work that returns an error code. After an error or an exception, what it wrote is undone.
int allOrNothing(const std::function<int()>& work);
/// Likewise, but it ends the whole transaction: with a commit, or else a roll-back.
int commitOrRollBack(const std::function<int()>& work);

enum class ErrorReport {
    Window = 0,
    LogAndWindow = 1,
    Log = 2,
    Box = 3, ///< A warning with the error's context, or else its text.
    Clear = 4,
};

/// Reports the current error on behalf of a program.
void perror(const QString& program, const QString& description, ErrorReport how = ErrorReport::Window);
/// Records an error and reports it.
void perrorx(int code, const QString& program, const QString& description, const QString& context = {},
             ErrorReport how = ErrorReport::Window);

/// Shows a text until the user presses a key or clicks.
void xnotify(const QString& text);

} // namespace talmira
