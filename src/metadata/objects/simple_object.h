/// Parts of another object that have no statements of their own, and entries that stand for another object.
#pragma once

#include "metadata/objects/meta_object_list.h"

namespace morvane {

/// Cannot be edited, renamed, dropped or shown on its own.
class TSimpleMetaObject : public TMetaObject {
public:
    MORVANE_NV_CLASS(TSimpleMetaObject, TMetaObject)

    QString GenerateScript() const override { return GetDisplayNameFor(npPlain); }
    QString GetCreateScript() const override { return {}; }
    QString GetDropStatement(bool) const override { return {}; }
    bool ClassHasOwner() const override { return false; }
    bool GetClassManagerInfo() const override { return false; }
    bool IsStandalone() const override { return false; }
    bool IsCompilable() const override { return false; }
    bool IsIdentifiedByObjectId() const override { return false; }
    bool CanShowProperties() const override { return false; }
    bool CanDrop() const override { return false; }
    bool CanEdit() const override { return false; }
    bool CanRename() const override { return false; }
    bool CanModify() const override { return false; }
    bool CanDuplicate() const override { return false; }
};

class TSimpleMetaObjectList : public TMetaObjectList {
public:
    MORVANE_NV_CLASS(TSimpleMetaObjectList, TMetaObjectList)

    bool IncludesInUnion() const override { return false; }
    bool IsBrowsable() const override { return false; }
    bool CanShowProperties() const override { return false; }
};

/// Answers most questions with the answers of the object that it wraps.
class TCustomObjectWrapper : public TMetaObject {
public:
    MORVANE_NV_CLASS(TCustomObjectWrapper, TMetaObject)

    TNvObject* GetWrappedObject() const { return link_.GetObject(); }
    TMetaObject* GetWrappedMetaObject() const { return dynamic_cast<TMetaObject*>(GetWrappedObject()); }
    void SetWrappedObject(TNvObject* object) { link_.SetObject(object); }

    QString GetObjectPath(bool onlyMarked = false, bool onlyEnabled = false) const override;
    int GetImageIndex() const override;
    QString GetDescriptionText(int kind) const override;
    QString GetComment() const override;
    QString GetTypeKeyword(int purpose = kpScript) const override;
    QString GenerateScript() const override;
    bool IsSystemObject() const override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;
    bool CanEdit() const override { return GetContainer() && !GetContainer()->IsNew(); }
    bool CanRename() const override { return false; }
    bool GetClassManagerInfo() const override { return false; }
    bool ClassHasOwner() const override { return false; }

private:
    TNvObjectLink link_;
};

} // namespace morvane
