#pragma once

#include <QString>

#include <stdexcept>

namespace talmira {

/// A rule saying no. It ends the user's step; the screen shows the text, if there is one, and stays as it is.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& text) : std::runtime_error(text.toStdString()) {}
};

[[noreturn]] inline void refuse(const QString& text = {})
{
    throw Refusal(text);
}

inline void refuseIf(bool broken, const QString& text)
{
    if (broken)
        refuse(text);
}

} // namespace talmira
