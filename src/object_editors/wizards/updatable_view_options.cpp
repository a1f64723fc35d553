/*
 * Shows the options in a property grid of two categories, check rows for the abilities and text
 * rows for the name templates. The grid is the only store: setters write to its rows and getters
 * read them back, with no copy in the class. Two tables drive both the building of the rows and
 * their defaults, and the row names tie everything together. The constructor gives the rows no
 * values, so SetDefaults or the setters have to follow it.
 */
#include "object_editors/wizards/updatable_view_options.h"

#include "core/localization/localizer.h"
#include "widgets/layouts.h"
#include "widgets/property_grid.h"

namespace morvane {
namespace {

// Goes into the templates as it stands; nothing in this class replaces it with a real name.
const QString kTableName = QStringLiteral("%TableName%");

/// The text rows and the prefix of their default, in the order of the grid.
const struct {
    // The accessors below repeat these names as literals, so a row renamed here must be renamed
    // there too.
    const char* Row;
    const char* Key;
    const char* Caption;
    // Kept in lower case, since SetDefaults only ever converts it to upper case.
    const char* Prefix;
} kTemplates[] = {{"vrViewNameTemplate", "langViewName", "View name", "v_"},
                  {"vrInsertTriggerNameTemplate", "langInsertTriggerName", "Insert trigger name", "tr_bi_"},
                  {"vrUpdateTriggerNameTemplate", "langUpdateTriggerName", "Update trigger name", "tr_bu_"},
                  {"vrDeleteTriggerNameTemplate", "langDeleteTriggerName", "Delete trigger name", "tr_bd_"}};

// These rows need no prefix: SetDefaults gives each of them the value true.
const struct {
    const char* Row;
    const char* Key;
    const char* Caption;
} kAbilities[] = {{"vrInsertAbility", "langInsert", "Insert"},
                  {"vrUpdateAbility", "langUpdate", "Update"},
                  {"vrDeleteAbility", "langDelete", "Delete"}};

} // namespace

TfrmUpdatableViewGenerationOptions::TfrmUpdatableViewGenerationOptions(QWidget* parent)
    : TfrmBase(parent), vgOptions_(new TPropertyGrid(this)) {
    vgOptions_->setObjectName("vgOptions");
    std::vector<TPropertyRow> rows;
    rows.push_back({"vcViewAbilities", LookupLangString("langAbilities", "Abilities"), TRowKind::Category});
    // The rows follow their category row directly, so the order of these calls is the order of the
    // grid.
    for (const auto& ability : kAbilities)
        rows.push_back({ability.Row, LookupLangString(ability.Key, ability.Caption), TRowKind::Check});
    rows.push_back({"vcNaming", LookupLangString("langNaming", "Naming"), TRowKind::Category});
    for (const auto& name : kTemplates)
        rows.push_back({name.Row, LookupLangString(name.Key, name.Caption), TRowKind::Text});
    vgOptions_->SetRows(std::move(rows));
    NewColumn(this)->addWidget(vgOptions_);
}

// Overwrites whatever the user has entered in these rows. With upperCase the view template becomes
// "V_%TableName%", without it "v_%TableName%".
void TfrmUpdatableViewGenerationOptions::SetDefaults(bool upperCase) {
    for (const auto& ability : kAbilities)
        vgOptions_->SetValue(ability.Row, true);
    for (const auto& name : kTemplates) {
        // Only the prefix is converted, before the placeholder is appended, so the spelling of
        // "%TableName%" stays the same for whoever searches for it.
        const QString prefix = upperCase ? QString(name.Prefix).toUpper() : QString(name.Prefix);
        vgOptions_->SetValue(name.Row, prefix + kTableName);
    }
}

void TfrmUpdatableViewGenerationOptions::SetInsertAbility(bool on) {
    vgOptions_->SetValue("vrInsertAbility", on);
}

void TfrmUpdatableViewGenerationOptions::SetUpdateAbility(bool on) {
    vgOptions_->SetValue("vrUpdateAbility", on);
}

void TfrmUpdatableViewGenerationOptions::SetDeleteAbility(bool on) {
    vgOptions_->SetValue("vrDeleteAbility", on);
}

// The text is stored unchecked, so a template without the placeholder is accepted and would be the
// same for every table.
void TfrmUpdatableViewGenerationOptions::SetViewNameTemplate(const QString& text) {
    vgOptions_->SetValue("vrViewNameTemplate", text);
}

void TfrmUpdatableViewGenerationOptions::SetInsertTriggerNameTemplate(const QString& text) {
    vgOptions_->SetValue("vrInsertTriggerNameTemplate", text);
}

void TfrmUpdatableViewGenerationOptions::SetUpdateTriggerNameTemplate(const QString& text) {
    vgOptions_->SetValue("vrUpdateTriggerNameTemplate", text);
}

void TfrmUpdatableViewGenerationOptions::SetDeleteTriggerNameTemplate(const QString& text) {
    vgOptions_->SetValue("vrDeleteTriggerNameTemplate", text);
}

bool TfrmUpdatableViewGenerationOptions::InsertAbility() const {
    return vgOptions_->Value("vrInsertAbility").toBool();
}

bool TfrmUpdatableViewGenerationOptions::UpdateAbility() const {
    return vgOptions_->Value("vrUpdateAbility").toBool();
}

bool TfrmUpdatableViewGenerationOptions::DeleteAbility() const {
    return vgOptions_->Value("vrDeleteAbility").toBool();
}

// Returns the template with the placeholder still in it; the caller has to put in the table's
// name.
QString TfrmUpdatableViewGenerationOptions::ViewNameTemplate() const {
    return vgOptions_->Value("vrViewNameTemplate").toString();
}

QString TfrmUpdatableViewGenerationOptions::InsertTriggerNameTemplate() const {
    return vgOptions_->Value("vrInsertTriggerNameTemplate").toString();
}

QString TfrmUpdatableViewGenerationOptions::UpdateTriggerNameTemplate() const {
    return vgOptions_->Value("vrUpdateTriggerNameTemplate").toString();
}

QString TfrmUpdatableViewGenerationOptions::DeleteTriggerNameTemplate() const {
    return vgOptions_->Value("vrDeleteTriggerNameTemplate").toString();
}

} // namespace morvane
