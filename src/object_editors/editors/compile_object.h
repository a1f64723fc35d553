/// The editor of every object kind: the Properties page with the object's property frame, its body editor and its
/// lists of sub-objects, whose edits go to the database on Compile, or when the user agrees on leaving the object;
/// and the data page with the object's rows, or the result of running it.
#pragma once

#include "object_editors/editors/object_editor.h"

#include <memory>

class QLabel;

namespace morvane {

class TfrmCustomObjectProperties;
class TfrmSplittedComposite;
class TfrmSubItems;
class TObjectDataPage;

class TfmDBCompileObject : public TfmDBObjectEditor {
    Q_OBJECT

public:
    explicit TfmDBCompileObject(TDBACoreClassManager& classManager);
    ~TfmDBCompileObject() override;

    QWidget& PropertiesPage() const { return *tsProperties_; }
    QWidget& DataPage() const { return *tsResults_; }
    /// The parts of the Properties page, each present while the object needs it.
    TfrmCustomObjectProperties* PropertiesFrame() const { return frame_; }
    TfrmSQL* BodyFrame() const { return body_; }
    TfrmSubItems* SubItemsFrame() const { return subItems_; }
    TObjectDataPage& Data() const { return *data_; }
    TAction& CompileAction() const { return *compile_; }
    TAction& ExecuteAction() const { return *execute_; }
    TAction& DesignAction() const { return *designBody_; }
    TAction* DataAction(const QString& name) const;
    QString StatusText(int panel) const;

    /// The edits of the frames, or pending changes of the object, that are not in the database yet.
    bool IsModified() const;
    /// There is an object, and edits of it to send.
    bool CanCompile() const;
    /// Writes the edits into the object and applies it in the database; true on success.
    bool Compile();
    QString GetCompileQuestion() const;
    /// Shows the object's rows, or runs it and tells how that went.
    void Execute();

protected:
    void ObjectChanged() override;
    void BeforeObjectChange() override;
    /// A compile reloads the window when it is over.
    void ObjectModified() override {
        if (!compiling_)
            TfmDBObjectEditor::ObjectModified();
    }
    void RefreshContent() override;
    void RefreshObject() override;
    void DoRefresh() override;
    bool CanClose(bool force) override;
    void FormClose() override;
    void ObjectDestroyed() override;
    void StopRun() override;
    bool IsRunning() const override;
    bool CanSetObject(TMetaObject* object) const override;
    bool PageChanging(QWidget& from, QWidget& to) override;
    void UpdateObjectActions() override;
    void FillContextMenu(QMenu* menu) override;
    QWidget* GetInitialFocusControl() const override;
    void SaveState() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool ShowsRefreshProgress(const QWidget& page) const override;
    TfrmGridPresentation* GetSubItemsPresentation() const override;
    /// What is declined is read again from the database.
    TPendingChangesAction PendingChangesAction(TMetaObject&) override { return pcaReread; }

    /// The editor's hooks, which a dialect or a descendant fills.
    virtual bool LocksObject() const;
    /// False with a message when the input cannot be compiled.
    virtual bool ValidateInput(QString& message);
    virtual void StoreEditedText();
    virtual void AfterCompile() {}
    virtual void CompileFailed() {}
    virtual void LoadObject();
    virtual bool CanConfigure() const { return false; }
    virtual void ConfigureEditor();
    virtual bool KeepsDataPage() const { return false; }
    virtual QString GetExecuteText() const;
    /// Asks for the values of the input parameters; false on Cancel.
    virtual bool AskParameters();
    bool IsDataShown() const;
    void UpdateModifiedState(bool modified);
    void UpdateStatusBar();

private:
    void CreateDataActions();
    void CreateRunActions();
    /// The close and switch question: false when the user cancels.
    bool AskCompile();
    /// A database that goes takes the window without a question, and with it any chance to compile: edits that have
    /// not reached the database are offered as a script to save, once.
    void OfferUncompiledEdits();
    /// What a compile would have sent, or the body as typed where the object can no longer say.
    QString UncompiledScript();
    bool ConfirmExecute();
    void ReloadObject();
    static QString StoredState(const TMetaObject& object);
    /// Reads the object again; where another connection changed it since it was loaded, asks before the edits
    /// replace that change. False leaves the edits in the window and sends nothing.
    bool ConfirmOverwrite(TMetaObject& object);
    void LoadObjectIfClean();
    void BuildPropertiesParts();
    void UpdateSubItems();
    void UpdateBody();
    int GetPropertiesHeight() const;
    void LimitPropertiesHeight();
    void TakeEditorLock();
    void ReleaseEditorLock(bool always);
    void OpenData();
    QString GridLayoutKey() const;
    /// Where the parts of the Properties page keep their placement.
    QString CompositeKey() const;

    QWidget* tsProperties_;
    QWidget* tsResults_;
    TfrmSplittedComposite* composite_;
    TfrmCustomObjectProperties* frame_ = nullptr;
    TfrmSQL* body_ = nullptr;
    TfrmSubItems* subItems_ = nullptr;
    std::unique_ptr<TObjectDataPage> data_;
    TAction* compile_;
    TAction* execute_;
    TAction* stop_;
    TAction* debug_;
    TAction* designBody_;
    TAction* configure_;
    QList<TAction*> dataActions_;
    QLabel* databasePanel_;
    QLabel* modifiedPanel_;
    TMetaObject* lockedObject_ = nullptr;
    /// The object's script when the window last loaded it.
    QString loadedState_;
    bool compiling_ = false;
    bool reloadRequested_ = false;
    bool executing_ = false;
    /// The dialog of the routine's inputs is open: a forced close meanwhile leaves the window until it returns.
    bool askingParameters_ = false;
    bool stopped_ = false;
    bool leavingProperties_ = false;
    bool placementRestored_ = false;
    /// The user has let the window close, or been offered its edits.
    bool closeAnswered_ = false;
};

} // namespace morvane
