#include "asa/tables/asa_foreign_key.h"

#include "asa/sql/asa_literals.h"
#include "core/sql/sql_names.h"
#include "metadata/connection/eng_query.h"
#include "metadata/tables/field.h"

namespace morvane {

namespace {

TForeignKeyRule RuleFromLetter(const QString& letter) {
    // By TForeignKeyRule.
    static const QStringList letters{"*", "R", "C", "N", "D"};
    return static_cast<TForeignKeyRule>(std::max<qsizetype>(letters.indexOf(letter.toUpper()), 0));
}

bool HaveSameType(const TMetaField& first, const TMetaField& second) {
    return SameText(first.GetDataTypeText(), second.GetDataTypeText());
}

} // namespace

std::vector<TObjectState> TASAMatchTypeEnum::GetStates() const {
    return {{0, "Default", ""},
            {1, "Simple", "SIMPLE"},
            {2, "Full", "FULL"},
            {129, "Unique simple", "UNIQUE SIMPLE"},
            {130, "Unique full", "UNIQUE FULL"}};
}

void TASAForeignKeyPart::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    SetPairedColumnName(row.FieldByNameAsString("foreign_column_name"));
}

void TASAForeignKey::AfterConstruction() {
    Inherited::AfterConstruction();
    matchType_ = CreatePart<TASAMatchTypeEnum>();
}

void TASAForeignKey::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASAForeignKey*>(&source)) {
        matchType_->Assign(*other->matchType_);
        SetCheckOnCommit(other->checkOnCommit_);
        SetNullable(other->nullable_);
    }
}

void TASAForeignKey::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    SetReferencedTableName(
        QualifyName(row.FieldByNameAsString("foreign_table_schema"), row.FieldByNameAsString("foreign_table_name")));
    checkOnCommit_ = IsYesFlag(row.FieldByNameAsString("check_on_commit"), false);
    nullable_ = IsYesFlag(row.FieldByNameAsString("nulls"), false);
    matchType_->SetValue(row.FieldByNameAsInteger("match_type"));
    SetDeleteRule(RuleFromLetter(row.FieldByNameAsString("delete_referential_action")));
    SetUpdateRule(RuleFromLetter(row.FieldByNameAsString("update_referential_action")));
}

QString TASAForeignKey::GetRulesClause() const {
    return JoinStrings({Prefixed("MATCH ", matchType_->GetScriptText()), Inherited::GetRulesClause(),
                        checkOnCommit_ ? "CHECK ON COMMIT" : ""},
                       "\r\n    ");
}

bool TASAForeignKeyChecker::Check() const {
    bool passed = TForeignKeyChecker::Check();
    for (const TMetaForeignKeyPart* pair : GetKey().GetParts()->Items()) {
        const TMetaField* own = pair->GetField();
        const TMetaField* referenced = pair->GetReferencedColumn();
        if (!own || !referenced || HaveSameType(*own, *referenced))
            continue;
        passed = false;
        if (OnError) {
            OnError(*pair, Format("Column %s is not the same data type as referencing column %s in foreign key",
                                  referenced->GetName(), own->GetName()));
        }
    }
    return passed;
}

} // namespace morvane
