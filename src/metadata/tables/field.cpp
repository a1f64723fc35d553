/*
 * Keeps a column's settings and turns them into column definitions, ALTER statements and a
 * dialect-neutral form for carrying a column to another database. Setters go through ChangeValue,
 * and two sticky flags record that nullability or key membership was touched. Setting key
 * membership can also set NOT NULL, so the copying and loading methods depend on the order of
 * their calls.
 */
#include "metadata/tables/field.h"

#include "core/localization/localizer.h"
#include "metadata/database/database.h"
#include "metadata/objects/script_text.h"
#include "metadata/tables/table.h"

namespace morvane {

namespace {

constexpr int kIdentityKeyImage = 81, kForeignPrimaryKeyImage = 324, kPrimaryKeyImage = 34, kAutoIncrementImage = 63,
              kForeignKeyImage = 125;
constexpr int kMinDisplayWidth = 5, kMaxDisplayWidth = 25;
// A GUID in text form takes 32 hexadecimal digits, 4 hyphens and 2 braces, which makes 38
// characters.
constexpr int kGuidLength = 38;

} // namespace

const TKindFacts& TMetaField::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kFieldDisplay, okField,      1, "COLUMN", &TMetaFields::StaticClass,
                                          rfDetails,      kEmbeddedPart};
    return kFacts;
}

TMetaTable* TMetaField::GetTable() const {
    return dynamic_cast<TMetaTable*>(GetOwner());
}

void TMetaField::SetNotNull(bool notNull) {
    // The flag accumulates: switching NOT NULL on and off again leaves it set, until
    // CancelModifications is called without keep.
    notNullChanged_ |= ChangeValue(notNull_, notNull, mcFlag);
}

void TMetaField::SetInPrimaryKey(bool inKey) {
    // Nothing below runs when the membership stays the same, so a repeated call does not force NOT
    // NULL again. Leaving the key does not clear NOT NULL either.
    if (!ChangeValue(inPrimaryKey_, inKey, mcFlag))
        return;
    primaryKeyChanged_ = true;
    if (inKey)
        SetNotNull(true);
}

void TMetaField::MakeAutoIncrement() {
    SetInPrimaryKey(true);
    SetAutoIncrement(true);
}

void TMetaField::SetDefaultValue(const QString& value) {
    // An empty text is stored as kNoDefault, since HasDefault recognises a missing default by that
    // value alone.
    ChangeValue(default_, value.isEmpty() ? kNoDefault : value, mcDefault);
}

bool TMetaField::IsForeignKeyColumn() const {
    const TMetaForeignKeys* keys = GetTable() ? GetTable()->GetForeignKeys() : nullptr;
    return keys && keys->FindKeyWithColumn(GetName());
}

bool TMetaField::IsInPrimaryKeyIndex(bool singleOnly) const {
    const TMetaIndex* index = IsInPrimaryKey() && GetTable() ? GetTable()->GetPrimaryKeyIndex() : nullptr;
    // With singleOnly, a column of a composite key gives false even though the index names it.
    return index && index->ContainsColumn(GetName()) && !(singleOnly && GetTable()->HasCompositePrimaryKey());
}

bool TMetaField::CanBePrimaryKey() const {
    const TMetaTable* table = GetTable();
    // Without a table the data type alone decides; with one, a type that cannot be a key ends the
    // matter at once.
    if (!table || !GetDataType()->AllowsKey())
        return GetDataType()->AllowsKey();
    // In a new table, columns may be chosen until a primary-key index exists, so several can be
    // marked.
    if (table->IsNew())
        return !table->HasPrimaryKeyIndex();
    // In an existing table, a column qualifies if it is the key already or if there is no key yet,
    // but not while the key is composite.
    return (IsInPrimaryKey() || !table->HasPrimaryKeyFields()) && !table->HasCompositePrimaryKey();
}

bool TMetaField::CanDrop() const {
    const TMetaTable* table = GetTable();
    // The last remaining column can go only if the table allows that or is still new.
    return table && (table->GetFields()->GetCount() > 1 || table->AllowsDroppingLastField() || table->IsNew());
}

bool TMetaField::IsValueListed(const QString& value) const {
    return GetDataType()->GetDefaultValueChoices().contains(value, Qt::CaseInsensitive);
}

int TMetaField::GetDisplayWidth() const {
    // A negative width falls back to the size of the type, and the limits then apply to both
    // sources: a size of 255 gives 25, and an explicit width of 2 gives 5.
    return qBound(kMinDisplayWidth, displayWidth_ < 0 ? GetSize() : displayWidth_, kMaxDisplayWidth);
}

QString TMetaField::GetAlignment() const {
    if (!alignment_.isEmpty())
        return alignment_;
    return IsNumericType() ? "Right" : "Left";
}

QString TMetaField::GetPrimaryKeyClause() const {
    const bool declaresKey = IsInPrimaryKey() && GetTable() && !GetTable()->HasCompositePrimaryKey();
    // The key is declared inside the column only when it has a single column and no primary-key
    // index names it; otherwise the column would declare the key a second time.
    return declaresKey && !IsInPrimaryKeyIndex() ? "PRIMARY KEY" : "";
}

QString TMetaField::GetColumnDefinition() const {
    return JoinStrings(
        {GetTypeDefinition(), GetNullClause(), GetDefaultClause(), GetPrimaryKeyClause(), GetExtraClause()}, " ");
}

QString TMetaField::GetAlterStatement(const QString& action, const QString& tail) const {
    // For a column qty of table t, ADD with the COLUMN keyword gives "ALTER TABLE t", then on the
    // next line "ADD COLUMN qty" followed by the tail. The tail must bring its own leading blank.
    return Terminated(AlterContainer(*this) + action + (UsesColumnKeyword() ? " COLUMN " : " ") +
                      GetDisplayNameFor(npPlain) + tail);
}

QString TMetaField::GenerateScript() const {
    return IsTableColumn() ? GetAlterStatement("ADD", u' ' + GetColumnDefinition()) : QString();
}

QString TMetaField::GetDropStatement(bool cascade) const {
    return GetContainer() ? GetAlterStatement("DROP", GetCascadeClause(cascade)) : QString();
}

void TMetaField::AssignFromDatasetField(const TFieldDef& field) {
    SetName(field.Name);
    GetDataType()->SetTypeText(GetTypeNameForField(field));
}

QString TMetaField::GetTypeNameForField(const TFieldDef& field) const {
    switch (field.DataType) {
    case ftString:
    // A string field without a positive size has no length to declare, so it becomes a BLOB; a
    // size of 20 gives VARCHAR(20).
    case ftFixedChar: return field.Size > 0 ? Format("VARCHAR(%d)", field.Size) : "BLOB";
    case ftWideString: return field.Size > 0 ? Format("NVARCHAR(%d)", field.Size) : "BLOB";
    case ftGuid: return Format("VARCHAR(%d)", kGuidLength);
    case ftSmallint: return "SMALLINT";
    case ftLargeint: return "BIGINT";
    case ftFloat:
    case ftBCD:
    case ftFMTBcd: return "DOUBLE";
    case ftCurrency: return Format("FLOAT(%d,%d)", field.Precision, field.Scale);
    case ftDate: return "DATE";
    case ftTime: return "TIME";
    case ftDateTime:
    case ftTimeStamp: return "DATETIME";
    // The namespace is spelled out because the member IsBinaryType, which takes no argument, would
    // hide the free function. A type that is neither listed nor binary becomes INTEGER.
    default: return IsBlobType(field.DataType) || morvane::IsBinaryType(field.DataType) ? "BLOB" : "INTEGER";
    }
}

TNvFieldSerializationInfo TMetaField::GetSerializationInfo() const {
    TNvFieldSerializationInfo info = {IsNotNull(), IsInPrimaryKey(), IsAutoIncrement(),
                                      SupportsDefault() && HasDefault(), GetDefaultValue()};
    // Boolean defaults are reduced to "1" or "0", because the literals differ between databases;
    // TranslateDefault reverses this. For other types, a default that is one of the type's own
    // words is marked, so that the receiving type can reject it.
    if (!GetDataType()->IsBooleanType())
        info.DefaultMustBeListed = info.HasDefault && IsValueListed(info.DefaultText);
    else if (SameText(info.DefaultText, QStringLiteral("TRUE")))
        info.DefaultText = "1";
    else if (SameText(info.DefaultText, QStringLiteral("FALSE")))
        info.DefaultText = "0";
    return info;
}

QString TMetaField::TranslateDefault(const TNvFieldSerializationInfo& info) const {
    // A listed word that this column's type does not know is dropped rather than copied as text.
    if (!SupportsDefault() || !info.HasDefault || (info.DefaultMustBeListed && !IsValueListed(info.DefaultText)))
        return kNoDefault;
    const TMetaDatabase* database = GetDataType()->IsBooleanType() ? GetDatabase() : nullptr;
    if (database && info.DefaultText == "1")
        return database->GetTrueLiteral();
    // Without a database there is no literal to ask for, so "1" and "0" stay as they are.
    return database && info.DefaultText == "0" ? database->GetFalseLiteral() : info.DefaultText;
}

void TMetaField::ApplySerializationInfo(const TNvFieldSerializationInfo& info) {
    // NOT NULL is set first so that joining the key afterwards can still switch it on.
    SetNotNull(info.NotNull);
    SetInPrimaryKey(info.InPrimaryKey);
    SetAutoIncrement(info.AutoIncrement);
    // An auto-increment column joins the primary key here even if the info does not say that it
    // belongs to one.
    if (info.AutoIncrement)
        MakeAutoIncrement();
    SetDefaultValue(TranslateDefault(info));
}

int TMetaField::GetImageIndex() const {
    // The order of the tests sets the precedence: auto-increment wins over a foreign key, which
    // wins over a plain primary key.
    if (IsAutoIncrement())
        return IsInPrimaryKey() ? kIdentityKeyImage : kAutoIncrementImage;
    if (IsForeignKeyColumn())
        return IsInPrimaryKey() ? kForeignPrimaryKeyImage : kForeignKeyImage;
    return IsInPrimaryKey() ? kPrimaryKeyImage : Inherited::GetImageIndex();
}

QString TMetaField::GetPropertiesText() const {
    QString text = Inherited::GetPropertiesText();
    AddCaptionedLine(text, LookupLangString("langDataType", "Data type"), GetDataTypeText());
    if (!IsForeignKeyColumn())
        return text;
    const QString pattern = LookupLangString("langForeignKeyToTable", "Foreign key for the %s table");
    // GetTable and its foreign keys cannot be null here, because IsForeignKeyColumn has just found
    // a key through them. A column that takes part in several keys gets a line for each.
    for (const TMetaForeignKey* key : GetTable()->GetForeignKeys()->Items()) {
        if (key->HasColumn(GetName()))
            AddLine(text, Format(pattern, key->GetReferencedTableName()));
    }
    return text;
}

void TMetaField::CancelModifications(bool keep) {
    Inherited::CancelModifications(keep);
    // Without keep both flags are cleared; with it they stay as they were.
    notNullChanged_ &= keep;
    primaryKeyChanged_ &= keep;
}

void TMetaField::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TMetaField*>(&source);
    if (!other)
        return;
    SetDefaultValue(other->default_);
    SetInPrimaryKey(other->inPrimaryKey_);
    // This comes after SetInPrimaryKey, which may have switched NOT NULL on, so that the source's
    // own value has the last word.
    SetNotNull(other->notNull_);
    SetAutoIncrement(other->autoIncrement_);
    displayWidth_ = other->displayWidth_;
    alignment_ = other->alignment_;
}

void TMetaField::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    keeper.Values.insert({{"Default", default_},
                          {"NotNull", notNull_},
                          {"InPrimaryKey", inPrimaryKey_},
                          {"AutoIncrement", autoIncrement_}});
}

void TMetaField::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    SetDefaultValue(keeper.Values["Default"].toString());
    SetInPrimaryKey(keeper.Values["InPrimaryKey"].toBool());
    // The order matters as in Assign: the stored value must override what joining the key has set.
    SetNotNull(keeper.Values["NotNull"].toBool());
    SetAutoIncrement(keeper.Values["AutoIncrement"].toBool());
}

bool TMetaFields::AllowsItemChanges() const {
    // Columns of a view or another container cannot be changed through the list.
    return OwnerInheritsFrom(TMetaTable::StaticClass());
}

} // namespace morvane
