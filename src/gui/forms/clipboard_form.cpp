#include "gui/forms/clipboard_form.h"

#include "gui/manager/form_manager.h"
#include "metadata/framework/nv_object.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace morvane {
namespace {

/// The commands of a control that has none.
class TNoCommands : public IClipboardRoutines {
public:
    bool CanCopy() const override { return false; }
    bool CanCut() const override { return false; }
    bool CanPaste() const override { return false; }
    bool CanRedo() const override { return false; }
    bool CanSelectAll() const override { return false; }
    bool CanUndo() const override { return false; }
    void Cut() override {}
    void Copy() override {}
    void Paste() override {}
    void SelectAll() override {}
    void Undo() override {}
    void Redo() override {}
};

template <class TEdit>
class TEditBoxCommands : public IClipboardRoutines {
public:
    explicit TEditBoxCommands(TEdit& edit) : edit_(edit) {}

    bool CanCopy() const override {
        if constexpr (kSingleLine)
            return edit_.hasSelectedText() && edit_.echoMode() == QLineEdit::Normal;
        else
            return edit_.textCursor().hasSelection();
    }
    bool CanCut() const override { return CanCopy() && !edit_.isReadOnly(); }
    bool CanPaste() const override { return !edit_.isReadOnly() && !QApplication::clipboard()->text().isEmpty(); }
    bool CanRedo() const override { return History().isRedoAvailable(); }
    bool CanSelectAll() const override { return true; }
    bool CanUndo() const override { return History().isUndoAvailable(); }
    void Cut() override { edit_.cut(); }
    void Copy() override { edit_.copy(); }
    void Paste() override { edit_.paste(); }
    void SelectAll() override { edit_.selectAll(); }
    void Undo() override { edit_.undo(); }
    void Redo() override { edit_.redo(); }

private:
    static constexpr bool kSingleLine = std::is_same_v<TEdit, QLineEdit>;

    const auto& History() const {
        if constexpr (kSingleLine)
            return edit_;
        else
            return *edit_.document();
    }

    TEdit& edit_;
};

class TGridCommands : public TNoCommands {
public:
    explicit TGridCommands(QAbstractItemView& view) : view_(view) {}

    bool CanCopy() const override { return view_.selectionModel() && view_.selectionModel()->hasSelection(); }
    bool CanSelectAll() const override { return view_.selectionMode() > QAbstractItemView::SingleSelection; }
    void SelectAll() override { view_.selectAll(); }

    void Copy() override {
        QModelIndexList cells = view_.selectionModel()->selectedIndexes();
        std::sort(cells.begin(), cells.end());
        QString text;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += cells[i].row() == cells[i - 1].row() ? "\t" : "\r\n";
            text += cells[i].data().toString();
        }
        QApplication::clipboard()->setText(text);
    }

private:
    QAbstractItemView& view_;
};

QString ClipboardObjectText() {
    return QString::fromUtf8(GetClipboard().GetBuffer(kObjectClipboardFormat));
}

} // namespace

std::shared_ptr<IClipboardRoutines> TfmClipboard::Target() const {
    QWidget* control = focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return std::make_shared<TEditBoxCommands<QLineEdit>>(*edit);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return std::make_shared<TEditBoxCommands<QPlainTextEdit>>(*edit);
    if (auto* edit = qobject_cast<QTextEdit*>(control))
        return std::make_shared<TEditBoxCommands<QTextEdit>>(*edit);
    // An editor or a child window has the commands itself, and is only borrowed.
    if (auto* own = FindControlOffering<IClipboardRoutines>(control); own && own != this)
        return {own, [](IClipboardRoutines*) {}};
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return std::make_shared<TGridCommands>(*view);
    return std::make_shared<TNoCommands>();
}

void TfmClipboard::Cut() {
    if (Target()->CanCut())
        Target()->Cut();
}

void TfmClipboard::Copy() {
    if (Target()->CanCopy())
        Target()->Copy();
}

void TfmClipboard::Paste() {
    if (Target()->CanPaste())
        Target()->Paste();
}

bool TfmDBAClipboard::HasObjectOnClipboard() const {
    return GetClipboard().HasFormat(kObjectClipboardFormat);
}

bool TfmDBAClipboard::CanPasteObjects() const {
    const TNvObject* wrapper = GetObjectWrapper();
    if (!wrapper || !HasObjectOnClipboard())
        return false;
    const QString className = GetPathClassName(ClipboardObjectText());
    return !className.isEmpty() && wrapper->AcceptsClassName(className);
}

bool TfmDBAClipboard::CanPaste() const {
    return TfmClipboard::CanPaste() || CanPasteObjects();
}

void TfmDBAClipboard::Copy() {
    TfmClipboard::Copy();
    QString objectText;
    QString plainText;
    if (!CanCopy() || !GetObjectClipboardText(objectText, plainText))
        return;
    TClipboard& clipboard = GetClipboard();
    clipboard.Open();
    clipboard.Clear();
    if (!objectText.isEmpty())
        clipboard.SetBuffer(kObjectClipboardFormat, objectText.toUtf8());
    if (!plainText.isEmpty())
        clipboard.SetAsText(plainText);
    clipboard.Close();
}

void TfmDBAClipboard::Paste() {
    if (TfmClipboard::CanPaste())
        TfmClipboard::Paste();
    else if (CanPasteObjects())
        GetFormManager().GetBehaviourManager().PasteObjects(*GetObjectWrapper(), ClipboardObjectText());
}

} // namespace morvane
