#pragma once

// The process keeps one current error: the last one that a program recorded.

#include <QString>

#include <memory>
#include <optional>

namespace talmira {

/// A program, as it names itself in errors.
class DaxProgram {
public:
    DaxProgram() = default;
    DaxProgram(const QString& name, const QString& description)
        : m_name(name.trimmed()), m_description(description.trimmed())
    {
    }

    QString getNombre() const { return m_name; }
    QString getDescripcion() const { return m_description; }
    QString toString() const { return m_name + u' ' + m_description; }

private:
    QString m_name;
    QString m_description;
};

/// Whose error it is.
enum class ErrorLevel { User = 0, Program = 1 };

struct DaxError {
    int code = 0;
    QString text;
    DaxProgram creator;                 ///< The program that recognised it.
    std::optional<DaxProgram> notifier; ///< The program that reported it to the user.
    QString context;                    ///< What it is about; may have several lines.
    ErrorLevel level = ErrorLevel::User;
};

void xseterror(int code, const QString& text, const QString& program, const QString& description,
               const QString& context, ErrorLevel level);
/// The current error, which outlives its turn for whoever keeps it. When there is none, it records
/// "Desconocido" with code 0.
std::shared_ptr<const DaxError> xgetError();
bool hasCurrentError();
/// Names the notifier of the current error, if there is one.
void xnotifica(const QString& program, const QString& description);
void xNoError();

} // namespace talmira
