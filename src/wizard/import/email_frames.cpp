/*
 * Edits the settings of the e-mail that reports on an import, and decides when it is sent.
 * TfrmSMTPEmail fills its controls from a settings object and gives them back only through SaveTo,
 * so the caller chooses whether edits count. TfrmSendEmailOptions opens that frame in a dialog and
 * adds the send mode, and TfrmMVImportLoggingOptions places the result among the logging options.
 * MakeImportNotice turns plain settings into a message ready to send.
 */
#include "wizard/import/email_frames.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "gui/forms/dialog.h"
#include "gui/frames/info_panel.h"
#include "jobs/import/import_defaults.h"
#include "pages/common/controls.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace morvane {
namespace {

// TCP port numbers have 16 bits, so this is the highest one.
constexpr int kLastPort = 65535;
constexpr int kBodyWidth = 640;

} // namespace

// Takes the settings by value, so the handlers are set on a copy and the caller's object stays as
// it was. The lambda copies the flag too, and can be called after this function has returned.
TSMTPEmail MakeImportNotice(TSMTPEmail settings, bool success) {
    settings.OnPrepareBody = [success](const QString& body) { return ComposeImportNotice(body, success); };
    settings.OnError = &ShowErrorMessage;
    return settings;
}

TfrmSMTPEmail::TfrmSMTPEmail(const QString& information, const TSMTPEmail& settings, QWidget* parent)
    : TfrmBase(parent), body_(NewControl<QPlainTextEdit>("meText", settings.Body.join(u'\n'))),
      port_(NewSpinBox("edPort", 0, settings.Port)),
      useAuthentication_(NewControl<QCheckBox>("cbUseAuthentication",
                                               LookupLangString("langUseAuthentication", "Use Authentication"))),
      useSSL_(NewControl<QCheckBox>("cbUseSSL", LookupLangString("langUseSSL", "Use SSL"))) {
    // Tab moves on to the next control and does not put a tab character into the text.
    body_->setTabChangesFocus(true);
    body_->setMinimumWidth(kBodyWidth);
    QHBoxLayout* groups = NewRow(nullptr, 0, kSectionSpacing);
    groups->addWidget(NewAddressGroup(settings), 1);
    groups->addWidget(NewServerGroup(settings), 1);
    QVBoxLayout* column = NewColumn(this);
    column->addLayout(groups);
    column->addWidget(
        NewCaptioned(LookupLangString("langSubject", "Subject"), NewEdit("edSubject", &TSMTPEmail::Subject, settings)));
    column->addWidget(NewLabelFor(LookupLangString("langText", "Text"), body_));
    column->addWidget(body_, 1);
    column->addWidget(NewControl<TfrmModernInfoPanel>("pnlInfo", information));
}

// Remembers which member the edit belongs to, so SaveTo can copy all of them in one loop. A
// further text setting needs just one more call of this method; a member used twice would take the
// text of the later edit.
QLineEdit* TfrmSMTPEmail::NewEdit(const QString& name, QString TSMTPEmail::*member, const TSMTPEmail& settings) {
    auto* edit = NewControl<QLineEdit>(name, settings.*member);
    edits_.append({edit, member});
    return edit;
}

QWidget* TfrmSMTPEmail::NewAddressGroup(const TSMTPEmail& settings) {
    auto* group = new QGroupBox(LookupLangString("langAddresses", "Addresses"));
    QFormLayout* form = NewForm(group, kTabMargin);
    form->addRow(LookupLangString("langEmailFrom", "From"),
                 NewEdit("edFromAddress", &TSMTPEmail::FromAddress, settings));
    form->addRow(LookupLangString("langName", "Name"), NewEdit("edFromName", &TSMTPEmail::FromName, settings));
    form->addRow(LookupLangString("langEmailTo", "To"), NewEdit("edTo", &TSMTPEmail::ToAddresses, settings));
    form->addRow(LookupLangString("langEmailCc", "Cc"), NewEdit("edCc", &TSMTPEmail::CcAddresses, settings));
    form->addRow(LookupLangString("langEmailBcc", "Bcc"), NewEdit("edBcc", &TSMTPEmail::BccAddresses, settings));
    return group;
}

QWidget* TfrmSMTPEmail::NewServerGroup(const TSMTPEmail& settings) {
    // Both edits are made before the form because the handler of the check box captures them.
    QLineEdit* userName = NewEdit("edUsername", &TSMTPEmail::UserName, settings);
    QLineEdit* password = NewEdit("edPassword", &TSMTPEmail::Password, settings);
    password->setEchoMode(QLineEdit::Password);
    port_->setMaximum(kLastPort);

    auto* group = new QGroupBox(LookupLangString("langSMTPSettings", "SMTP settings"));
    QFormLayout* form = NewForm(group, kTabMargin);
    form->addRow(LookupLangString("langHost", "Host"), NewEdit("edHost", &TSMTPEmail::Host, settings));
    form->addRow(LookupLangString("langPort", "Port"), port_);
    form->addRow(useAuthentication_);
    form->addRow(LookupLangString("langUsername", "Username"), userName);
    form->addRow(LookupLangString("langPassword", "Password"), password);
    form->addRow(useSSL_, NewButton("buSendTestEmail", LookupLangString("langSendTestEmail", "Send test e-mail"),
                                    [this] { SendTest(); }));

    // Ticked before the handler is connected, so that the real setting below takes effect either
    // way. If it is false, the box changes, toggled fires and both edits are disabled. If it is
    // true, nothing fires and the edits are enabled already. From the default unticked state, a
    // false setting would fire nothing and leave them enabled.
    useAuthentication_->setChecked(true);
    Connect(useAuthentication_, &QCheckBox::toggled, this, [this, userName, password] {
        for (QLineEdit* edit : {userName, password})
            SetControlEnabledWithLabel(edit, useAuthentication_->isChecked());
    });
    useAuthentication_->setChecked(settings.UseAuthentication);
    useSSL_->setChecked(settings.UseSSL);
    return group;
}

void TfrmSMTPEmail::SaveTo(TSMTPEmail& settings) const {
    for (const auto& [edit, member] : edits_)
        settings.*member = edit->text();
    // Reverses the join in the constructor: two lines of text give two entries. An empty text
    // gives a list with one empty entry, which joins to an empty text again.
    settings.Body = body_->toPlainText().split(u'\n');
    settings.Port = port_->value();
    settings.UseAuthentication = useAuthentication_->isChecked();
    settings.UseSSL = useSSL_->isChecked();
}

void TfrmSMTPEmail::SendTest() const {
    // Built from the controls, so the test uses what is on screen even before the dialog is
    // accepted, and the edited settings are not touched.
    TSMTPEmail settings;
    SaveTo(settings);
    // The body is composed as for a successful import. A false result shows nothing here, because
    // MakeImportNotice has set ShowErrorMessage as the error handler.
    if (MakeImportNotice(settings, true).Send())
        ShowInfoMessage(LookupLangString("langTestEmailSendSuccessfully", "Test e-mail sent successfully!"));
}

TfrmSendEmailOptions::TfrmSendEmailOptions(const QString& information, TSMTPEmail& settings, QWidget* parent)
    : TfrmBase(parent), send_(NewControl<QCheckBox>("chSendEmail", LookupLangString("langSendEmail", "Send E-mail"))),
      always_(NewControl<QRadioButton>("rbAlways", LookupLangString("langAlways", "Always"))),
      onlyOnErrors_(
          NewControl<QRadioButton>("rbOnlyOnErrors", LookupLangString("langOnlyOnErrors", "Only on errors"))) {
    // The settings are captured by reference and must outlive this frame. The information text is
    // copied, since the parameter may be gone by the time the button is clicked.
    const auto editSettings = [this, information, &settings] {
        TfrmSMTPEmail frame(information, settings);
        // A cancelled dialog skips SaveTo, and the frame's edits vanish with it.
        if (ExecuteFrameDialog(this, LookupLangString("langEmailSettings", "E-mail settings"), frame))
            frame.SaveTo(settings);
    };
    QWidget* details =
        NewLine({always_, onlyOnErrors_,
                 NewButton("buEmailSettings", LookupLangString("langEmailSettingsCommand", "E-mail settings..."),
                           editSettings)});
    QHBoxLayout* row = NewRow(this, 0, kOptionIndent);
    row->addWidget(send_);
    row->addWidget(details, 1);
    // Gives the radio buttons a choice from the start, so ticking the box at once means a definite
    // mode. The details start disabled to match the unticked box, and the handler keeps them so
    // from then on.
    always_->setChecked(true);
    details->setEnabled(false);
    Connect(send_, &QCheckBox::toggled, this, [this, details] { details->setEnabled(send_->isChecked()); });
}

// The check box outranks the radio buttons: unticked gives slNever, even with "Only on errors"
// selected.
TSendLogMode TfrmSendEmailOptions::GetSendMode() const {
    if (!send_->isChecked())
        return slNever;
    return always_->isChecked() ? slAlways : slOnErrors;
}

void TfrmSendEmailOptions::SetSendMode(TSendLogMode mode) {
    // For slNever the box is cleared and "Always" is selected, which is then the mode if the user
    // ticks the box later. Each of the three modes comes back unchanged from GetSendMode.
    send_->setChecked(mode != slNever);
    (mode == slOnErrors ? onlyOnErrors_ : always_)->setChecked(true);
}

TfrmMVImportLoggingOptions::TfrmMVImportLoggingOptions(TSMTPEmail& settings, QWidget* parent)
    : TfrmLoggingOptions(parent),
      email_(NewControl<TfrmSendEmailOptions>(
          "pnlEmail",
          LookupLangString("langTemplateForEmailBodyText",
                           "You can use <b>%product_name%</b>, <b>%product_version%</b>, <b>%import_date%</b> and "
                           "<b>%import_result%</b> tags in the body text."),
          settings)) {
    Client()->addWidget(email_);
    SetTimestampLinkVisible(true);
}

void TfrmMVImportLoggingOptions::LoggingChanged() {
    TfrmLoggingOptions::LoggingChanged();
    // The e-mail options are disabled with logging but keep their values. GetSendMode reads the
    // check box and not the enabled state, so its answer does not change when logging is turned
    // off.
    email_->setEnabled(GetLoggingEnabled());
}

} // namespace morvane
