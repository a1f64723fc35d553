/// Frames and dialogs for editing a piece of text.
#pragma once

#include "editor/frames/text_edit.h"
#include "gui/forms/dialog.h"
#include "settings/editor_model/highlighter.h"

class QComboBox;

namespace morvane {

using TfrmMemo = TfrmCustomTextEdit;

/// A memo below a box in which the user picks how its text is coloured.
class TfrmHighlightMemo : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmHighlightMemo(QWidget* parent = nullptr);

    TfrmMemo& Memo() const { return *memo_; }
    int GetHighlighterKind() const;
    void SetHighlighterKind(int kind);

private:
    QComboBox* highlighters_;
    TfrmMemo* memo_;
};

/// An OK dialog around a memo.
class TfmCustomTextEditor : public TfmOKDialog {
    Q_OBJECT

public:
    explicit TfmCustomTextEditor(QWidget* owner = nullptr);

    TfrmMemo& Memo() const { return *memo_; }

protected:
    QWidget* GetInitialFocusControl() const override { return memo_; }

private:
    TfrmMemo* memo_;
};

/// True, with the new text, when the user changed it and confirmed.
bool EditText(QWidget* owner, QString& text, const QString& caption = {}, bool readOnly = false,
              int highlighterKind = hkPlainText, int helpContext = 0);
/// The same in a plain edit box.
bool EditUnicodeText(QWidget* owner, QString& text, const QString& caption = {}, bool readOnly = false);

} // namespace morvane
