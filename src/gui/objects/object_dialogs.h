#pragma once

#include "gui/forms/dialog.h"

namespace morvane {

class TfrmCustomObjectProperties;
class TNvObject;
class TPersistent;
struct TNvObjectKeeper;

/// The base of the dialogs that add or edit one object. A failed OK shows its reason and keeps the dialog open.
class TfmAddObject : public TfmOKDialog {
    Q_OBJECT

public:
    /// In place, the dialog edits the object itself, and puts it back on Cancel.
    TfmAddObject(QWidget* owner, TPersistent& object, bool inPlace);
    ~TfmAddObject() override;

    TPersistent& Object() const { return *object_; }
    /// The object as a node of the object tree; null for others, such as a group of settings.
    TNvObject* TreeObject() const;
    void SetObject(TPersistent& object);

protected:
    virtual void InitControls() {}
    virtual void ObjectAssigned() {}
    virtual void PrepareObject();
    /// Descendants call this first.
    virtual void LoadFromObject();
    virtual void SaveToObject() {}
    virtual void UpdateControlStates() {}
    virtual void UpdateSummary() {}
    /// False leaves the applying to the object's owner; only the name is checked then.
    virtual bool AppliesImmediately() const { return true; }
    virtual void ApplyObject() {}
    /// Whether a snapshot of the object is needed to undo the edits.
    virtual bool UsesKeeper() const { return false; }

    void LoadControls();
    /// For the controls' change events.
    void Changed();
    /// The kind of the object in words.
    QString ObjectDescription() const;

    void FormCreate() override;
    bool FormCloseQuery() override;
    QString GetCaption() const override;

private:
    bool Accept();
    /// An object that needs a name is not accepted without one.
    void CheckNameIsGiven() const;
    void CheckNameIsUnique() const;
    void UndoFailedAccept(const TNvObjectKeeper* accepted);

    TPersistent* object_;
    bool inPlace_;
    bool loading_ = false;
    QString rememberedName_;
    std::unique_ptr<TNvObjectKeeper> initial_;
    /// The object before the first OK wrote into it, while no snapshot is kept otherwise.
    std::unique_ptr<TNvObjectKeeper> refused_;
};

/// Shows the properties frame that the form manager has for the object.
class TfmObjectProperties : public TfmAddObject {
    Q_OBJECT

public:
    TfmObjectProperties(QWidget* owner, TPersistent& object, bool inPlace);

protected:
    void PrepareObject() override;
    void SaveToObject() override;
    bool CanAccept() const override;
    bool UsesKeeper() const override;
    QString GetCaption() const override;
    void FormShow() override;

private:
    void SizeToFrame();

    TfrmCustomObjectProperties* frame_ = nullptr;
};

} // namespace morvane
