#pragma once

#include "core/system/clipboard.h"
#include "gui/forms/form_base.h"

namespace morvane {

class TNvObject;

/// The clipboard format of database objects.
inline constexpr const char* kObjectClipboardFormat = "CF_DBAOBJECT";

/// A form that passes the Edit commands to its focused editor, edit box or grid.
class TfmClipboard : public TfmBase, public IClipboardRoutines {
    Q_OBJECT

public:
    bool CanCopy() const override { return Target()->CanCopy(); }
    bool CanCut() const override { return Target()->CanCut(); }
    bool CanPaste() const override { return Target()->CanPaste(); }
    bool CanRedo() const override { return Target()->CanRedo(); }
    bool CanSelectAll() const override { return Target()->CanSelectAll(); }
    bool CanUndo() const override { return Target()->CanUndo(); }

    void Cut() override;
    void Copy() override;
    void Paste() override;
    void SelectAll() override { Target()->SelectAll(); }
    void Undo() override { Target()->Undo(); }
    void Redo() override { Target()->Redo(); }

protected:
    using TfmBase::TfmBase;

private:
    std::shared_ptr<IClipboardRoutines> Target() const;
};

/// Also copies and pastes database objects.
class TfmDBAClipboard : public TfmClipboard {
    Q_OBJECT

public:
    bool CanPaste() const override;
    void Copy() override;
    void Paste() override;

    bool HasObjectOnClipboard() const;

protected:
    using TfmClipboard::TfmClipboard;

    /// The object under which pasted objects go; null where none can be pasted.
    virtual TNvObject* GetObjectWrapper() const { return nullptr; }
    /// False when no object is there to copy.
    virtual bool GetObjectClipboardText(QString& /*objectText*/, QString& /*plainText*/) const { return false; }

private:
    bool CanPasteObjects() const;
};

} // namespace morvane
