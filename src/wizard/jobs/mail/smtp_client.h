/// Hands one message to an SMTP server.
#pragma once

#include "platform/errors.h"
#include "wizard/jobs/mail/smtp_email.h"

namespace morvane {

class EMailError : public EError {
public:
    using EError::EError;
};

/// Raises EMailError. Attachments are streamed from their files.
void SendSmtpMessage(const TSMTPEmail& email, const QString& body);

} // namespace morvane
