/// Hands one message to an SMTP server.
#pragma once

#include "jobs/mail/smtp_email.h"
#include "platform/errors.h"

namespace morvane {

class EMailError : public EError {
public:
    using EError::EError;
};

/// Raises EMailError. Attachments are streamed from their files.
void SendSmtpMessage(const TSMTPEmail& email, const QString& body);

} // namespace morvane
