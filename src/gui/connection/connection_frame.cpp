/*
 * Builds the connection form from what an empty option set of the dialect says it supports, and
 * moves values between the controls and an option set. The constructor makes the tunnel, server
 * and credential controls; the database part follows in AfterConstruction. Host, port, encoding
 * and Windows authentication controls exist even when hidden, so they are used without a null
 * check, while the tunnel and database frames may be null. Edits in the form and in its two inner
 * frames meet in Changed.
 */
#include "gui/connection/connection_frame.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/common/file_dialogs.h"
#include "platform/text/format.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace morvane {
namespace {

/// A control below its caption; hiding or disabling the control's parent takes both.
QWidget* Field(const QString& caption, QWidget* control) {
    // The new widget has no parent yet; the layout that it is added to gives it one.
    auto* field = new QWidget;
    auto* label = new QLabel(caption, field);
    label->setBuddy(control);
    QVBoxLayout* column = NewColumn(field, 0, 6);
    column->addWidget(label);
    column->addWidget(control);
    return field;
}

} // namespace

// The parameter is moved from, so the option set must come from the member helper_, which is
// declared before facts_ and thus initialized first. The order of the calls below is the order of
// the controls from top to bottom.
TfrmConnectionOptions::TfrmConnectionOptions(TConnectionOptionsFrameHelper helper, const TConnectionFrameFlags& flags,
                                             QWidget* parent)
    : TfrmConnectionPart(parent), helper_(std::move(helper)), flags_(flags), facts_(helper_.CreateOptions()),
      column_(NewColumn(this, 0, kSectionSpacing)) {
    CreateTunnelFrame();
    CreateServerOptions();
    CreateCredentials();
    LoadHostHistory();
}

void TfrmConnectionOptions::CreateTunnelFrame() {
    const int supported = (facts_->SupportsSSH() ? tkSSH : 0) | (facts_->SupportsHTTPTunnel() ? tkHTTP : 0);
    // With no kind both supported and allowed, for example SSH only in the dialect and HTTP only
    // in the flags, tunnel_ stays null, and later uses test for that.
    if ((supported & flags_.TunnelKinds) == 0)
        return;
    tunnel_ = new TfrmConnectionType(supported & flags_.TunnelKinds, this);
    tunnel_->OnChange = [this] { Changed(); };
    column_->addWidget(tunnel_);
    column_->addWidget(new TBevel);
}

void TfrmConnectionOptions::CreateServerOptions() {
    host_ = NewControl<QComboBox>("cbHost");
    MakeHistoryBox(*host_);
    port_ = NewControl<QSpinBox>("sePort");
    port_->setRange(0, kHighestPort);
    port_->setValue(facts_->GetDefaultPort());
    auto* panel = new QWidget(this);
    serverRow_ = NewRow(panel, 0, kSectionSpacing);
    serverRow_->addWidget(Field(helper_.HostTerm, host_), 1);
    serverRow_->addWidget(Field(LookupLangString("langPortNumber", "Port number"), port_));
    column_->addWidget(panel);
    // This hides the whole row, so the port and any field from AddServerField go with the host.
    panel->setHidden(!ShowsHost());
    // The parent is the widget from Field, so the caption disappears too.
    port_->parentWidget()->setHidden(!facts_->UsesPort());
    // Watching starts after the range and default port are set, so these do not count as edits.
    Watch(host_, &QComboBox::editTextChanged);
    Watch(port_, &QSpinBox::valueChanged);
}

void TfrmConnectionOptions::AddServerField(const QString& caption, QWidget* control) {
    // Position 1 is directly after the host, so a second added field would stand before the first.
    // The insertion precedes setTabOrder because Qt links only widgets of one window.
    serverRow_->insertWidget(1, Field(caption, control), 1);
    setTabOrder(host_, control);
}

void TfrmConnectionOptions::CreateCredentials() {
    login_ = NewControl<QLineEdit>("edLogin");
    password_ = NewControl<QLineEdit>("edPassword");
    password_->setEchoMode(QLineEdit::Password);
    encoding_ = NewControl<QComboBox>("cbClientEncoding");
    MakeHistoryBox(*encoding_);
    SetHistory(*encoding_, facts_->GetClientEncodings());
    windowsAuth_ = NewControl<QCheckBox>(
        "chWindowsAuth", Format(LookupLangString("langUseSomething", "Use %s"), helper_.WindowsAuthTerm));
    QHBoxLayout* row = NewRow(nullptr, 0, kSectionSpacing);
    row->addWidget(Field(LookupLangString("langUserName", "User name"), login_), 1);
    row->addWidget(Field(LookupLangString("langPassword", "Password"), password_), 1);
    row->addWidget(Field(LookupLangString("langClientEncoding", "Client encoding"), encoding_), 1);
    column_->addLayout(row);
    column_->addWidget(windowsAuth_);
    encoding_->parentWidget()->setHidden(!ShowsEncoding());
    windowsAuth_->setHidden(!facts_->SupportsWindowsAuth());
    Watch(login_, &QLineEdit::textChanged);
    Watch(password_, &QLineEdit::textChanged);
    Watch(encoding_, &QComboBox::editTextChanged);
    Watch(windowsAuth_, &QCheckBox::toggled);
}

// CreateDatabaseFrame is virtual: called from the constructor it would give the plain database
// frame even in a derived class. The stretch follows the database part to keep all controls at the
// top, and the base call comes last so that control states are set on the complete form.
void TfrmConnectionOptions::AfterConstruction() {
    if (flags_.WithDatabase)
        AddDatabaseFrame();
    column_->addStretch();
    TfrmConnectionPart::AfterConstruction();
}

void TfrmConnectionOptions::AddDatabaseFrame() {
    database_ = CreateDatabaseFrame();
    column_->addWidget(new TBevel);
    column_->addWidget(database_);
    database_->OnChange = [this] { Changed(); };
    database_->OnListDatabases = [this] { return ListDatabases(); };
    if (helper_.CanBrowse) {
        database_->SetOnBrowse([this](QString file) {
            const QString filter = JoinStrings({facts_->GetFileFilter(), "All files (*.*)|*.*"}, "|");
            // An empty answer means Cancel, and SetOnBrowse then leaves the box unchanged.
            return ExecuteFileDialog(fdOpen, file, filter, {}, facts_->GetDefaultFileExt()) ? file : QString();
        });
    }
    // This frame may be in its window already, where new controls come last for the Tab key.
    QWidget* previous = windowsAuth_;
    // Each control that takes the Tab key is linked behind the one before it: for A and B the
    // calls are windowsAuth_ to A, then A to B. Labels are passed over.
    for (QWidget* control : database_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->focusPolicy() & Qt::TabFocus)
            setTabOrder(std::exchange(previous, control), control);
    }
}

bool TfrmConnectionOptions::ShowsHost() const {
    return flags_.ForceServerOptions || facts_->UsesHost();
}

bool TfrmConnectionOptions::ShowsEncoding() const {
    return flags_.AllowClientEncoding && facts_->SupportsClientEncoding();
}

// The check mark alone does not decide, since loading sets it even when the dialect lacks the
// feature and the box is hidden.
bool TfrmConnectionOptions::UsesWindowsAuth() const {
    return facts_->SupportsWindowsAuth() && windowsAuth_->isChecked();
}

void TfrmConnectionOptions::UpdateControlStates() {
    login_->parentWidget()->setEnabled(!UsesWindowsAuth());
    password_->parentWidget()->setEnabled(!UsesWindowsAuth());
}

bool TfrmConnectionOptions::IsValid() const {
    // Each pair says whether a field is required and what it holds; a required blank one makes the
    // frame invalid. With Windows authentication a blank login passes. Before the frame is
    // initialized database_ is null and counts as a blank name, so a required database fails.
    const std::pair<bool, QString> fields[] = {
        {ShowsHost(), host_->currentText()},
        {facts_->UsesPort(), port_->text()},
        {flags_.WithDatabase && IsDatabaseRequired(), database_ ? database_->DatabaseName() : QString()},
        {!UsesWindowsAuth(), login_->text()},
        {IsPasswordRequired(), password_->text()}};
    const auto isMissing = [](const auto& field) { return field.first && IsEmptyText(field.second); };
    return std::ranges::none_of(fields, isMissing) && (!tunnel_ || tunnel_->IsValid());
}

// The inner frames are loaded through LoadOptions, which mutes their own change reports as well.
// The spin box holds the port within 0 to kHighestPort.
void TfrmConnectionOptions::LoadFromOptions(const TConnectionOptions& options) {
    if (tunnel_)
        tunnel_->LoadOptions(options);
    if (database_)
        database_->LoadOptions(options);
    host_->setEditText(options.Host());
    port_->setValue(options.Port());
    login_->setText(options.Login());
    password_->setText(options.Password());
    encoding_->setEditText(options.ClientEncoding());
    windowsAuth_->setChecked(options.IsWindowsAuth());
}

void TfrmConnectionOptions::SaveToOptions(TConnectionOptions& options) const {
    if (tunnel_)
        tunnel_->SaveOptions(options);
    if (database_)
        database_->SaveOptions(options);
    options.SetHost(host_->currentText());
    options.SetPort(port_->value());
    options.SetLogin(login_->text());
    options.SetPassword(password_->text());
    // Encoding and Windows authentication are written only where they apply; otherwise the option
    // set keeps the values it had. Host, port, login and password are written even when hidden or
    // disabled.
    if (ShowsEncoding())
        options.SetClientEncoding(encoding_->currentText());
    if (facts_->SupportsWindowsAuth())
        options.SetIsWindowsAuth(windowsAuth_->isChecked());
}

void TfrmConnectionOptions::LoadHostHistory() {
    const QStringList hosts = LoadRecentList("Hosts");
    // With no history "localhost" is only offered in the list; SetHistory keeps the text of the
    // box.
    SetHistory(*host_, hosts.isEmpty() ? QStringList("localhost") : hosts);
}

void TfrmConnectionOptions::SaveHostHistory() {
    AddToRecentList("Hosts", host_->currentText());
    if (tunnel_)
        tunnel_->SaveHistory();
    // Reading the list again makes the host just saved appear in the drop-down at once.
    LoadHostHistory();
}

QStringList TfrmConnectionOptions::ListDatabases() const {
    if (!helper_.ListDatabases || !CanListDatabases())
        return {};
    // A fresh option set takes the present entries, so listing changes no stored options. The
    // database is then blanked, so that the listing does not depend on the name typed in the very
    // box being filled.
    const TOwned<TConnectionOptions> options = helper_.CreateOptions();
    SaveOptions(*options);
    options->SetDatabase({});
    return helper_.ListDatabases(*options);
}

} // namespace morvane
