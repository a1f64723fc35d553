/// The settings of an e-mail notice, and its sending.
#pragma once

#include "core/storage/storage_item.h"

#include <QStringList>
#include <functional>

namespace morvane {

/// Templates store the numbers.
enum TSendLogMode { slNever, slAlways, slOnErrors };

/// Copy it by assignment.
class TSMTPEmail : public IStorable {
public:
    void SetDefaults() { *this = {}; }
    void Store(TStorageItem& item) const override;
    /// What the item lacks becomes empty, 0 or false.
    void Restore(const TStorageItem& item) override;

    /// False after a failure, which goes to OnError.
    bool Send() const;
    /// Sends the message with the log attached when the mode asks for it; false when nothing went out.
    bool SendLog(TSendLogMode mode, bool success, const QString& logFileName);

    QString FromAddress = "Your e-mail";
    QString FromName = "Your name";
    // Addresses are separated by commas.
    QString ToAddresses = "To";
    QString CcAddresses;
    QString BccAddresses;
    QString Subject = "Subject";
    QStringList Body = {"Body text"};
    QString Host = "SMTP server";
    int Port = 25;
    bool UseAuthentication = true;
    QString UserName = "Username";
    QString Password;
    /// TLS from the first byte, with the server's certificate and name verified.
    bool UseSSL = false;

    // These three are not stored.
    QStringList Attachments;
    std::function<QString(const QString& body)> OnPrepareBody;
    std::function<void(const QString& message)> OnError;
};

} // namespace morvane
