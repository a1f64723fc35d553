/*
 * Models a foreign key as column pairs plus a link to the referenced table, writes its constraint
 * clause, and shows loaded keys again below the tables they point at. A pair stores the referenced
 * column by name and looks the column up through its key and that key's table, so the result is
 * null until both can be found. The referenced table is held by a property object of the key,
 * which resolves names in the database. References come from grouping the keys of the whole
 * database by target, and a reference leaves its list when its key is destroyed.
 */
#include "metadata/tables/foreign_key.h"

#include "core/localization/localizer.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/loading/query_info.h"
#include "metadata/objects/script_text.h"
#include "metadata/tables/table.h"

namespace morvane {

namespace {

/// By TForeignKeyRule.
const QStringList kRuleTexts = {"NO ACTION", "RESTRICT", "CASCADE", "SET NULL", "SET DEFAULT"};
// Matches the indent of the REFERENCES line in GetConstraintClause, so that the rules line up
// below it.
const QString kClauseBreak = QStringLiteral("\r\n    ");

using TKeysByTarget = QHash<const TMetaObject*, std::vector<TMetaForeignKey*>>;

// Walks the database once, so that LoadObjects can look up the keys of each list without another
// pass. The map borrows the key pointers and owns none of them.
TKeysByTarget GroupKeysByTarget(const TMetaDatabase& database) {
    TKeysByTarget keys;
    for (const TMetaNameSpace* nameSpace : database.GetNameSpaces()->Items()) {
        for (const TMetaTable* table : nameSpace->GetTables()->Items()) {
            if (!table->GetForeignKeys())
                continue;
            // A key whose table is not loaded has a null target, so such keys gather under the
            // null entry. Two keys from one table to the same target are both kept.
            for (TMetaForeignKey* key : table->GetForeignKeys()->Items())
                keys[key->GetReferencedTable()].push_back(key);
        }
    }
    return keys;
}

} // namespace

TMetaField* TMetaForeignKeyPart::GetReferencedColumn() const {
    // The part finds its key through its owners, so a pair that stands outside a key resolves to
    // null, as does one whose key has no loaded table.
    const TMetaForeignKey* key = FindOwnerOfClass<TMetaForeignKey>();
    const TMetaTable* table = key ? key->GetReferencedTable() : nullptr;
    return table ? table->FindField(pairedName_) : nullptr;
}

QString TMetaForeignKeyPart::GetFullName(int mode, bool force) const {
    const TMetaField* column = GetReferencedColumn();
    // With the inherited text customer_id and a column displayed as id, this gives
    // customer_id<->id. An unresolved column leaves out the arrow as well.
    return Inherited::GetFullName(mode, force) + (column ? "<->" + column->GetDisplayName() : QString());
}

void TMetaForeignKeyPart::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaForeignKeyPart*>(&source))
        SetPairedColumnName(other->pairedName_);
}

QStringList TMetaForeignKeyParts::GetPairedNames(bool asInScripts) const {
    QStringList names;
    for (const TMetaForeignKeyPart* part : Items()) {
        // A pair that is being dropped does not count, so HasPairedColumn does not find its column
        // either.
        if (!part->IsDropping())
            names << (asInScripts ? part->QuoteName(part->GetPairedColumnName()) : part->GetPairedColumnName());
    }
    return names;
}

TMetaObject* TMetaForeignTableProperty::ResolveObject(const QString& name) const {
    return GetDatabase() ? GetDatabase()->FindTable(name) : nullptr;
}

void TMetaForeignKeyProperties::AfterConstruction() {
    Inherited::AfterConstruction();
    // TMetaForeignKey::ForeignTable dereferences this pointer unchecked, so the property has to
    // exist before the key is asked for its table.
    foreignTable_ = Add<TMetaForeignTableProperty>();
}

const TKindFacts& TMetaForeignKey::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {
        &kForeignKeyDisplay,    okForeignKey, 1, "FOREIGN KEY", &TMetaForeignKeys::StaticClass,
        rfDetails | rfChildren, kEmbeddedPart};
    return kFacts;
}

void TMetaForeignKey::AfterConstruction() {
    Inherited::AfterConstruction();
    // The column accessors use parts_ without a null test, so the list is made before any of them
    // can be called.
    EnsureChildList(parts_);
    // The default rules are virtual. A field initialiser would run in the base constructor, where
    // a dialect's override is not reached yet.
    deleteRule_ = GetDefaultRule(feDelete);
    updateRule_ = GetDefaultRule(feUpdate);
}

TMetaTable* TMetaForeignKey::GetTable() const {
    return dynamic_cast<TMetaTable*>(GetOwner());
}

TMetaForeignTableProperty& TMetaForeignKey::ForeignTable() const {
    return *As<TMetaForeignKeyProperties>(GetProperties())->GetForeignTable();
}

TMetaTable* TMetaForeignKey::GetReferencedTable() const {
    return As<TMetaTable>(ForeignTable().GetObject());
}

void TMetaForeignKey::SetReferencedTable(TMetaTable* table) {
    ForeignTable().SetObject(table);
}

QString TMetaForeignKey::GetRuleText(int rule) {
    // A number outside the list, such as 5, gives the localized fallback in capitals, "(NONE)"
    // when the text is not translated.
    return kRuleTexts.value(rule, LookupLangString("langNone", "(none)").toUpper());
}

TForeignKeyRule TMetaForeignKey::RuleFromText(const QString& text) {
    // The position in the list is the enum value, so both must keep the same order: "set null"
    // becomes "SET NULL", found at 3, which is frSetNull.
    const qsizetype index = kRuleTexts.indexOf(text.toUpper());
    return index < 0 ? frRestrict : TForeignKeyRule(index);
}

QString TMetaForeignKey::GetRulesClause() const {
    const auto clause = [this](TForeignKeyEvent event, const char* words, TForeignKeyRule rule) {
        // A rule equal to the default is left unsaid. Where both events are supported and default
        // to NO ACTION, a delete rule of CASCADE gives ON DELETE CASCADE and an update rule of NO
        // ACTION gives an empty text.
        return SupportsRule(event) && rule != GetDefaultRule(event) ? words + GetRuleText(rule) : QString();
    };
    return JoinStrings({clause(feDelete, "ON DELETE ", deleteRule_), clause(feUpdate, "ON UPDATE ", updateRule_)},
                       kClauseBreak);
}

QString TMetaForeignKey::GetConstraintClause() const {
    // SQL matches the two column lists by position, so both are taken from parts_ in its order.
    return Format("%sFOREIGN KEY %s(%s)\r\n    REFERENCES %s(%s)%s", WithTrailingBlank(GetKeyPrefix()),
                  GetConstraint()->GetConstraintText(), parts_->GetScriptWithSeparator(", "),
                  GetReferencedTableScriptName(), GetReferencedColumnsText(true),
                  Prefixed(kClauseBreak, GetRulesClause()));
}

QString TMetaForeignKey::GetQualifiedName(int mode, bool force) const {
    const QString name = Inherited::GetQualifiedName(mode, force);
    return GetReferencedTableName().isEmpty() ? name : Format("%s (%s)", name, GetReferencedTableName());
}

QString TMetaForeignKey::GetPropertiesText() const {
    QString text = Inherited::GetPropertiesText();
    AddCaptionedLine(text, LookupLangString("langReferences", "References"),
                     Format("%s <-> %s (%s)", GetColumnsText(), GetReferencedTableName(), GetReferencedColumnsText()));
    return text;
}

void TMetaForeignKey::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaForeignKey*>(&source)) {
        SetDeleteRule(other->deleteRule_);
        SetUpdateRule(other->updateRule_);
        AssignList(parts_, other->parts_);
    }
}

TMetaForeignKey* TMetaForeignKeys::FindKeyWithColumn(const QString& name) const {
    return As<TMetaForeignKey>(
        FindItem([&](const TNvObject& key) { return As<const TMetaForeignKey>(&key)->HasColumn(name); }));
}

const TKindFacts& TMetaForeignKeyReference::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {.Display = &kReferenceDisplay,
                                          .ObjectKind = 9,
                                          .ListClass = &TMetaForeignKeyReferences::StaticClass,
                                          .Standing = {.HasOwner = false}};
    return kFacts;
}

void TMetaForeignKeyReference::SetForeignKey(TMetaForeignKey& key) {
    key_.SetObject(&key);
    // The callback uses a bare this, so the subscription is kept in a member to tie it to the
    // reference. Nothing touches the reference after Remove.
    keyDestruction_ = key.GetNotifier().Subscribe([this] {
        if (TNvObjectList* list = GetOwnerList())
            list->Remove(this);
    });
}

void TMetaForeignKeyReference::LoadObjects(TQueryInfoList& query, TMetaDatabase& database) const {
    // Grouped before the lists are visited, so one pass over the database serves every list of the
    // query.
    const TKeysByTarget keys = GroupKeysByTarget(database);
    query.ForEachList([&](TMetaObjectList& list) {
        list.BeginRefresh();
        list.Clear();
        // A table that no key points at gets an empty vector, and its list ends up empty after the
        // Clear above.
        for (TMetaForeignKey* key : keys.value(list.GetOwnerObject())) {
            auto* reference = As<TMetaForeignKeyReference>(list.AddNew());
            reference->SetForeignKey(*key);
            reference->MarkApplied();
        }
        list.EndRefresh(query.GetFlags());
    });
}

QString TMetaForeignKeyReference::GetName() const {
    return GetForeignKey() ? GetForeignKey()->GetName() : QString();
}

QString TMetaForeignKeyReference::GetFullName(int mode, bool force) const {
    const TMetaForeignKey* key = GetForeignKey();
    // The reference is listed below the target, so the container of the key is added in
    // parentheses to tell where the key itself belongs.
    return key ? Format("%s (%s)", key->GetFullName(mode, force), key->GetContainer()->GetDisplayName()) : QString();
}

QString TMetaForeignKeyReference::GetComment() const {
    return GetForeignKey() ? GetForeignKey()->GetComment() : QString();
}

QString TMetaForeignKeyReference::GenerateScript() const {
    return GetForeignKey() ? GetForeignKey()->GenerateScript() : QString();
}

} // namespace morvane
