#pragma once

#include <QString>

namespace talmira {

/// A plain-text message. Recipients are parted by ";" or ",", each an address or "Name <address>".
struct MailMessage {
    QString to;
    QString copy;
    QString blindCopy;
    QString subject;
    QString text;
};

/// The system's `sendmail` command, or one that stands in for it; empty when there is none.
QString findMailCommand();
/// Throws for a recipient that is not an address, and when the command refuses the message.
void sendMail(const QString& command, const MailMessage& message);

} // namespace talmira
