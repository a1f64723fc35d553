/// The property frame of a column, whose edits go into the column at once.
#pragma once

#include "object_editors/properties/object_properties.h"

#include <optional>

namespace morvane {

class TMetaDataType;
class TMetaField;

/// Type, size, precision, key, autoincrement, nullability and default of a column.
class TfrmFieldProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;

    bool AppliesImmediately() const override { return true; }
    TMetaField* GetField() const;
    /// Puts the type's name into the row and into the column's type, then normalizes the type.
    void SetTypeName(const QString& name);

protected:
    virtual bool SupportsAutoincrement() const { return true; }
    int GetHeaderWidth() const override { return 165; }
    bool ShowsPropertySetRows() const override { return true; }
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;

private:
    void NormalizeType() const;
    void SetSize(TMetaDataType& type, int size);

    /// The precision typed or loaded, which a smaller size cuts down only while it lasts.
    std::optional<int> wantedScale_;
};

} // namespace morvane

namespace morvane {

class TMetaDomain;

/// The data type, nullability and default of a domain.
class TfrmDomainProperties : public TfrmObjectProperties {
    Q_OBJECT

public:
    using TfrmObjectProperties::TfrmObjectProperties;

    TMetaDomain* GetDomain() const;
    void ApplyToObject() override;

protected:
    bool ShowsPropertySetRows() const override { return true; }
    void AddAdditionalRows(std::vector<TPropertyRow>& rows) override;
};

} // namespace morvane
