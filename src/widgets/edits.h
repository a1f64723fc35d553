#pragma once

#include "platform/color.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

class QDateTimeEdit;

namespace morvane {

/// Has a date or time box take a digit typed where its caret stands as one typed over the section there. On its own
/// the box drops a digit that would make the section too long, as after Home, and keeps the old value without a sign.
void TypeOverSections(QDateTimeEdit& box);

enum class TLetterCase { AsTyped, Upper, Lower };

/// Turns what the user types into capitals, or small letters, keeping the caret where it stands. May be called again
/// with another case.
void SetLetterCase(QLineEdit& edit, TLetterCase letterCase);

/// A line edit with a browse button at its end, which Ctrl+Enter presses too.
class TButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TButtonEdit(QWidget* parent = nullptr);

    QAction* Button() const { return button_; }

    std::function<void()> OnButtonClick;

private:
    QAction* button_;
};

/// A drop-down of the standard colours, whose last entry opens the colour dialog.
class TColorBox : public QComboBox {
    Q_OBJECT

public:
    explicit TColorBox(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    /// Does not fire OnChange.
    void SetColor(TColor color);
    /// A named colour of the caller's own, after the standard ones.
    void AddColor(const QString& name, TColor color) { InsertColor(count() - 1, name, color); }

    std::function<void()> OnChange;

private:
    void InsertColor(int index, const QString& name, TColor color);
    void TakeChoice();

    TColor color_ = {};
    bool customShown_ = false;
};

} // namespace morvane
