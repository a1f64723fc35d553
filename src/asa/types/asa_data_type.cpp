/*
 * Names SQL Anywhere types and answers what they allow, with the type name as the key to
 * everything else. A catalog row or a portable type code is first turned into a name, and the size
 * and scale are then read or set in the light of that name's entry in the state table.
 * baseTypeName_ is filled only when the catalog gives a base that differs from the name, and
 * default kinds then come from the base.
 */
#include "asa/types/asa_data_type.h"

#include "core/text/strings.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/connection/eng_query.h"
#include "metadata/database/database.h"

namespace morvane {

namespace {

// Matched by number against the TypeCode of the serialized info, so a new code in the middle would
// shift the meaning of those after it.
enum TPortableType {
    ptUnknown,
    ptTinyInt,
    ptSmallInt,
    ptMediumInt,
    ptInteger,
    ptBigInt,
    ptChar,
    ptNChar,
    ptVarChar,
    ptNVarChar,
    ptText,
    ptBinary,
    ptBoolean,
    ptDate,
    ptTime,
    ptDateTime,
    ptTimestamp,
    ptDecimal,
    ptMoney,
    ptFloat,
    ptDouble,
    ptEnumeration,
    ptSet,
    ptGuid,
};

constexpr int kGuidLength = 38;

} // namespace

TASADefaultKinds TASADataType::GetAllowedDefaultKinds() const {
    // A domain's own name finds no entry in the table and would allow no default at all. One built
    // on INTEGER is therefore looked up as INTEGER, and gets the counters too.
    return FindASADataTypeState(IsBuiltIn() ? GetName() : baseTypeName_).AllowedDefaultKinds;
}

// A domain is known as one before the list of domains is loaded.
bool TASADataType::IsBuiltIn() const {
    // A known base type settles that this is a domain, and the inherited test is then not asked.
    return IsListedType() || (baseTypeName_.isEmpty() && Inherited::IsBuiltIn());
}

// The server defines some of the listed types, such as MONEY, as domains of its own.
TMetaObject* TASADataType::FindTypeObject() const {
    return IsListedType() ? nullptr : Inherited::FindTypeObject();
}

void TASADataType::NameAssigned() {
    Inherited::NameAssigned();
    // The old base does not describe the new name. LoadFromQuery therefore fills in the base after
    // it has set the name.
    baseTypeName_.clear();
}

void TASADataType::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    // Copied after the inherited step, so that a name assigned there cannot clear it again.
    if (const auto* other = dynamic_cast<const TASADataType*>(&source))
        baseTypeName_ = other->baseTypeName_;
}

void TASADataType::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // A row without type columns leaves the name, base, size and scale as they are.
    if (!row.FieldExists("data_type_name"))
        return;
    SetName(row.FieldByNameAsString("data_type_name"));
    const QString baseTypeName = row.FieldByNameAsString("base_data_type_name");
    // A type that is its own base is no domain, so its base stays empty.
    baseTypeName_ = SameText(baseTypeName, GetName()) ? QString() : baseTypeName;
    // HasSize and HasScale look at the name set above, so the name must come first. The size
    // precedes the scale because GetMaxScale returns it.
    SetSize(HasSize() ? row.FieldByNameAsInteger("column_width") : 0);
    SetScale(HasScale() ? row.FieldByNameAsInteger("column_scale") : 0);
}

void TASADataType::Deserialize(const TNvDataTypeSerializationInfo& info) {
    Inherited::Deserialize(info);
    // The choice of name depends on the size, which the inherited step has to restore first.
    SetName(NameForPortableType(info));
    // The GUID has become a CHAR and needs this fixed length, whatever size was there before.
    if (info.TypeCode == ptGuid)
        SetSize(kGuidLength);
}

QString TASADataType::NameForPortableType(const TNvDataTypeSerializationInfo& info) const {
    const int nationalLimit = FindASADataTypeState("NCHAR").MaxSize;
    const bool isUTF8 = GetDatabase() && GetDatabase()->GetConnection().IsUTF8();
    // On a UTF-8 connection CHAR and VARCHAR are held to the national limit. A ptVarChar of 10000
    // becomes TEXT there, since 10000 > 8191, but stays VARCHAR elsewhere, where the limit is
    // 32767. Without a database the larger limit applies.
    const int limit = isUTF8 ? nationalLimit : FindASADataTypeState("CHAR").MaxSize;
    const int size = GetSize();
    switch (info.TypeCode) {
    case ptUnknown:
    case ptBoolean: return "BIT";
    // Wide picks the next larger integer type. BIGINT has none above it and ignores the flag.
    case ptTinyInt: return info.Wide ? "SMALLINT" : "TINYINT";
    case ptSmallInt: return info.Wide ? "INTEGER" : "SMALLINT";
    case ptMediumInt:
    case ptInteger: return info.Wide ? "BIGINT" : "INTEGER";
    case ptBigInt: return "BIGINT";
    // Size 0 gives TEXT for the fixed-length types, while the varying ones below keep their name
    // with it.
    case ptChar: return size == 0 || size > limit ? "TEXT" : "CHAR";
    case ptNChar: return size == 0 || size > nationalLimit ? "TEXT" : "NCHAR";
    case ptVarChar:
    case ptEnumeration:
    case ptSet: return size > limit ? "TEXT" : "VARCHAR";
    case ptNVarChar: return size > nationalLimit ? "TEXT" : "NVARCHAR";
    case ptText: return "TEXT";
    case ptBinary: return "LONG BINARY";
    case ptDate: return "DATE";
    case ptTime: return "TIME";
    case ptDateTime: return "DATETIME";
    case ptTimestamp: return "TIMESTAMP";
    case ptDecimal: return "NUMERIC";
    case ptMoney: return "MONEY";
    case ptFloat:
    case ptDouble: return "DOUBLE";
    case ptGuid: return "CHAR";
    // A code outside the list keeps the current name.
    default: return GetName();
    }
}

} // namespace morvane
