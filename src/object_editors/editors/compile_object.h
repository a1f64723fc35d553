/// The editor of every object kind: the Properties page with the object's property frame, whose edits go to the
/// database on "Apply changes" or when the user agrees on leaving the object.
#pragma once

#include "object_editors/editors/object_editor.h"

namespace morvane {

class TfrmCustomObjectProperties;

class TfmDBCompileObject : public TfmDBObjectEditor {
    Q_OBJECT

public:
    explicit TfmDBCompileObject(TDBACoreClassManager& classManager);

    QWidget& PropertiesPage() const { return *tsProperties_; }
    /// The property frame, present while the Properties page is active.
    TfrmCustomObjectProperties* PropertiesFrame() const { return frame_; }
    TAction& CompileAction() const { return *compile_; }

    /// The edits of the frame or pending changes of the object that are not in the database yet.
    bool IsModified() const;
    /// Writes the edits into the object and applies it in the database; true on success.
    bool Compile();
    QString GetCompileQuestion() const;

protected:
    void ObjectChanged() override;
    void BuildPage(QWidget& page) override;
    void FreePage(QWidget& page) override;
    void RefreshObject() override;
    bool CanClose(bool force) override;
    bool CanSetObject(TMetaObject* object) const override;
    /// What is declined is read again from the database.
    TPendingChangesAction PendingChangesAction(TMetaObject&) override { return pcaReread; }

private:
    /// The close and switch question: false when the user cancels.
    bool AskCompile();
    void StoreEditedText();
    void LoadObject();
    void UpdateModifiedState();

    QWidget* tsProperties_;
    TfrmCustomObjectProperties* frame_ = nullptr;
    TAction* compile_;
    class QLabel* modifiedPanel_;
};

} // namespace morvane
