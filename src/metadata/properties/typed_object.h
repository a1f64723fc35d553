/// Adds a data type to a kind of object, and carries it through loading, copying and undoing.
#pragma once

#include "metadata/framework/keeper.h"
#include "metadata/properties/data_type.h"

namespace morvane {

template <class Base>
class TTypedObject : public Base {
public:
    using Base::Base;

    void AfterConstruction() override {
        Base::AfterConstruction();
        dataType_ = this->template CreatePart<TMetaDataType>();
    }

    TMetaDataType* GetDataType() const { return dataType_.get(); }
    QString GetDataTypeName() const { return dataType_->GetName(); }
    /// With size and scale.
    QString GetDataTypeText() const { return dataType_->GetValueText(); }
    int GetSize() const { return dataType_->GetSize(); }
    int GetScale() const { return dataType_->GetScale(); }
    void SetTypeName(const QString& name) { dataType_->SetName(name); }
    void SetSize(int size) { dataType_->SetSize(size); }
    void SetScale(int scale) { dataType_->SetScale(scale); }

    void Assign(const TPersistent& source) override {
        Base::Assign(source);
        if (const auto* other = dynamic_cast<const TTypedObject*>(&source))
            dataType_->Assign(*other->dataType_);
    }

    void SaveToKeeper(TNvObjectKeeper& keeper) const override {
        Base::SaveToKeeper(keeper);
        keeper.KeepPart("DataType", *dataType_);
    }

    void LoadFromKeeper(const TNvObjectKeeper& keeper) override {
        Base::LoadFromKeeper(keeper);
        keeper.RestorePart("DataType", *dataType_);
    }

    void CancelModifications(bool keep = false) override {
        Base::CancelModifications(keep);
        if (!keep)
            dataType_->ResetModified();
    }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override {
        Base::LoadFromQuery(row, flags);
        dataType_->LoadFromRow(row, flags);
    }

private:
    TOwned<TMetaDataType> dataType_;
};

/// The default value of a column or domain that has none.
inline const QString kNoDefault = QString(QChar(0));

/// "DEFAULT" and the value; empty when there is none.
inline QString MakeDefaultClause(const QString& value) {
    return value.isEmpty() || value == kNoDefault ? QString() : "DEFAULT " + value.trimmed();
}

} // namespace morvane
