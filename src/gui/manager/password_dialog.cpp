/*
 * Asks for a new password twice and, on request, for the old one, and hands the typed texts back.
 * The entry for the old password exists only when it was asked for, so its pointer also records
 * that choice. ExecutePasswordDialog makes the choice from whether the caller gave a place to put
 * the old password.
 */
#include "gui/manager/password_dialog.h"

#include "core/localization/localizer.h"
#include "gui/frames/titles.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QFormLayout>
#include <QLineEdit>

namespace morvane {
namespace {

QLineEdit* AddPasswordRow(QFormLayout* form, const QString& caption, const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    form->addRow(caption, edit);
    return edit;
}

} // namespace

TfmPasswordDialog::TfmPasswordDialog(bool askOld, QWidget* owner) : TfmOKDialog(owner) {
    setWindowTitle(LookupLangString("langChangePassword", "Change password"));
    Header()->SetImage(ThemeIcon("dialog-password"));
    Header()->SetTitle(windowTitle());
    QFormLayout* form = NewForm();
    if (askOld)
        old_ = AddPasswordRow(form, LookupLangString("langOldPassword", "Old password:"), "edOldPassword");
    password_ = AddPasswordRow(form, LookupLangString("langNewPassword", "New password:"), "edPassword");
    confirmation_ = AddPasswordRow(form, LookupLangString("langConfirmPassword", "Confirm password:"), "edConfirm");
    Client()->addLayout(form);
}

QString TfmPasswordDialog::Password() const {
    return password_->text();
}

QString TfmPasswordDialog::OldPassword() const {
    return old_ ? old_->text() : QString();
}

// The comparison is exact, case included, and two empty entries agree as well. The old password
// plays no part in it.
bool TfmPasswordDialog::CanAccept() const {
    return password_->text() == confirmation_->text();
}

QWidget* TfmPasswordDialog::GetInitialFocusControl() const {
    return old_ ? old_ : password_;
}

bool ExecutePasswordDialog(QString& password, QString* oldPassword, QWidget* owner) {
    TfmPasswordDialog dialog(oldPassword != nullptr, owner);
    if (!dialog.Execute())
        return false;
    // Both outputs are written past the check above, so a cancel leaves the caller's strings
    // untouched.
    password = dialog.Password();
    if (oldPassword)
        *oldPassword = dialog.OldPassword();
    return true;
}

} // namespace morvane
