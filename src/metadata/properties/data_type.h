/// The data type of a column, parameter, domain or function result. Its name is the type's name.
#pragma once

#include "metadata/properties/properties.h"

namespace morvane {

/// A data type in terms that any dialect understands.
struct TNvDataTypeSerializationInfo {
    int TypeCode = 0;
    int Size = 0;
    int Scale = 0;
    bool OptionFlag = false;
    /// The next larger integer type is needed, as for an unsigned one.
    bool Wide = false;
    /// The members of an enumeration or set.
    QStringList Values;
};

class TMetaDataType : public TCustomObjectProperties {
public:
    MORVANE_NV_CLASS(TMetaDataType, TCustomObjectProperties)

    const TNvDisplayProperties& GetDisplayProperties() const override { return kDataTypeDisplay; }

    /// The length or precision.
    int GetSize() const { return size_; }
    void SetSize(int size) { Change(size_, size); }
    int GetScale() const { return scale_; }
    void SetScale(int scale) { Change(scale_, scale); }
    bool GetOptionFlag() const { return optionFlag_; }
    void SetOptionFlag(bool on);
    /// Takes name, size and scale from a text such as "NUMERIC(10,2)".
    void SetTypeText(const QString& text);
    /// Brings size and scale into the type's range.
    void ResetSizes();
    void ResetToServerDefaults();

    /// The user-defined type that bears the name; null for a built-in one.
    TMetaObject* GetTypeObject() const;
    void SetTypeObject(TMetaObject* object) { typeObject_.SetObject(object); }
    virtual bool IsBuiltIn() const { return !GetTypeObject(); }
    virtual QString GetTypeText() const;
    virtual QString GetTypeObjectSQLName() const;
    QString GetValueText() const override { return GetTypeText(); }
    QString GetScriptText() const override { return IsBuiltIn() ? GetTypeText() : GetTypeObjectSQLName(); }

    // What the dialect knows about the type
    virtual bool HasSize() const { return size_ > 0 && IsBuiltIn(); }
    virtual bool HasScale() const { return scale_ > 0 && HasSize(); }
    virtual bool IsSizeEditable() const { return true; }
    virtual bool IsScaleEditable() const { return true; }
    bool HasEditableSize() const { return HasSize() && IsSizeEditable(); }
    bool HasEditableScale() const { return HasScale() && IsScaleEditable(); }
    virtual int GetMinSize() const { return 1; }
    virtual int GetMaxSize() const { return std::numeric_limits<int>::max(); }
    virtual int GetDefaultSize() const { return GetMinSize(); }
    virtual int GetMinScale() const { return 0; }
    virtual int GetMaxScale() const { return size_; }
    virtual int GetDefaultScale() const { return 2; }
    /// What the server takes when the text gives none; -1 when that is not defined.
    virtual int GetServerDefaultSize() const { return -1; }
    virtual int GetServerDefaultScale() const { return -1; }
    virtual bool AlwaysWritesSizeWithScale() const { return false; }
    virtual bool SupportsOptionFlag() const { return false; }
    virtual bool IsCharacterType() const;
    virtual bool IsBinaryType() const { return false; }
    virtual bool IsXMLType() const;
    virtual bool IsNumericType() const { return false; }
    virtual bool IsIntegerType() const { return false; }
    virtual bool IsBooleanType() const { return false; }
    /// The values come from a fixed list, or are a set of such values.
    virtual bool HasValueList() const { return false; }
    virtual bool HasValueSet() const { return false; }
    virtual bool AllowsKey() const { return true; }
    virtual bool AllowsNotNull() const { return true; }
    virtual bool AllowsDefault() const { return true; }
    virtual QStringList GetDefaultValueChoices() const { return {"", "NULL"}; }

    virtual int GetTypeKindCode() const { return 4; }
    virtual TNvDataTypeSerializationInfo Serialize() const;
    virtual void Deserialize(const TNvDataTypeSerializationInfo& info);

    void SetDefaults() override { SetName(GetDefaultTypeName()); }
    void Assign(const TPersistent& source) override;
    void SaveToKeeper(TNvObjectKeeper& keeper) const override;
    void LoadFromKeeper(const TNvObjectKeeper& keeper) override;

protected:
    virtual QString GetDefaultTypeName() const { return "CHAR"; }
    virtual TMetaObject* FindTypeObject() const;
    void NormalizeName(QString& name) override;

private:
    template <class T>
    void Change(T& member, T value) {
        if (member == value)
            return;
        RecordChange(mcDataType);
        MarkModified();
        member = value;
    }

    int size_ = 0;
    int scale_ = 0;
    bool optionFlag_ = false;
    mutable TMetaObjectLink typeObject_;
};

} // namespace morvane
