/*
 * Extends the frames of tables, indexes, foreign keys and domains with SQL Anywhere settings.
 * Where a frame has a specialised base, the base adds its rows first and the dialect's follow or
 * are placed among them. The rows read and write the edited object directly, so it must outlive
 * them, and an object of another class gets no dialect rows. The index frame also ties one check
 * box to another, both when storing and after each edit.
 */
#include "object_editors/asa/asa_table_frames.h"

#include "asa/tables/asa_foreign_key.h"
#include "asa/tables/asa_index.h"
#include "asa/tables/asa_table.h"
#include "asa/types/asa_domain.h"
#include "core/localization/localizer.h"
#include "metadata/database/database.h"
#include "metadata/schema/plain_kinds.h"
#include "widgets/property_grid.h"

namespace morvane {
namespace {

// Shared by the tablespace pickers of tables and indexes, which store the name of the chosen
// object rather than the object.
QString NameOf(const TNvObject& object) {
    return object.GetName();
}

} // namespace

void TfrmASATableProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    auto* table = dynamic_cast<TASATable*>(Object());
    if (!table)
        return;
    rows.push_back(ObjectPickerRow(
        "vrTableSpace", LookupLangString("langTablespace", "Tablespace"), [table] { return table->Tablespace; },
        [table](const QVariant& name) {
            // Tested again on writing, so a name that arrives while the tablespace is fixed leaves
            // the table unchanged.
            if (table->CanChangeTablespace())
                table->Tablespace = name.toString().trimmed();
        },
        {TMetaTableSpace::StaticClass()}, NameOf, true));
    rows.back().Enabled = [table] { return table->CanChangeTablespace(); };
}

void TfrmASAIndexProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TfrmIndexProperties::AddAdditionalRows(rows);
    auto* index = dynamic_cast<TASAIndex*>(Object());
    if (!index)
        return;
    // Below version 16 the row does not exist at all, so code that uses it must first ask the grid
    // whether it is there.
    if (index->IsServerVersionAtLeast(16)) {
        // The setter stores true only if the index is unique as well, whatever the box itself
        // says.
        TPropertyRow nulls{
            "vrNullsNotDistinct", LookupLangString("langWithNullsNotDistinct", "with nulls not distinct"),
            TRowKind::Check, [index] { return index->GetNullsNotDistinct(); },
            [this, index](const QVariant& on) { index->SetNullsNotDistinct(on.toBool() && IsUniqueChecked()); }};
        nulls.Level = 1;
        nulls.Enabled = [this] { return IsUniqueChecked(); };
        // Puts the row right behind the one it depends on: with vrUnique at position 2 it lands at
        // position 3. Without a vrUnique row it goes to the end.
        const auto unique = std::ranges::find(rows, QString("vrUnique"), &TPropertyRow::Name);
        rows.insert(unique == rows.end() ? rows.end() : unique + 1, std::move(nulls));
    }
    rows.push_back({"vrClustered", LookupLangString("langClustered", "Clustered"), TRowKind::Check,
                    [index] { return index->IsClustered(); },
                    [index](const QVariant& on) { index->SetClustered(on.toBool()); }});
    rows.push_back(ObjectPickerRow(
        "vrTablespace", LookupLangString("langTablespace", "Tablespace"), [index] { return index->GetTablespace(); },
        [index](const QVariant& name) {
            if (index->CanChangeTablespace())
                index->SetTablespace(name.toString().trimmed());
        },
        {TMetaTableSpace::StaticClass()}, NameOf, true));
    rows.back().Enabled = [index] { return index->CanChangeTablespace(); };
}

void TfrmASAIndexProperties::RowEdited(const QString& name) {
    TfrmIndexProperties::RowEdited(name);
    // Clears the box once the index is no longer unique, since a disabled row would otherwise go
    // on showing a tick. After that the condition is false, so a repeated call changes nothing.
    if (!IsUniqueChecked() && Grid().HasRow("vrNullsNotDistinct") && Grid().Value("vrNullsNotDistinct").toBool())
        Grid().SetValue("vrNullsNotDistinct", false);
}

void TfrmASAForeignKeyProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TfrmForeignKeyProperties::AddAdditionalRows(rows);
    auto* key = dynamic_cast<TASAForeignKey*>(Object());
    if (!key)
        return;
    // The lambdas below keep this reference, so the match type must live as long as the key's
    // rows.
    TASAMatchTypeEnum& match = *key->GetMatchType();
    // A negative state index is shown as the first entry. The setter turns the position back into
    // a text through the same list.
    rows.push_back({"vrMatchType", LookupLangString("langMatchType", "Match type"), TRowKind::Choice,
                    [&match] { return std::max(0, match.GetStateIndex()); },
                    [&match](const QVariant& index) { match.SetValueText(match.GetValueTexts().value(index.toInt())); },
                    match.GetValueTexts()});
    // The row states the opposite of what the key stores, so both directions negate: a ticked box
    // calls SetNullable(false).
    rows.push_back({"vrNotNull", LookupLangString("langNotNull", "Not null"), TRowKind::Check,
                    [key] { return !key->IsNullable(); },
                    [key](const QVariant& on) { key->SetNullable(!on.toBool()); }});
    rows.push_back({"vrCheckOnCommit", LookupLangString("langCheckOnCommit", "Check on commit"), TRowKind::Check,
                    [key] { return key->GetCheckOnCommit(); },
                    [key](const QVariant& on) { key->SetCheckOnCommit(on.toBool()); }});
}

void TfrmASADomainProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TfrmDomainProperties::AddAdditionalRows(rows);
    auto* domain = dynamic_cast<TASADomain*>(Object());
    if (!domain)
        return;
    // The expression is trimmed on writing, so a text made only of spaces is stored as an empty
    // one.
    rows.push_back({"vrCheckExpression", LookupLangString("langCheckExpression", "Check expression"), TRowKind::Text,
                    [domain] { return domain->GetCheckExpression(); },
                    [domain](const QVariant& text) { domain->SetCheckExpression(text.toString().trimmed()); }});
}

} // namespace morvane
