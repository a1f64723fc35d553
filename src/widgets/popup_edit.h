/// A one-line box whose drop-down button opens a pop-up that its owner supplies: a tree of types or objects.
#pragma once

#include <QWidget>

#include <functional>

class QFrame;
class QLineEdit;
class QToolButton;

namespace morvane {

/// The text is read-only: the value changes only by what the pop-up chooses.
class TPopupEdit : public QWidget {
    Q_OBJECT

public:
    using TPopupFactory = std::function<QWidget*(QWidget* parent)>;

    explicit TPopupEdit(TPopupFactory createPopup, QWidget* parent = nullptr);

    void SetDisplay(const QString& text, const QIcon& icon = {});
    QString DisplayText() const;
    /// Shown while no text is.
    void SetEmptyText(const QString& text);
    QString EmptyText() const;

    /// The pop-up is made when it is first shown.
    void ShowPopup();
    /// Hides the pop-up, telling OnClosed whether it was accepted.
    void ClosePopup(bool accepted);
    bool IsPopupVisible() const;
    /// Null until the pop-up was first shown.
    QWidget* Popup() const { return popup_; }
    QLineEdit* TextBox() const { return text_; }
    /// The pop-up's height from now on; 0 lets it take what its content asks, and at least 300.
    void SetPopupHeight(int height) { popupHeight_ = height; }

    std::function<void()> OnPopup;
    std::function<void(bool accepted)> OnClosed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPopupFactory createPopup_;
    QLineEdit* text_;
    QToolButton* button_;
    QFrame* frame_ = nullptr;
    QWidget* popup_ = nullptr;
    int popupHeight_ = 0;
};

} // namespace morvane
