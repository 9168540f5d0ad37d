/*
 * Turns a MailMessage into the text of a mail and pipes it to the system's mail command.
 * Recipients are checked first, so a bad one throws before the command is started. The headers are
 * plain ASCII, and subject and body travel in base64.
 */
#include "runtime/system/mail_transport.h"

#include "platform/desktop.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <stdexcept>

namespace talmira {

namespace {

[[noreturn]] void mailFailed(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

/// The bare addresses. The pattern lets through nothing that could start a header, an option, a pipe or a
/// file's path.
QStringList addresses(QString recipients)
{
    // A quoted name may hold a separator, so it goes before the split: `"Ventas, Sur" <sur>` is
    // left as `<sur>`, and then as `sur`.
    static const QRegularExpression quotedName(R"("[^"]*"(?=\s*<))");
    static const QRegularExpression separator("[;,]");
    static const QRegularExpression named(R"(\A[^<>]*<(.*)>\z)");
    // The domain is optional, which lets a local account through. Here \w matches ASCII only, so
    // toLatin1 in addressHeader loses nothing.
    static const QRegularExpression address(R"(\A\w[\w.+'=&-]*(@\w[\w.-]*)?\z)");

    QStringList found;
    for (const QString& entry : recipients.remove(quotedName).split(separator)) {
        const QString recipient = entry.trimmed().replace(named, "\\1");
        if (address.match(recipient).hasMatch())
            found << recipient;
        else if (!entry.trimmed().isEmpty())
            mailFailed("La dirección de correo no es válida: " + entry.simplified());
    }
    return found;
}

/// Always encoded, so that nothing in a subject can be read as part of the header.
QByteArray encodedSubject(const QString& subject)
{
    constexpr int lettersPerWord = 9; // Of up to 4 bytes each, for lines of at most 76.
    // Split by code points, so that no surrogate pair is cut between two words. Nine letters make
    // at most 36 bytes, or 48 in base64; with the 12 of the wrapping that is 60, and "Subject: "
    // brings the first line to 69.
    const QList<uint> letters = subject.simplified().toUcs4();
    QByteArrayList words;
    for (qsizetype first = 0; first < letters.size(); first += lettersPerWord) {
        const QList<uint> word = letters.mid(first, lettersPerWord);
        const std::u32string text(word.begin(), word.end());
        words << "=?UTF-8?B?" + QString::fromStdU32String(text).toUtf8().toBase64() + "?=";
    }
    // A line break and a blank continue the header; mail readers drop that blank between two
    // encoded words.
    return words.join("\n ");
}

QByteArray encodedBody(QString text)
{
    constexpr int lineLength = 76;
    // Line ends are first brought to "\n", since otherwise a "\r\n" would become "\r\r\n".
    const QByteArray encoded = text.replace("\r\n", "\n").replace("\n", "\r\n").toUtf8().toBase64();
    QByteArray body;
    for (qsizetype first = 0; first < encoded.size(); first += lineLength)
        body += encoded.mid(first, lineLength) + '\n';
    return body;
}

QByteArray addressHeader(const QByteArray& name, const QStringList& addresses)
{
    return addresses.isEmpty() ? QByteArray() : name + ": " + addresses.join(",\n ").toLatin1() + '\n';
}

} // namespace

QString findMailCommand()
{
    const QString onPath = QStandardPaths::findExecutable("sendmail");
    // These folders are often not on an ordinary user's path.
    return onPath.isEmpty() ? QStandardPaths::findExecutable("sendmail", {"/usr/sbin", "/usr/lib"}) : onPath;
}

void sendMail(const QString& command, const MailMessage& message)
{
    const QStringList to = addresses(message.to);
    const QStringList copy = addresses(message.copy);
    // Blind copies reach the command as arguments but get no header, so the other recipients do
    // not see them.
    const QStringList everyone = to + copy + addresses(message.blindCopy);
    if (everyone.isEmpty())
        mailFailed("El mensaje no tiene destinatarios.");

    const QByteArray content = addressHeader("To", to) + addressHeader("Cc", copy)
                               + "Subject: " + encodedSubject(message.subject)
                               + "\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
                                 "Content-Transfer-Encoding: base64\n\n"
                               + encodedBody(message.text);
    // "-i" keeps a line with a lone point from ending the message, and "--" ends the options
    // before the recipients.
    if (!pipeToProgram(command, QStringList{"-i", "--"} + everyone, content))
        mailFailed("No se pudo enviar el mensaje de correo.");
}

} // namespace talmira
