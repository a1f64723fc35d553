#pragma once

#include "gui/forms/form_base.h"

class QHBoxLayout;
class QVBoxLayout;

namespace morvane {

class TfrmDialogHeader;

/// A modal window of an optional header, a client area and a row of buttons. It opens over its owner, or without
/// one over the window in front, at the size that its content asks for unless it was resized before.
class TfmDialog : public TfmBase {
    Q_OBJECT

public:
    explicit TfmDialog(QWidget* owner = nullptr);

    /// Shows the dialog modally; true when it closed with OK.
    bool Execute() { return ShowModal() == mrOk; }

    QVBoxLayout* Client() const { return client_; }
    /// Hidden until it is first asked for.
    TfrmDialogHeader* Header();
    /// Puts a panel along the whole left edge, above the buttons.
    void SetSidePanel(QWidget* panel);

    void SetSizeable(bool sizeable) { sizeable_ = sizeable; }
    void SetButtonsBevelVisible(bool visible);
    /// Adds a button at the left end of the row of buttons, after those that are there.
    void AddLeftButton(QWidget* button);
    /// Adds a button at the right end.
    void AddButton(QWidget* button);

protected:
    void FormCreate() override;
    void FormShow() override;
    void RestoreInitialPosition() override;
    virtual bool IsSizeable() const { return sizeable_; }

    QPushButton* AddResultButton(const QString& name, TModalResult result);
    /// The button is there only when the dialog has a help context.
    QPushButton* AddHelpButton();

private:
    TfrmDialogHeader* header_;
    QHBoxLayout* body_;
    QVBoxLayout* client_;
    QWidget* bevel_;
    QWidget* buttonPanel_;
    QHBoxLayout* leftButtons_;
    QHBoxLayout* buttons_;
    QPushButton* helpButton_ = nullptr;
    bool sizeable_ = true;
};

/// A dialog with OK and Cancel.
class TfmOKDialog : public TfmDialog {
    Q_OBJECT

public:
    explicit TfmOKDialog(QWidget* owner = nullptr);

    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    void SetOKEnabled(bool enabled);

    /// May refuse to let the dialog close with a result.
    std::function<bool(TModalResult result)> OnCloseQuery;

protected:
    /// Enables OK; the action pump asks.
    virtual bool CanAccept() const { return true; }
    void UpdateActions() override;
    bool FormCloseQuery() override;

private:
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    bool okEnabled_ = true;
};

/// Shows a frame in a dialog; true on OK, which is enabled while the frame, if it is an IValidatable, is valid.
/// The frame is only borrowed: it is without a parent again afterwards, so it may live on the stack.
bool ExecuteFrameDialog(QWidget* owner, const QString& caption, QWidget& frame, int helpContext = 0);
/// The same with a single "Close" button.
void ShowFrameInDialog(QWidget* owner, const QString& caption, QWidget& frame, int helpContext = 0);

} // namespace morvane
