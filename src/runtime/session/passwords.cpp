#include "runtime/session/passwords.h"

#include "database/settings.h"
#include "platform/files/code_pages.h"
#include "values/text.h"

#include <sodium.h>

namespace talmira {

namespace {

constexpr int legacyLength = 10;

/// The cost of every password hashed from now on. Argon2id at the setting of OWASP's equally strong list that
/// needs the least memory (7 MiB, 5 passes in place of 19 MiB, 2 passes), since the login is the peak of the
/// program's memory. A stored hash carries its own cost, so hashes written at another setting still verify.
struct HashCost {
    unsigned long long passes;
    size_t memory;
};
constexpr HashCost passwordCost{.passes = 5, .memory = size_t(7) << 20};

std::optional<QString> scrambled(const QString& text, const QString& settings)
{
    bool hasThreshold = false;
    bool hasAmount = false;
    const int threshold = setting(settings + "_password_threshold").toInt(&hasThreshold);
    const int amount = setting(settings + "_password_amount").toInt(&hasAmount);
    if (!hasThreshold || !hasAmount)
        return {};
    QByteArray bytes = toWindows1252(text);
    for (char& byte : bytes)
        byte = char(uchar(byte) + (uchar(byte) > threshold ? -amount : amount));
    return fromWindows1252(bytes);
}

void startSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("No se pudo iniciar el cifrado de contraseñas.");
}

} // namespace

std::optional<QString> xencripta(const QString& text)
{
    return scrambled(text, "legacy");
}

std::optional<QString> encripta(const QString& text)
{
    return xencripta(padded(text, legacyLength));
}

std::optional<QString> encripta7(const QString& text)
{
    return scrambled(padded(text, legacyLength), "legacy7");
}

QString hashClave(const QString& password)
{
    startSodium();
    const QByteArray bytes = trimmedRight(password).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), bytes.size(), passwordCost.passes, passwordCost.memory)
        != 0)
        throw std::runtime_error("No hay memoria para cifrar la contraseña.");
    return hash;
}

bool verificaClave(const QString& password, const QString& stored)
{
    if (trimmedRight(stored).size() <= legacyLength)
        return encripta(password) == padded(stored, legacyLength);
    startSodium();
    const QByteArray bytes = trimmedRight(password).toUtf8();
    const QByteArray hash = trimmedRight(stored).toLatin1().leftJustified(crypto_pwhash_STRBYTES, '\0');
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), bytes.size()) == 0;
}

} // namespace talmira
