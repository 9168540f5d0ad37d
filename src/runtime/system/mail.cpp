/*
 * Keeps one mail connection for the whole process: xmLogin fills it, xmSend throws unless it is
 * filled, and xmLogout empties it.
 */
#include "runtime/system/mail.h"

#include <stdexcept>

namespace talmira {

namespace {

std::optional<DaxMail> mailer;

} // namespace

void DaxMail::newMessage(const MailMessage& message) const
{
    if (isActive())
        sendMail(m_command, message);
}

std::optional<DaxMail> getMailApplication()
{
    const DaxMail mail;
    return mail.isActive() ? std::optional(mail) : std::nullopt;
}

bool xmLogin()
{
    // Looks for the command afresh; a failed login also drops an earlier connection.
    mailer = getMailApplication();
    return mailer.has_value();
}

void xmSend(const MailMessage& message)
{
    if (!mailer)
        throw std::runtime_error("No hay una conexión de correo abierta.");
    mailer->newMessage(message);
}

void xmLogout()
{
    mailer.reset();
}

} // namespace talmira
