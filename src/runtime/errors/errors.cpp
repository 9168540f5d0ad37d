/*
 * Joins recording, undoing and reporting of errors. A procedure returns the code from recordError,
 * allOrNothing or commitOrRollBack undoes its writes when that code is not 0, and the screen then
 * calls perror.
 */
#include "runtime/errors/errors.h"

#include "database/connection.h"
#include "forms/messages.h"
#include "runtime/errors/error_log.h"
#include "runtime/errors/error_recorder.h"
#include "ui/error_window.h"
#include "ui/small_dialogs.h"
#include "values/text.h"

namespace talmira {

int recordError(int code, const DaxProgram& program, const QString& context)
{
    pseterror(code, program.getNombre(), program.getDescripcion(), context);
    return code;
}

int allOrNothing(const std::function<int()>& work)
{
    Savepoint savepoint;
    const int error = work();
    // When work throws, neither branch runs, and undoing is left to the destructor of the
    // savepoint.
    if (error)
        savepoint.undo();
    else
        savepoint.keep();
    return error;
}

int commitOrRollBack(const std::function<int()>& work)
{
    try {
        const int error = work();
        if (error)
            rollback();
        else
            commit();
        // The commit is inside the try as well, so a commit that throws is also rolled back before
        // the exception goes on.
        return error;
    } catch (...) {
        rollback();
        throw;
    }
}

void perror(const QString& program, const QString& description, ErrorReport how)
{
    if (how == ErrorReport::Clear) {
        xNoError();
        return;
    }
    // Before the log and the window, since both print the notifier.
    xnotifica(program, description);
    if (how == ErrorReport::Box) {
        const auto error = xgetError();
        warn(isBlank(error->context) ? error->text : error->context);
        return;
    }
    // Before xgetError, which would record "Desconocido": with no current error the log gets no
    // line, though the window still opens.
    if (how != ErrorReport::Window)
        psaveerror();
    if (how != ErrorReport::Log) {
        const auto error = xgetError();
        showErrorWindow({error->code, error->text, error->context, error->creator.toString(),
                         error->notifier.value_or(DaxProgram()).toString()});
    }
}

void perrorx(int code, const QString& program, const QString& description, const QString& context,
             ErrorReport how)
{
    pseterror(code, program, description, context);
    perror(program, description, how);
}

void xnotify(const QString& text)
{
    if (hasDisplay())
        showWaitWindow(text);
    else
        inform(text);
}

} // namespace talmira
