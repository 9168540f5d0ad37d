#pragma once

#include "values/mask.h"

namespace talmira {

/// Of every field in which a password is typed.
inline Mask passwordMask()
{
    return chars(10).upperCase();
}

// The scrambled forms of older databases. Their threshold and amount are settings
// ("legacy_password_threshold" and "legacy_password_amount"; "legacy7_..." for `encripta7`); while those are
// unset there is no result.

std::optional<QString> xencripta(const QString& text);
/// Of the text filled or cut to 10 characters.
std::optional<QString> encripta(const QString& text);
std::optional<QString> encripta7(const QString& text);

/// The salted hash that is stored for a password.
QString hashClave(const QString& password);
/// Accepts the hash and, when its settings are given, the ten-character form of older databases.
bool verificaClave(const QString& password, const QString& stored);

} // namespace talmira
