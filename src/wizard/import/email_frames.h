// The frames that set up the notice that is mailed after an import.
#pragma once

#include "jobs/mail/smtp_email.h"
#include "pages/import/import_option_frames.h"

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace morvane {

/// A copy of the settings that fills in the tags of the body, and shows a failure to send in a message box.
TSMTPEmail MakeImportNotice(TSMTPEmail settings, bool success);

/// Edits the addresses, the text and the server of a message.
class TfrmSMTPEmail : public TfrmBase {
    Q_OBJECT

public:
    TfrmSMTPEmail(const QString& information, const TSMTPEmail& settings, QWidget* parent = nullptr);

    void SaveTo(TSMTPEmail& settings) const;

private:
    QLineEdit* NewEdit(const QString& name, QString TSMTPEmail::*member, const TSMTPEmail& settings);
    QWidget* NewAddressGroup(const TSMTPEmail& settings);
    QWidget* NewServerGroup(const TSMTPEmail& settings);
    void SendTest() const;

    QList<std::pair<QLineEdit*, QString TSMTPEmail::*>> edits_;
    QPlainTextEdit* body_;
    QSpinBox* port_;
    QCheckBox* useAuthentication_;
    QCheckBox* useSSL_;
};

/// When the notice is sent, with a button for the settings that it borrows.
class TfrmSendEmailOptions : public TfrmBase {
    Q_OBJECT

public:
    TfrmSendEmailOptions(const QString& information, TSMTPEmail& settings, QWidget* parent = nullptr);

    TSendLogMode GetSendMode() const;
    void SetSendMode(TSendLogMode mode);

private:
    QCheckBox* send_;
    QRadioButton* always_;
    QRadioButton* onlyOnErrors_;
};

/// The logging options with the notice, which needs a log to attach.
class TfrmMVImportLoggingOptions : public TfrmLoggingOptions {
    Q_OBJECT

public:
    explicit TfrmMVImportLoggingOptions(TSMTPEmail& settings, QWidget* parent = nullptr);

    TfrmSendEmailOptions& Email() const { return *email_; }

protected:
    void LoggingChanged() override;

private:
    TfrmSendEmailOptions* email_;
};

} // namespace morvane
