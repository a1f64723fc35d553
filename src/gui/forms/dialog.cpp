/*
 * Lays out modal dialogs and shows borrowed frames in them. The base constructor builds nested
 * layouts, descendants and callers add content and buttons, and FormCreate, run once before the
 * first showing, settles tab order, position and resizing. A result button passes its result to
 * SetModalResult, which tries to close the window; FormCloseQuery can refuse that, and otherwise
 * ShowModal returns the result.
 */
#include "gui/forms/dialog.h"

#include "core/localization/localizer.h"
#include "gui/common/help.h"
#include "gui/common/menus.h"
#include "gui/frames/titles.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPushButton>
#include <QScreen>

namespace morvane {
namespace {

constexpr int kLeastDialogWidth = 380;

QWidget* OwnerWindow(QWidget* owner) {
    return owner ? owner->window() : QApplication::activeModalWidget();
}

class TfmFrameDialog : public TfmOKDialog {
public:
    TfmFrameDialog(QWidget* owner, const QString& caption, QWidget& frame, int helpContext)
        : TfmOKDialog(owner), frame_(frame) {
        setWindowTitle(caption);
        SetHelpContext(this, helpContext);
        Client()->addWidget(&frame);
        frame.show();
    }

    // Adding the frame to the layout made it a child of the dialog, and a QWidget deletes its
    // children. Letting go before the base destructors run keeps a frame on the stack from being
    // deleted.
    ~TfmFrameDialog() override { frame_.setParent(nullptr); }

    // Cancel is the button that stays, so the dialog ends with mrCancel, and the frame's validity,
    // which only governs OK, does not block closing.
    void OfferOnlyClose() {
        OkButton()->hide();
        CancelButton()->setText(LookupLangString("langClose", "Close"));
        SetDefaultButton(CancelButton());
    }

protected:
    bool CanAccept() const override {
        const auto* validatable = dynamic_cast<const IValidatable*>(&frame_);
        return !validatable || validatable->IsValid();
    }

private:
    QWidget& frame_;
};

} // namespace

// The stretch after leftButtons_ pushes whatever AddButton appends to the right end. buttonPanel_
// must stay declared before buttons_, which is built on it.
TfmDialog::TfmDialog(QWidget* owner)
    : TfmBase(OwnerWindow(owner), Qt::Dialog), header_(new TfrmDialogHeader({}, {}, {}, this)),
      body_(NewRow(nullptr, 0, 0)), client_(NewColumn(nullptr, kPageMargin, 10)),
      bevel_(new TBevel(Qt::Horizontal, this)), buttonPanel_(new QWidget(this)), leftButtons_(NewRow()),
      buttons_(NewRow(buttonPanel_, 0, 8)) {
    header_->hide();
    QVBoxLayout* page = NewColumn(nullptr, 0, 0);
    page->addWidget(header_);
    page->addLayout(client_, 1);
    body_->addLayout(page, 1);
    buttons_->setContentsMargins(kPageMargin, 12, kPageMargin, 12);
    buttons_->addLayout(leftButtons_);
    buttons_->addStretch();
    QVBoxLayout* column = NewColumn(this, 0, 0);
    column->addLayout(body_, 1);
    column->addWidget(bevel_);
    column->addWidget(buttonPanel_);
}

TfrmDialogHeader* TfmDialog::Header() {
    header_->show();
    return header_;
}

void TfmDialog::SetSidePanel(QWidget* panel) {
    body_->insertWidget(0, panel);
}

void TfmDialog::SetButtonsBevelVisible(bool visible) {
    bevel_->setVisible(visible);
}

void TfmDialog::AddLeftButton(QWidget* button) {
    leftButtons_->addWidget(button);
}

void TfmDialog::AddButton(QWidget* button) {
    buttons_->addWidget(button);
}

QPushButton* TfmDialog::AddResultButton(const QString& name, TModalResult result) {
    auto* button = NewControl<QPushButton>(name, ButtonCaption(result));
    Connect(button, &QPushButton::clicked, this, [this, result] {
        // A number box takes what was typed when it loses the focus, which a button's shortcut does not take from
        // it: what the box shows is what the dialog answers with.
        if (result != mrCancel)
            for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
                box->interpretText();
        SetModalResult(result);
    });
    AddButton(button);
    return button;
}

QPushButton* TfmDialog::AddHelpButton() {
    helpButton_ = NewActionButton(HelpAction());
    AddLeftButton(helpButton_);
    return helpButton_;
}

void TfmDialog::FormCreate() {
    // Descendants add their controls after the buttons were made. Joining the window anew puts the buttons last for
    // Tab.
    buttonPanel_->setParent(nullptr);
    layout()->addWidget(buttonPanel_);
    TfmBase::FormCreate();
    if (!IsSizeable())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmDialog::FormShow() {
    TfmBase::FormShow();
    // The context is looked up at showing, since it may be set after the constructor added the
    // button. Disconnecting keeps later changes of the action from reaching the hidden button.
    if (helpButton_ && GetHelpContext() == 0) {
        HelpAction()->disconnect(helpButton_);
        helpButton_->hide();
    }
}

void TfmDialog::RestoreInitialPosition() {
    const QWidget* over = parentWidget() ? parentWidget() : QApplication::activeWindow();
    QSize wanted = size();
    // Qt sets WA_Resized on an explicit resize, and that size is kept. Otherwise a size hint of
    // 300 by 200 becomes 380 by 200, and content whose height depends on its width is measured
    // again at 380.
    if (!testAttribute(Qt::WA_Resized)) {
        ensurePolished();
        wanted = sizeHint().expandedTo({kLeastDialogWidth, 0});
        if (hasHeightForWidth())
            wanted.setHeight(std::max(heightForWidth(wanted.width()), minimumSizeHint().height()));
    }
    QRect place({}, wanted);
    place.moveCenter((over && over->isVisible() ? over->geometry() : screen()->availableGeometry()).center());
    SetNormalBounds(place);
}

TfmOKDialog::TfmOKDialog(QWidget* owner)
    : TfmDialog(owner), okButton_(AddResultButton("buOK", mrOk)), cancelButton_(AddResultButton("buCancel", mrCancel)) {
    AddHelpButton();
    SetDefaultButton(okButton_);
}

void TfmOKDialog::SetOKEnabled(bool enabled) {
    okEnabled_ = enabled;
    okButton_->setEnabled(enabled);
}

// SetOKEnabled and CanAccept must agree: with okEnabled_ true and an invalid frame, the next
// update disables OK again.
void TfmOKDialog::UpdateActions() {
    okButton_->setEnabled(okEnabled_ && CanAccept());
}

// Closing without a button arrives here as mrCancel, set by closeEvent. On false, closeEvent puts
// the result back to mrNone and the dialog stays open.
bool TfmOKDialog::FormCloseQuery() {
    return !OnCloseQuery || OnCloseQuery(ModalResult());
}

bool ExecuteFrameDialog(QWidget* owner, const QString& caption, QWidget& frame, int helpContext) {
    // The temporary dialog lives until the end of the statement, so the frame is released only
    // after Execute has its answer.
    return TfmFrameDialog(owner, caption, frame, helpContext).Execute();
}

void ShowFrameInDialog(QWidget* owner, const QString& caption, QWidget& frame, int helpContext) {
    TfmFrameDialog dialog(owner, caption, frame, helpContext);
    dialog.OfferOnlyClose();
    dialog.ShowModal();
}

} // namespace morvane
