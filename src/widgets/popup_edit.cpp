/*
 * A read-only line edit and an arrow button act as one control that drops down a widget made by
 * the owner's factory. A click, F4 or Alt+Down leads to ShowPopup, which builds the frame once,
 * lets OnPopup prepare the content and then places it under the box. The chosen value comes from
 * outside through SetDisplay, and ClosePopup hides the frame and reports to OnClosed.
 */
#include "widgets/popup_edit.h"

#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace morvane {

TPopupEdit::TPopupEdit(TPopupFactory createPopup, QWidget* parent)
    : QWidget(parent), createPopup_(std::move(createPopup)), text_(NewControl<QLineEdit>("edText", this)),
      button_(NewControl<QToolButton>("buDropDown", this)) {
    text_->setReadOnly(true);
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(text_);
    QHBoxLayout* row = NewRow(this, 0, 0);
    row->addWidget(text_, 1);
    row->addWidget(button_);
    Connect(button_, &QToolButton::clicked, this, [this] { ShowPopup(); });
    // The focus proxy sends the keyboard to the text box, so the opening keys have to be caught
    // there.
    text_->installEventFilter(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool TPopupEdit::eventFilter(QObject* watched, QEvent* event) {
    // Alt+Down opens the pop-up from the keyboard, as a combo box does.
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            RunGuarded([&] { ShowPopup(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPopupEdit::SetDisplay(const QString& text, const QIcon& icon) {
    text_->setText(text);
    // Clears the earlier icon, together with actions that others added through TextBox().
    for (QAction* action : text_->actions())
        text_->removeAction(action);
    if (!icon.isNull())
        text_->addAction(icon, QLineEdit::LeadingPosition);
}

QString TPopupEdit::DisplayText() const {
    return text_->text();
}

void TPopupEdit::SetEmptyText(const QString& text) {
    text_->setPlaceholderText(text);
}

QString TPopupEdit::EmptyText() const {
    return text_->placeholderText();
}

void TPopupEdit::ShowPopup() {
    if (!frame_) {
        // Qt::Popup makes the frame a window of its own, yet as a child it is destroyed with this
        // box.
        frame_ = new QFrame(this, Qt::Popup);
        frame_->setFrameShape(QFrame::StyledPanel);
        popup_ = createPopup_(frame_);
        NewColumn(frame_)->addWidget(popup_);
    }
    // The listener may fill the pop-up, so it runs before the size hint is read.
    Fire(OnPopup);
    const int height = popupHeight_ > 0 ? popupHeight_ : std::max(300, popup_->sizeHint().height());
    frame_->resize(std::max(width(), 250), height);
    frame_->move(mapToGlobal(QPoint(0, this->height())));
    frame_->show();
    popup_->setFocus();
}

void TPopupEdit::ClosePopup(bool accepted) {
    // OnClosed is told even if no pop-up was ever made.
    if (frame_)
        frame_->hide();
    Fire(OnClosed, accepted);
}

bool TPopupEdit::IsPopupVisible() const {
    return frame_ && frame_->isVisible();
}

} // namespace morvane
