#pragma once

// The library's own questions and dialogs.

#include "forms/messages.h"

#include <QStringList>

namespace talmira {

struct Destination;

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

/// Asks for a vintage; 0 when the user leaves.
void waskanio(const QString& question, int& year);

/// Asks where a printed report goes.
void wsalidareporte(const QString& title, Destination& destination);

/// Asks for a file and, unless one is given, its format. When the user leaves, the file comes back empty and
/// the format as it was.
void wexporta(QString& file, QString& format);
/// The same with DBF and DAT, and RTF when that is the format given.
void wexpxls(QString& file, QString& format);

/// Runs a popup menu program through the caller's look-up of programs by name.
void xPopUp(const QString& name, const std::function<void(const QString& name)>& runProgram);

} // namespace talmira
