/// The dialog that copies a database object under a new name, into any connected database: it shows the copy's
/// creation script, which a change of the name writes anew and the user may edit, and runs it on OK.
#pragma once

#include "gui/forms/dialog.h"
#include "metadata/framework/object_link.h"

class QComboBox;
class QLineEdit;

namespace morvane {

class TfrmEdit;
class TMetaDatabase;
class TMetaObject;

class TfmDuplicateSelected : public TfmOKDialog {
    Q_OBJECT

public:
    explicit TfmDuplicateSelected(QWidget* owner = nullptr);
    ~TfmDuplicateSelected() override;

    /// Makes the copy in the object's container, named as that list names a new item, and shows its script.
    void SetSourceObject(TMetaObject& object);
    TMetaObject* GetCopy() const { return copy_.GetObject(); }
    TMetaDatabase* GetDestination() const { return destination_; }
    QComboBox& Databases() const { return *databases_; }
    QLineEdit& ObjectName() const { return *objectName_; }
    TfrmEdit& Definition() const { return *definition_; }

private:
    void FillDatabases(TMetaDatabase* current);
    void MakeCopy(TNvObject& container);
    void ShowCopyScript();
    void FreeCopy();
    bool CloseQuery(TModalResult result);

    TLinkTo<TMetaObject> source_;
    TLinkTo<TMetaObject> copy_;
    TMetaDatabase* destination_ = nullptr;
    QComboBox* databases_;
    QLineEdit* objectName_;
    TfrmEdit* definition_;
};

/// The Duplicate command of the editors; true on OK.
bool DuplicateObject(TMetaObject& object);

} // namespace morvane
