#pragma once

// A text of the console, or a read of the table browser, run in a process of the program's own whose memory
// the system bounds: whatever the server sends back for it (rows, an error's words, notices) and whatever its
// driver does with that, only the rows measured within the limits and words cut to a few kilobytes reach the
// station. The process ends with its text; its end by its bound, or by any fault of the driver, is told as a
// refusal of ours, and the station goes on.

#include "database/settings.h"
#include "database/statement.h"

#include <functional>

namespace talmira {

/// The argument with which the program starts as such a process.
inline constexpr char textReaderArgument[] = "--lector-de-consultas";
/// The most memory that the process may take, the program's own included.
inline constexpr qint64 textReaderMemory = qint64(1) << 30;
/// The most of a server's words that reach the station.
inline constexpr qsizetype textReaderWords = 4096;

/// Which login's text the process runs.
enum class TextLogin : quint8 {
    /// The read-only login's, run as `runReadOnly` does and undone.
    ReadOnly,
    /// The administrator's, on that user's login: each statement committing by itself, a query read measured
    /// where the server can open it as a cursor, and sent once.
    Own,
};

/// Runs the text over `login` in such a process; `givenUp` is asked now and then whether the user gave the
/// text up, which cancels it on the server. Throws where that process cannot be started, and with our own
/// words where it ended before it answered.
Result readInOwnProcess(const DatabaseSettings& login, const QString& text, size_t rowLimit, size_t byteLimit,
                        const std::function<bool()>& givenUp, TextLogin kind = TextLogin::ReadOnly);

/// The process's side: reads the request from its standard input, answers on its standard output, and gives
/// the exit code.
int runTextReader(int argc, char** argv);

} // namespace talmira
