/*
 * Keeps the process's one error behind a shared pointer, which xseterror replaces and xNoError
 * empties.
 */
#include "runtime/errors/current_error.h"

namespace talmira {

namespace {

std::shared_ptr<DaxError> current;

} // namespace

void xseterror(int code, const QString& text, const QString& program, const QString& description,
               const QString& context, ErrorLevel level)
{
    // A new object each time, so a pointer that xgetError gave out earlier still shows its own
    // error. The notifier starts empty until xnotifica fills it.
    current = std::make_shared<DaxError>(DaxError{
        .code = code, .text = text, .creator = {program, description}, .context = context, .level = level});
}

std::shared_ptr<const DaxError> xgetError()
{
    if (!current)
        xseterror(0, "Desconocido", {}, {}, {}, ErrorLevel::User);
    return current;
}

bool hasCurrentError()
{
    return current != nullptr;
}

void xnotifica(const QString& program, const QString& description)
{
    if (current)
        current->notifier = DaxProgram(program, description);
}

void xNoError()
{
    current.reset();
}

} // namespace talmira
