/// The dialog that changes a password: the new one twice, and the old one where the server wants it.
#pragma once

#include "gui/forms/dialog.h"

class QLineEdit;

namespace morvane {

class TfmPasswordDialog : public TfmOKDialog {
    Q_OBJECT

public:
    explicit TfmPasswordDialog(bool askOld, QWidget* owner = nullptr);

    QString Password() const;
    QString OldPassword() const;

protected:
    /// The two new entries must agree.
    bool CanAccept() const override;
    QWidget* GetInitialFocusControl() const override;

private:
    QLineEdit* old_ = nullptr;
    QLineEdit* password_;
    QLineEdit* confirmation_;
};

/// True on OK; then the password, and the old one when it was asked for, hold what was typed.
bool ExecutePasswordDialog(QString& password, QString* oldPassword = nullptr, QWidget* owner = nullptr);

} // namespace morvane
