#pragma once

#include "asa/types/asa_type_states.h"
#include "metadata/properties/data_type.h"

namespace morvane {

/// The data type of a SQL Anywhere column, parameter, domain or function result.
class TASADataType : public TMetaDataType {
public:
    MORVANE_NV_CLASS(TASADataType, TMetaDataType)

    /// For a domain, those of the type that it is built on.
    TASADefaultKinds GetAllowedDefaultKinds() const;

    bool IsBuiltIn() const override;
    bool HasSize() const override { return State().UsesSize; }
    bool HasScale() const override { return State().UsesScale; }
    int GetMaxSize() const override { return State().MaxSize; }
    int GetDefaultSize() const override { return State().DefaultSize; }
    /// The scale of a number never exceeds its precision.
    int GetMaxScale() const override { return GetSize(); }
    int GetDefaultScale() const override { return State().DefaultScale; }
    int GetServerDefaultSize() const override { return State().ServerDefaultSize; }
    int GetServerDefaultScale() const override { return State().ServerDefaultScale; }
    /// With a precision alone the server would not take the default scale.
    bool AlwaysWritesSizeWithScale() const override { return true; }
    bool IsBinaryType() const override { return State().IsBinary; }
    bool IsNumericType() const override { return State().AllowedDefaultKinds & DefaultKinds(dkAutoIncrement); }
    bool IsIntegerType() const override { return IsNumericType() && GetName().contains(u"INT", Qt::CaseInsensitive); }

    void Deserialize(const TNvDataTypeSerializationInfo& info) override;
    void Assign(const TPersistent& source) override;

protected:
    TMetaObject* FindTypeObject() const override;
    void NameAssigned() override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    const TASADataTypeState& State() const { return FindASADataTypeState(GetName()); }
    bool IsListedType() const { return ASATypeNames().contains(GetName(), Qt::CaseInsensitive); }
    QString NameForPortableType(const TNvDataTypeSerializationInfo& info) const;

    /// Set only for a domain, as the catalog tells it.
    QString baseTypeName_;
};

} // namespace morvane
