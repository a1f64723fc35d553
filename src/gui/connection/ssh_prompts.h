#pragma once

#include "gui/forms/dialog.h"
#include "metadata/connection/secure_tunnel.h"

class QLineEdit;

namespace morvane {

/// Asks one round of keyboard-interactive SSH authentication. What is typed stays hidden.
class TfmPrompt : public TfmOKDialog {
    Q_OBJECT

public:
    explicit TfmPrompt(const TSSHChallenge& challenge, QWidget* owner = nullptr);

    /// In the order of the prompts.
    QStringList Answers() const;

protected:
    QWidget* GetInitialFocusControl() const override;

private:
    QList<QLineEdit*> answers_;
};

/// Puts a tunnel's questions to the user, from whichever thread opens it.
TSSHPrompts CreateSSHPrompts();

} // namespace morvane
