/*
 * Keeps the settings of an e-mail in a storage item and sends the message. Store and Restore
 * mirror each other name by name. SendLog decides whether a log is due and then goes through Send,
 * which hands the message to SendSmtpMessage and turns an EMailError into a false result and an
 * OnError event.
 */
#include "wizard/jobs/mail/smtp_email.h"

#include "core/objects/event.h"
#include "core/text/lines.h"
#include "core/text/scramble.h"
#include "wizard/jobs/mail/smtp_client.h"

namespace morvane {

// Attachments and the two callbacks are not written, so whoever restores an e-mail has to set them
// again.
void TSMTPEmail::Store(TStorageItem& item) const {
    TPropertySuite& properties = item.Properties();
    properties.Add("from_address", FromAddress);
    properties.Add("from_name", FromName);
    properties.Add("to_addresses", ToAddresses);
    properties.Add("cc_addresses", CcAddresses);
    properties.Add("bcc_addresses", BccAddresses);
    properties.Add("subject", Subject);
    properties.Add("host", Host);
    properties.AddInteger("port", Port);
    properties.AddBool("use_authentication", UseAuthentication);
    properties.Add("username", UserName);
    // Restore undoes this with UnscrambleText, so the two calls must change together.
    properties.Add("password", ScrambleText(Password));
    properties.AddBool("use_ssl", UseSSL);
    item.AddChild("body", LinesToText(Body));
}

void TSMTPEmail::Restore(const TStorageItem& item) {
    const TPropertySuite& properties = item.Properties();
    FromAddress = properties.ReadString("from_address");
    FromName = properties.ReadString("from_name");
    ToAddresses = properties.ReadString("to_addresses");
    CcAddresses = properties.ReadString("cc_addresses");
    BccAddresses = properties.ReadString("bcc_addresses");
    Subject = properties.ReadString("subject");
    Host = properties.ReadString("host");
    Port = properties.ReadInteger("port");
    UseAuthentication = properties.ReadBool("use_authentication");
    UserName = properties.ReadString("username");
    Password = UnscrambleText(properties.ReadString("password"));
    UseSSL = properties.ReadBool("use_ssl");
    Body = SplitLines(item.ReadChildValue("body"));
}

// What OnPrepareBody answers goes into this one message only; Body itself stays as it is, so a
// second call starts from the same text. Exceptions other than EMailError pass through to the
// caller.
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

// With slOnErrors, a successful run sends nothing and a failed one sends the log. False means
// either that no mail was due or that sending failed, and OnError fires only in the second case.
bool TSMTPEmail::SendLog(TSendLogMode mode, bool success, const QString& logFileName) {
    if (mode == slNever || (mode == slOnErrors && success))
        return false;
    // Replaces the whole list, and the log stays attached after the call.
    Attachments = {logFileName};
    return Send();
}

} // namespace morvane
