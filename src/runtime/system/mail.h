#pragma once

// Mail goes out through the system's mail command, under the account that it is set up with.

#include "runtime/system/mail_transport.h"

#include <optional>

namespace talmira {

class DaxMail {
public:
    /// False on a station that cannot send mail.
    bool isActive() const { return !m_command.isEmpty(); }
    /// Does nothing unless it is active; throws when the message cannot be sent.
    void newMessage(const MailMessage& message) const;
    void exitMailApplication() { m_command.clear(); }

private:
    QString m_command = findMailCommand();
};

/// Nothing on a station that cannot send mail.
std::optional<DaxMail> getMailApplication();

/// Opens the process's own mail connection; false on a station that cannot send mail.
[[nodiscard]] bool xmLogin();
/// Throws when that connection is not open, or the message cannot be sent.
void xmSend(const MailMessage& message);
void xmLogout();

} // namespace talmira
