#include "jobs/mail/smtp_email.h"

#include "core/objects/event.h"
#include "core/storage/storage_binder.h"
#include "core/text/lines.h"
#include "core/text/scramble.h"
#include "jobs/mail/smtp_client.h"

namespace morvane {

namespace {

// `item` is a TOptionStorer or a TOptionRestorer.
void BindEmail(auto item, auto& email) {
    item.Bind("from_address", email.FromAddress);
    item.Bind("from_name", email.FromName);
    item.Bind("to_addresses", email.ToAddresses);
    item.Bind("cc_addresses", email.CcAddresses);
    item.Bind("bcc_addresses", email.BccAddresses);
    item.Bind("subject", email.Subject);
    item.Bind("host", email.Host);
    item.Bind("port", email.Port);
    item.Bind("use_authentication", email.UseAuthentication);
    item.Bind("username", email.UserName);
    item.BindAccess(
        "password", email, [](auto& self) { return ScrambleText(self.Password); },
        [](auto& self, const auto& text) { self.Password = UnscrambleText(text); });
    item.Bind("use_ssl", email.UseSSL);
    item.BindLines("body", email.Body);
}

} // namespace

void TSMTPEmail::Store(TStorageItem& item) const {
    BindEmail(TOptionStorer(item), *this);
}

void TSMTPEmail::Restore(const TStorageItem& item) {
    BindEmail(TOptionRestorer(item), *this);
}

bool TSMTPEmail::Send() const {
    const QString body = LinesToText(Body);
    try {
        SendSmtpMessage(*this, OnPrepareBody ? OnPrepareBody(body) : body);
        return true;
    } catch (const EMailError& error) {
        FireEvent(OnError, error.Message());
        return false;
    }
}

bool TSMTPEmail::SendLog(TSendLogMode mode, bool success, const QString& logFileName) {
    if (mode == slNever || (mode == slOnErrors && success))
        return false;
    Attachments = {logFileName};
    return Send();
}

} // namespace morvane
