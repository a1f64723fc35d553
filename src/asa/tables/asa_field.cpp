/*
 * Keeps a column's default, computed state and storage options, and writes the ALTER TABLE
 * statements for their changes. SetDefaultKind is the centre: the setters for the text, the
 * auto-increment flag and the computed state go through it, so kind, text and flag agree. Loading,
 * assigning and restoring from a keeper use the same setters, and they settle the computed state
 * before the default, because making a column computed clears its default.
 */
#include "asa/tables/asa_field.h"

#include "asa/types/asa_type_states.h"
#include "metadata/connection/eng_query.h"
#include "metadata/tables/view.h"

namespace morvane {

namespace {

/// The type with the field's length, or its long twin when that is unknown or too great.
QString SizedOrLong(const QString& type, int size, const QString& longType) {
    // A size of 0 or less, or one above the type's MaxSize, gives the long type; 20 gives
    // VARCHAR(20) if the maximum allows it.
    return size > 0 && size <= FindASADataTypeState(type).MaxSize ? Format("%s(%d)", type, size) : longType;
}

QString ExactNumber(const TFieldDef& field) {
    const TASADataTypeState& numeric = FindASADataTypeState("NUMERIC");
    // Without a precision the type's default size is used, with the greater of the field's scale
    // and the default scale. A given precision is cut to MaxSize, while its scale is kept.
    if (field.Precision <= 0)
        return Format("NUMERIC(%d,%d)", numeric.DefaultSize, std::max(field.Scale, numeric.DefaultScale));
    return Format("NUMERIC(%d,%d)", std::min(field.Precision, numeric.MaxSize), field.Scale);
}

int PartitionSizeOf(const QString& defaultText) {
    bool isNumber = false;
    // Reads what stands between the first opening parenthesis and the next closing one: GLOBAL
    // AUTOINCREMENT ( 1000 ) gives 1000. Without parentheses the piece is empty, is no number and
    // gives -1.
    const int size = defaultText.section(u'(', 1).section(u')', 0, 0).toInt(&isNumber);
    return isNumber ? size : -1;
}

} // namespace

bool TASAField::IsViewColumn() const {
    return OwnerInheritsFrom(TMetaView::StaticClass());
}

void TASAField::SetDefaultKind(TASADefaultKind kind) {
    if (!ChangeValue(defaultKind_, kind, mcDefault))
        return;
    // The inherited setters are called directly here, because this class's overrides would call
    // SetDefaultKind again.
    Inherited::SetAutoIncrement(kind == dkAutoIncrement);
    // For an expression the text is left as it is, since only the caller knows it. A counter gets
    // an empty text, and any other kind its standard words.
    if (kind != dkExpression)
        Inherited::SetDefaultValue(IsCounter() ? QString() : DefaultKindSQL(kind));
}

void TASAField::SetDefaultValue(const QString& value) {
    // While the kind is an expression, a blank text is one that is still being typed.
    const bool typing = defaultKind_ == dkExpression && value != kNoDefault && value.trimmed().isEmpty();
    // The blank text is stored and the kind stays; the path below would turn an expression that
    // was just emptied into dkNone.
    if (typing) {
        Inherited::SetDefaultValue(value);
        return;
    }
    const bool isNone = value.isEmpty() || value == kNoDefault;
    // A counter has no text, so clearing the text leaves it alone.
    if (isNone && IsCounter())
        return;
    SetDefaultKind(isNone ? dkNone : DefaultKindFromText(value));
    if (defaultKind_ == dkGlobalAutoIncrement)
        SetPartitionSize(PartitionSizeOf(value));
    // Has to follow SetDefaultKind, which puts the kind's standard words in the text, so that the
    // words as given are what remains.
    if (!IsCounter())
        Inherited::SetDefaultValue(value);
}

void TASAField::SetAutoIncrement(bool on) {
    // Without this test, passing false for a column whose default is an expression would set
    // dkNone and lose that default.
    if (on != IsAutoIncrement())
        SetDefaultKind(on ? dkAutoIncrement : dkNone);
}

QString TASAField::GetDefaultSQL() const {
    if (defaultKind_ == dkExpression)
        return HasDefault() ? GetDefaultValue().trimmed() : QString();
    // A partition size of 1000 adds ( 1000 ) after the keywords; 0 or -1 adds nothing, which
    // leaves the size to the server.
    const bool partitioned = defaultKind_ == dkGlobalAutoIncrement && partitionSize_ > 0;
    return DefaultKindSQL(defaultKind_) + (partitioned ? Format(" ( %d )", partitionSize_) : QString());
}

void TASAField::SetComputed(bool computed) {
    // Only a change to true goes on, to take the column out of the key and clear its default.
    // Switching off just records the change and restores neither.
    if (!ChangeValue(computed_, computed, mcComputed) || !computed)
        return;
    SetInPrimaryKey(false);
    SetDefaultKind(dkNone);
}

void TASAField::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    SetInPrimaryKey(row.FieldByNameAsString("IS_PRIMARY_KEY") == u"True");
    if (flags & rfDetails) {
        SetNotNull(row.FieldByNameAsString("column_nulls") == u"N");
        computed_ = SameText(row.FieldByNameAsString("column_column_type"), u"C");
        Storage = {.Compressed = row.FieldByNameAsInteger("column_compressed") != 0,
                   .InlineSize = row.FieldByNameAsInteger("column_inline_max", -1),
                   .PrefixSize = row.FieldByNameAsInteger("column_inline_long", -1)};
    }
    // The catalog keeps a formula where it keeps a default.
    const QString text = row.FieldByNameAsString("column_default");
    // Relies on computed_, which the block above reads only with the details; a load without them
    // goes by the value already held.
    formula_ = computed_ ? text : QString();
    // The reset is needed before the new text is set: SetDefaultValue ignores an empty text while
    // the kind is a counter and takes it for typing while the kind is an expression, so a reloaded
    // column would otherwise keep its old kind.
    SetDefaultKind(dkNone);
    if (!computed_)
        SetDefaultValue(text);
}

QString TASAField::GetTypeNameForField(const TFieldDef& field) const {
    switch (field.DataType) {
    case ftString:
    case ftFixedChar: return SizedOrLong("VARCHAR", field.Size, "LONG VARCHAR");
    case ftWideString: return SizedOrLong("NVARCHAR", field.Size, "LONG NVARCHAR");
    case ftBytes:
    case ftVarBytes: return SizedOrLong("VARBINARY", field.Size, "LONG BINARY");
    case ftWideMemo: return "LONG NVARCHAR";
    case ftBoolean: return "BIT";
    case ftTimeStamp: return "TIMESTAMP";
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return ExactNumber(field);
    default: break;
    }
    // ftWideMemo has already left through its own case, so the memo types that get here become
    // LONG VARCHAR and the other blobs LONG BINARY.
    if (IsBlobType(field.DataType))
        return IsMemoType(field.DataType) ? "LONG VARCHAR" : "LONG BINARY";
    return Inherited::GetTypeNameForField(field);
}

QString TASAField::ComputeClause() const {
    // Empty while a computed column has no formula yet, so no COMPUTE clause without an expression
    // gets into a script.
    return computed_ && !formula_.isEmpty() ? Format("COMPUTE (%s)", formula_) : QString();
}

QString TASAField::GetExtraClause() const {
    // A size of 0 is written out, as INLINE 0; only a negative one leaves its clause away.
    return JoinStrings({Storage.Compressed ? "COMPRESSED" : "",
                        Storage.InlineSize >= 0 ? Format("INLINE %d", Storage.InlineSize) : QString(),
                        Storage.PrefixSize >= 0 ? Format("PREFIX %d", Storage.PrefixSize) : QString(), ComputeClause()},
                       " ");
}

QString TASAField::AlterColumn(const QString& action) const {
    return Terminated(Prefixed(
        Format("ALTER TABLE %s \r\n  ALTER %s ", ContainerScriptName(*this), GetDisplayNameFor(npPlain)), action));
}

QString TASAField::GetPrimaryKeyStatement() const {
    const QString table = ContainerScriptName(*this);
    return Terminated(IsInPrimaryKey()
                          ? Format("ALTER TABLE %s\r\n  ADD PRIMARY KEY(%s)", table, GetDisplayNameFor(npPlain))
                          : Format("ALTER TABLE %s DROP PRIMARY KEY", table));
}

QString TASAField::GetAlterScript() {
    const bool defaultChanged = IsModificationOf(mcDefault);
    const bool formulaChanged = IsModificationOf(mcComputed);
    const QString nullability = IsNotNull() ? "NOT NULL" : "NULL";
    const QStringList clauses{IsModificationOf(mcDataType) ? GetTypeDefinition() : QString(),
                              IsNotNullChanged() ? nullability : QString(),
                              defaultChanged ? GetDefaultClause() : QString()};
    // A column can only become nullable once it has left the key.
    const QString keyChange = IsPrimaryKeyChanged() ? GetPrimaryKeyStatement() : QString();
    // The order matters. A column that leaves the key has the key dropped before its own change,
    // so it can become NULL afterwards; one that enters it is changed first and can be NOT NULL by
    // then. DROP DEFAULT is a separate step because GetDefaultClause is empty without a default.
    // The last two steps exclude each other, since ComputeClause is empty for a column that is not
    // computed.
    return JoinParagraphs({
        Inherited::GetAlterScript(),
        IsInPrimaryKey() ? QString() : keyChange,
        AlterColumn(defaultChanged && GetDefaultSQL().isEmpty() ? "DROP DEFAULT" : ""),
        AlterColumn(JoinStrings(clauses, " ")),
        IsInPrimaryKey() ? keyChange : QString(),
        AlterColumn(formulaChanged && !computed_ ? "DROP COMPUTE" : ""),
        AlterColumn(formulaChanged ? Prefixed("SET ", ComputeClause()) : QString()),
    });
}

QString TASAField::GetRenameScript() {
    return Terminated(Format("ALTER TABLE %s \r\n  RENAME %s TO %s", ContainerScriptName(*this),
                             GetDisplayNameFor(npPlain), QuoteName(GetName())));
}

void TASAField::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASAField*>(&source)) {
        // Must come before the default kind is copied, since turning the computed state on resets
        // that kind to dkNone.
        SetComputed(other->computed_);
        SetFormula(other->formula_);
        SetDefaultKind(other->defaultKind_);
        SetPartitionSize(other->partitionSize_);
        Storage = other->Storage;
    }
}

void TASAField::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    // LoadFromKeeper looks the values up under these same keys, so a key has to be renamed in both
    // methods. The kind travels as an int and is cast back there.
    keeper.Values.insert({{"Computed", computed_},
                          {"Formula", formula_},
                          {"DefaultKind", static_cast<int>(defaultKind_)},
                          {"PartitionSize", partitionSize_},
                          {"Storage", QVariant::fromValue(Storage)}});
}

void TASAField::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    // Restored in the same order as in Assign, for the same reason: the kind set below must not be
    // cleared again by this call.
    SetComputed(keeper.Values["Computed"].toBool());
    SetFormula(keeper.Values["Formula"].toString());
    SetDefaultKind(static_cast<TASADefaultKind>(keeper.Values["DefaultKind"].toInt()));
    SetPartitionSize(keeper.Values["PartitionSize"].toInt());
    Storage = keeper.Values["Storage"].value<TASAColumnStorage>();
}

} // namespace morvane
