#pragma once

// The library's own questions and dialogs.

#include "forms/messages.h"

#include <QStringList>

namespace talmira {

inline const QString confirmationTitle = "Confirmación de usuario";

inline bool askYN(const QString& question)
{
    return ask(question, confirmationTitle, Answer::No);
}

inline Answer askYNC(const QString& question)
{
    return askOrCancel(question, confirmationTitle, Answer::No);
}

inline void msgnw(const QString& text)
{
    showStatus(text);
}

/// The file chosen in the file dialog, which need not exist; empty when cancelled. `types` reads
/// "Description:EXT;Description:EXT", and stands for the export formats when empty.
QString xgetFile(const QString& types = {});
/// The dialog's filters for such a list.
QStringList fileFilters(const QString& types);

/// Runs a popup menu program through the caller's look-up of programs by name.
void xPopUp(const QString& name, const std::function<void(const QString& name)>& runProgram);

} // namespace talmira
