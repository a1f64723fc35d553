/// A parameter of a routine. It has no statements of its own: it changes with its routine.
#pragma once

#include "metadata/objects/meta_object_list.h"
#include "metadata/properties/typed_object.h"
#include "metadata/properties/value_properties.h"
#include "platform/data/value.h"

namespace morvane {

class TMetaParameter : public TTypedObject<TMetaObject> {
public:
    MORVANE_NV_CLASS(TMetaParameter, TTypedObject)

    void AfterConstruction() override;

    TMetaParamScope* GetScope() const { return scope_.get(); }
    bool IsInputParameter() const { return scope_->IsInput() || scope_->IsInputOutput(); }
    bool CanChangeScope() const { return scope_->GetStates().size() > 1; }
    const QString& GetDefault() const { return default_; }
    void SetDefault(const QString& value);
    /// The value with which the routine is run.
    const TValue& GetValue() const { return value_; }
    void SetValue(TValue value) { value_ = std::move(value); }
    virtual QString GetValueText() const { return value_.IsNull() ? "NULL" : value_.ToText(); }
    /// What the parameter values dialog shows for NULL; empty leaves it to the grids' text.
    const QString& GetNullText() const { return nullText_; }
    void SetNullText(QString text) { nullText_ = std::move(text); }

    const TKindFacts& GetKindFacts() const override;
    QString GetDisplayNameFor(int) const override { return QuoteName(GetName()); }
    std::optional<QString> GetPropertyValue(const QString& property, bool forDisplay) const override;
    QString GenerateScript() const override;
    QString GetCreateScript() const override { return {}; }
    QString GetDropStatement(bool) const override { return {}; }
    QString GetRenameScript() override { return {}; }
    bool ApplyChanges(bool = true) override { return true; }
    bool CanRename() const override { return IsNew() || IsLockedByEditor(); }
    void CancelModifications(bool keep = false) override;
    void Assign(const TPersistent& source) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;

protected:
    virtual void AfterDefaultChanged() {}
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    TOwned<TMetaParamScope> scope_;
    QString default_;
    TValue value_;
    QString nullText_;
};

class TMetaParameters : public TMetaListOf<TMetaParameter, kParametersDisplay> {
public:
    MORVANE_NV_CLASS(TMetaParameters, TMetaListOf)

    /// The declarations or the names, separated by commas.
    QString GetDeclarationsText(bool asStatements) const;
    /// The arguments of a call.
    QString GetValuesText() const;

    QString GetNameTemplate(int templateIndex) const override;
    bool IncludesInUnion() const override { return false; }
    bool AllowsReorder() const override { return IsOwnerNew(); }
    bool IsPartOfOwnerDefinition() const override { return true; }
};

} // namespace morvane
