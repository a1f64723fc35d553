#include "metadata/properties/data_type.h"

#include "core/text/strings.h"
#include "metadata/database/database.h"
#include "metadata/framework/keeper.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

constexpr int kEnumerationTypeCode = 21;
constexpr int kSetTypeCode = 22;
constexpr int kSetSize = 255;

} // namespace

void TMetaDataType::NormalizeName(QString& name) {
    RecordChange(mcDataType);
    MarkModified();
    if (!SameText(name, GetName()))
        typeObject_.SetObject(nullptr);
}

void TMetaDataType::SetOptionFlag(bool on) {
    if (on == optionFlag_ || (on && !SupportsOptionFlag()))
        return;
    Change(optionFlag_, on);
    if (!on)
        ResetSizes();
}

void TMetaDataType::SetTypeText(const QString& text) {
    const QString sizes = text.section(u'(', 1).section(u')', 0, 0);
    SetName(text.section(u'(', 0, 0).trimmed());
    SetSize(sizes.section(u',', 0, 0).toInt());
    SetScale(sizes.section(u',', 1).toInt());
}

void TMetaDataType::ResetSizes() {
    if (!HasSize())
        SetSize(0);
    else if (size_ < GetMinSize() || size_ > GetMaxSize())
        SetSize(GetDefaultSize());
    if (!HasScale())
        SetScale(0);
    else if (scale_ < GetMinScale())
        SetScale(GetDefaultScale());
    else if (scale_ > GetMaxScale())
        SetScale(std::max(GetMinScale(), GetMaxScale()));
    typeObject_.SetObject(nullptr);
}

void TMetaDataType::ResetToServerDefaults() {
    SetSize(std::max(GetServerDefaultSize(), 0));
    SetScale(std::max(GetServerDefaultScale(), 0));
}

TMetaObject* TMetaDataType::GetTypeObject() const {
    // A miss is not remembered: the domains may be loaded after the columns.
    if (!typeObject_.GetObject())
        typeObject_.SetObject(FindTypeObject());
    return typeObject_.GetObject();
}

TMetaObject* TMetaDataType::FindTypeObject() const {
    const TMetaDatabase* database = GetDatabase();
    if (!database)
        return nullptr;
    for (const TNvClassRef typeClass : database->GetTypeClasses()) {
        // A domain may well be named after the type that it is built on.
        if (TMetaObject* object = database->FindObjectOfClass(GetName(), typeClass);
            object && object != GetOwnerObject())
            return object;
    }
    return nullptr;
}

QString TMetaDataType::GetTypeText() const {
    QString name = GetName();
    if (IsBuiltIn())
        name = GetDatabase() && GetDatabase()->TypeNamesInLowerCase() ? name.toLower() : name.toUpper();
    const bool ownSize = size_ != std::max(GetServerDefaultSize(), 0);
    const bool ownScale = scale_ != std::max(GetServerDefaultScale(), 0);
    if (HasScale() && (ownScale || (ownSize && AlwaysWritesSizeWithScale())))
        return Format("%s(%d,%d)", name, size_, scale_);
    return HasSize() && ownSize && size_ > 0 ? Format("%s(%d)", name, size_) : name;
}

QString TMetaDataType::GetTypeObjectSQLName() const {
    if (const TMetaObject* object = GetTypeObject())
        return object->GetDisplayNameFor(npQualified);
    return GetDatabase() ? GetDatabase()->QuoteIdentifier(GetName()) : GetName();
}

bool TMetaDataType::IsCharacterType() const {
    static const QStringList kCharacterTypes = {"CHAR", "VARCHAR", "VARCHAR2", "NVARCHAR"};
    return kCharacterTypes.contains(GetName(), Qt::CaseInsensitive);
}

bool TMetaDataType::IsXMLType() const {
    return SameText(GetName(), QStringLiteral("XML"));
}

TNvDataTypeSerializationInfo TMetaDataType::Serialize() const {
    return {.TypeCode = GetTypeKindCode(), .Size = size_, .Scale = scale_, .OptionFlag = optionFlag_};
}

void TMetaDataType::Deserialize(const TNvDataTypeSerializationInfo& info) {
    int size = info.TypeCode == kSetTypeCode ? kSetSize : info.Size;
    if (info.TypeCode == kEnumerationTypeCode) {
        size = 0;
        for (const QString& value : info.Values)
            size = std::max(size, int(value.size()));
    }
    SetOptionFlag(info.OptionFlag);
    SetSize(size);
    SetScale(info.Scale);
}

void TMetaDataType::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaDataType*>(&source)) {
        SetOptionFlag(other->optionFlag_);
        SetSize(other->size_);
        SetScale(other->scale_);
    }
}

void TMetaDataType::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    keeper.Values.insert({{"Size", size_}, {"Scale", scale_}, {"OptionFlag", optionFlag_}});
}

void TMetaDataType::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    SetOptionFlag(keeper.Values["OptionFlag"].toBool());
    SetSize(keeper.Values["Size"].toInt());
    SetScale(keeper.Values["Scale"].toInt());
}

} // namespace morvane
