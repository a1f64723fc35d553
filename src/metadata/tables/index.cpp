/*
 * Describes indexes, primary keys and unique constraints by one class, whose kind decides the
 * script: the two key kinds are written as constraints, the others by CREATE INDEX. The setters of
 * the kind go through SetKind, which checks before it writes, while a catalog row sets the kind
 * directly. The applied kind is remembered beside the current one, so that a drop statement suits
 * what the database holds while a change is pending. The parts write a column or an expression
 * with its sort order, and the index joins them into the clause that both forms of script share.
 */
#include "metadata/tables/index.h"

#include "core/errors.h"
#include "core/localization/localizer.h"
#include "metadata/connection/eng_query.h"
#include "metadata/objects/script_text.h"
#include "metadata/tables/table.h"

namespace morvane {

namespace {

constexpr int kExpressionImage = 203, kKeyImage = 181, kInactiveKeyImage = 182, kInactiveIndexImage = 126;

} // namespace

QString TMetaIndexPart::GetSortOrderText() const {
    return sortOrder_ == soDescending ? "Descending" : "Ascending";
}

void TMetaIndexPart::SetSortOrderText(const QString& text) {
    // Any text other than these two, an empty one included, means ascending.
    SetSortOrder(QStringList{"Descending", "DESC"}.contains(text, Qt::CaseInsensitive) ? soDescending : soAscending);
}

int TMetaIndexPart::GetImageIndex() const {
    return expression_ ? kExpressionImage : Inherited::GetImageIndex();
}

QString TMetaIndexPart::GenerateScript() const {
    // The order may be set to descending in a dialect without such indexes; it is then kept in the
    // part but not written.
    const bool descending = SupportsDescending() && sortOrder_ == soDescending;
    // The name of an expression is the SQL text itself, such as lower(name), so it bypasses the
    // inherited script. In descending order, with no extra text, that part reads lower(name) DESC.
    return JoinStrings(
        {expression_ ? GetName() : Inherited::GenerateScript(), GetExtraText(), descending ? "DESC" : ""}, " ");
}

void TMetaIndexPart::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaIndexPart*>(&source)) {
        SetSortOrder(other->sortOrder_);
        SetExpression(other->expression_);
    }
}

void TMetaIndexPart::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    // The order is kept as its number, 0 or 1, so the enum values must not be reordered while kept
    // data is to be read back.
    keeper.Values.insert({{"SortOrder", int(sortOrder_)}, {"Expression", expression_}});
}

void TMetaIndexPart::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    SetSortOrder(TIndexSortOrder(keeper.Values["SortOrder"].toInt()));
    SetExpression(keeper.Values["Expression"].toBool());
}

const TKindFacts& TMetaIndex::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kIndexDisplay,
                                          okIndex,
                                          3,
                                          "INDEX",
                                          &TMetaIndexes::StaticClass,
                                          rfDetails | rfChildren,
                                          {.HasOwner = false, .IsSubObject = true}};
    return kFacts;
}

void TMetaIndex::AfterConstruction() {
    Inherited::AfterConstruction();
    EnsureChildList(parts_);
    // Made just where the dialect supports it. Elsewhere includedColumns_ stays null, which
    // GetIncludeClause tests for.
    EnsureChildList(includedColumns_, SupportsIncludedColumns());
}

TMetaTable* TMetaIndex::GetTable() const {
    return dynamic_cast<TMetaTable*>(GetOwner());
}

void TMetaIndex::SwitchKind(TIndexKind kind, bool on) {
    // Switching a kind off matters only if the index has that kind: SetUnique(false) leaves a
    // primary key alone, while SetUnique(true) turns it into a unique index.
    if (on || kind_ == kind)
        SetKind(on ? kind : ikPlain);
}

void TMetaIndex::SetKind(TIndexKind kind) {
    // The check throws before the value is changed, so a refused kind leaves kind_ untouched.
    // Setting the present kind again is not checked.
    if (kind != kind_)
        CheckKind(kind);
    ChangeValue(kind_, kind);
}

void TMetaIndex::SetKindFlags(bool primaryKey, bool unique, bool uniqueConstraint) {
    // One change of kind, so that a refused kind leaves the index as it was.
    SetKind(uniqueConstraint ? ikUniqueConstraint : unique ? ikUnique : primaryKey ? ikPrimaryKey : ikPlain);
}

const TMetaIndex* TMetaIndex::FindOtherPrimaryKey() const {
    const TMetaTable* table = GetTable();
    if (!table || !table->GetIndexes())
        return nullptr;
    for (const TNvObject* item : table->GetIndexes()->Items()) {
        const auto* other = As<const TMetaIndex>(item);
        // A key marked for dropping does not count, so its successor can be set up before the drop
        // has run.
        if (other != this && other->IsPrimaryKey() && !other->IsDropping())
            return other;
    }
    return nullptr;
}

void TMetaIndex::CheckKind(TIndexKind kind) const {
    if (kind != ikPrimaryKey && kind != ikUniqueConstraint)
        return;
    // Stands before the test for a refresh, so SetKind refuses a key kind in such a dialect even
    // while the list is being read.
    if (!SupportsKeyKinds()) {
        const QString message = "The index %s cannot be a key: the database has no primary key or unique constraints.";
        throw EIntegrityViolation(Format(LookupLangString(message, message), GetName()));
    }
    // The catalog lists what the database holds, which the model takes as it comes.
    if (kind != ikPrimaryKey || (GetOwnerMetaList() && GetOwnerMetaList()->IsRefreshing()))
        return;
    // A key found here proves that GetTable() is not null, which the message relies on.
    if (const TMetaIndex* key = FindOtherPrimaryKey()) {
        const QString message = "The table %s already has the primary key %s.";
        throw EIntegrityViolation(
            Format(LookupLangString(message, message), GetTable()->GetFullName(), key->GetName()));
    }
}

bool TMetaIndex::CanBePrimaryKey() const {
    if (GetOwnerMetaList() && GetOwnerMetaList()->IsRefreshing())
        return true;
    const TMetaTable* table = GetTable();
    if (!table || !SupportsKeyKinds())
        return SupportsKeyKinds();
    const TMetaIndex* key = table->GetPrimaryKeyIndex();
    // The index that is the key already may stay so. A new index is also turned down when the
    // table marks its primary key on the fields, since that would make a second key.
    return (!key || key == this) && !(IsNew() && table->HasPrimaryKeyFields());
}

int TMetaIndex::GetImageIndex() const {
    if (IsConstraint())
        return active_ ? kKeyImage : kInactiveKeyImage;
    return active_ ? Inherited::GetImageIndex() : kInactiveIndexImage;
}

QString TMetaIndex::GetIncludeClause() const {
    const bool hasColumns = includedColumns_ && !includedColumns_->IsEmpty();
    return hasColumns ? Format("INCLUDE (%s)", includedColumns_->GetItemNamesText(true)) : QString();
}

QString TMetaIndex::GetColumnsClause(int indentLevel) const {
    // The level differs with the caller: GenerateScript passes 1, and the constraint clause passes
    // 2 because it stands deeper in the statement.
    return Format("(%s)%s", parts_->GetScriptWithSeparator(", "),
                  Prefixed(kLineBreak, IndentText(GetIncludeClause(), indentLevel)));
}

QString TMetaIndex::GetConstraintClause() const {
    return GetKeyKeyword() + u' ' + JoinStrings({GetConstraint()->GetConstraintText(), GetConstraintSuffix()}, " ") +
           GetColumnsClause(2);
}

QString TMetaIndex::GenerateScript() const {
    if (IsConstraint())
        return Inherited::GenerateScript();
    // The ON line needs the name of the container, so an index outside one cannot be scripted.
    MORVANE_ASSERT(GetContainer());
    const QString target =
        JoinStrings({GetIndexOptions(), GetContainer()->GetDisplayNameFor(npQualified), GetTableOptions()}, " ");
    // A unique index ix_day on DBA.orders over day, without options, gives CREATE UNIQUE INDEX
    // ix_day, then ON DBA.orders, then (day), each on its own line.
    return Terminated(Format("CREATE %sINDEX %s\r\n  ON %s\r\n  %s", WithTrailingBlank(GetUniqueKeyword()),
                             GetDisplayNameFor(npPlain), target, GetColumnsClause(1)));
}

QString TMetaIndex::GetDropStatement(bool cascade) const {
    // IsConstraint() would look at the pending kind. A plain index that is being turned into a
    // primary key is still an index in the database and has to be dropped as one.
    const bool constraint = GetAppliedKind() == ikPrimaryKey || GetAppliedKind() == ikUniqueConstraint;
    return constraint ? Inherited::GetDropStatement(cascade) : TMetaObject::GetDropStatement(cascade);
}

void TMetaIndex::RememberApplied() {
    Inherited::RememberApplied();
    appliedKind_ = kind_;
}

void TMetaIndex::CancelModifications(bool keep) {
    Inherited::CancelModifications(keep);
    // With the applied kind forgotten, GetAppliedKind falls back to kind_.
    if (!keep)
        appliedKind_.reset();
}

void TMetaIndex::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // Assigned directly, so that reading the catalog runs no check and records no change. The key
    // flags are tested first, because a key may be flagged as unique too. Where the row has no
    // IS_UNIQUE field and neither key flag is set, the kind stays as it was.
    if (row.FieldByNameAsBoolean("IS_PRIMARY_KEY"))
        kind_ = ikPrimaryKey;
    else if (row.FieldByNameAsBoolean("IS_UNIQUE_CONSTRAINT"))
        kind_ = ikUniqueConstraint;
    else if (row.FieldExists("IS_UNIQUE"))
        kind_ = row.FieldByNameAsBoolean("IS_UNIQUE") ? ikUnique : ikPlain;
}

void TMetaIndex::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TMetaIndex*>(&source);
    if (!other)
        return;
    // SetKind can throw, for instance when this table has another primary key. Coming first, it
    // does so before the flags and columns below are touched.
    SetKind(other->kind_);
    SetClustered(other->clustered_);
    SetActive(other->active_);
    AssignList(parts_, other->parts_);
    AssignList(includedColumns_, other->includedColumns_);
}

void TMetaIndex::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    keeper.Values.insert({{"Kind", int(kind_)}, {"Clustered", clustered_}, {"Active", active_}});
    keeper.KeepPart("Parts", *parts_);
}

void TMetaIndex::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    // A restored kind is checked like any other change, so this throws if the table has gained
    // another primary key in the meantime.
    SetKind(TIndexKind(keeper.Values["Kind"].toInt()));
    SetClustered(keeper.Values["Clustered"].toBool());
    SetActive(keeper.Values["Active"].toBool());
    keeper.RestorePart("Parts", *parts_);
    // The parts are made anew, but they are the ones that the index had.
    parts_->MarkItemsApplied();
}

QString TMetaIndexes::GetListCaption() const {
    return LookupLangString("langKeys", "Keys");
}

} // namespace morvane
