/*
 * Supplies the property rows of indexes, foreign keys and check constraints and takes the edited
 * values back to the metadata. The index and foreign key frames hold column choices in pickers,
 * and the kind flags and foreign table name in members, and these reach the object in
 * ApplyToObject. The foreign key rules and the check condition differ, as the setters of their
 * rows write to the object directly. AttachObject has to make the pickers before any rows are
 * built, since the rows dereference them, and RowEdited keeps dependent rows in step with an edit.
 */
#include "object_editors/properties/constraint_properties.h"

#include "core/localization/localizer.h"
#include "gui/manager/form_manager.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/tables/check.h"
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "object_editors/properties/key_column_pickers.h"
#include "widgets/property_grid.h"

namespace morvane {
namespace {

// The order in which rules are offered, whatever order a key reports its supported rules in.
constexpr TForeignKeyRule kRuleOrder[] = {frNoAction, frRestrict, frCascade, frSetNull, frSetDefault};

// Keeps the order of the rows, because ApplyToObject of the foreign key pairs own and referenced
// columns by position.
QStringList NamesOf(const QList<TfrmDualList::TRow>& rows) {
    QStringList names;
    for (const TfrmDualList::TRow& row : rows)
        names << row.Name;
    return names;
}

/// A picker of the table's columns, showing those of the chosen list.
template <class TPicker, class... TArgs>
std::unique_ptr<TPicker> NewPicker(TMetaTable* table, TNvObjectList* chosen, TArgs... args) {
    auto picker = std::make_unique<TPicker>(args...);
    picker->SetLists(table ? table->GetFields() : nullptr, chosen);
    picker->UpdateItems();
    return picker;
}

} // namespace

// Index

TfrmIndexProperties::TfrmIndexProperties(QWidget* parent) : TfrmObjectProperties(parent) {}

// Defined here because the header only forward declares the picker types, and unique_ptr needs the
// complete type to delete them.
TfrmIndexProperties::~TfrmIndexProperties() = default;

TMetaIndex* TfrmIndexProperties::GetIndex() const {
    return dynamic_cast<TMetaIndex*>(Object());
}

// The pickers and the three flags are copied from the index before the base class attaches it, as
// the rows read both.
void TfrmIndexProperties::AttachObject() {
    TMetaIndex& index = *GetIndex();
    columns_ = NewPicker<TfrmIndexColumns>(index.GetTable(), index.GetParts());
    // Drops the picker of an index attached earlier. A null included_ means that this index has no
    // row for nonkey columns.
    included_.reset();
    if (index.SupportsIncludedColumns() && index.GetIncludedColumns()) {
        included_ = NewPicker<TfrmIndexNonKeyColumns>(index.GetTable(), index.GetIncludedColumns());
    }
    primary_ = index.IsPrimaryKey();
    unique_ = index.IsUnique();
    uniqueConstraint_ = index.IsUniqueConstraint();
    TfrmObjectProperties::AttachObject();
}

bool TfrmIndexProperties::CanBePrimary() const {
    // The index answers whether the table has a key elsewhere, in another index or in the columns of a new table;
    // a key can always stop being one.
    const TMetaIndex& index = *GetIndex();
    return index.IsPrimaryKey() || index.CanBePrimaryKey();
}

void TfrmIndexProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    rows.push_back(PickerRow("vrColumns", LookupLangString("langColumns", "Columns"), *columns_));
    if (included_) {
        TPropertyRow nonKey =
            PickerRow("vrNonkeyColumns", LookupLangString("langNonkeyColumns", "Nonkey columns"), *included_);
        // A primary key or a unique constraint shows no nonkey columns, yet the picker keeps its
        // selection, so clearing the flag before the changes are applied brings the text back.
        nonKey.Get = [this] { return primary_ || uniqueConstraint_ ? QString() : included_->GetSelectedItemsText(); };
        nonKey.Enabled = [this] { return !primary_ && !uniqueConstraint_; };
        rows.push_back(std::move(nonKey));
    }
    // The flag parameter refers to a member of the frame, and capturing it by reference binds the
    // row's lambdas to that member. They therefore outlast this call, but not the frame.
    const auto flagRow = [this](const QString& name, const QString& caption, bool& flag, std::function<bool()> can) {
        TPropertyRow row{name, caption, TRowKind::Check, [&flag] { return flag; },
                         [&flag](const QVariant& on) { flag = on.toBool(); }};
        row.Enabled = std::move(can);
        return row;
    };
    rows.push_back(flagRow("vrPrimary", LookupLangString("langPrimaryKeyConstraint", "Primary key constraint"),
                           primary_, [this] { return CanBePrimary(); }));
    // While the primary key box is ticked, this box and the unique one are disabled, so neither
    // can be ticked on top of a primary key.
    rows.push_back(flagRow("vrUniqueConstraint", LookupLangString("langUniqueConstraint", "Unique constraint"),
                           uniqueConstraint_, [this] { return GetIndex()->SupportsKeyKinds() && !primary_; }));
    rows.push_back(flagRow("vrUnique", LookupLangString("langUniqueIndex", "Unique index"), unique_,
                           [this] { return !primary_; }));
}

// Acts on the three kind boxes and ignores other rows. Ticking a box clears the flags it excludes,
// while clearing a box changes no other flag. Either way the nonkey row is refreshed, as its text
// depends on two of the flags.
void TfrmIndexProperties::RowEdited(const QString& name) {
    bool* flag = name == u"vrPrimary"            ? &primary_
                 : name == u"vrUnique"           ? &unique_
                 : name == u"vrUniqueConstraint" ? &uniqueConstraint_
                                                 : nullptr;
    if (!flag)
        return;
    *flag = Grid().Value(name).toBool();
    if (*flag)
        KindChecked(name);
    if (included_)
        Grid().SetValue("vrNonkeyColumns",
                        primary_ || uniqueConstraint_ ? QString() : included_->GetSelectedItemsText());
}

// Called once the flag of the ticked row is already set. With unique_ true, ticking the unique
// constraint leaves uniqueConstraint_ true and turns unique_ false. Only the first branch deals
// with both other flags; the other two need not clear primary_, because their rows are disabled
// while it is set.
void TfrmIndexProperties::KindChecked(const QString& row) {
    if (row == u"vrPrimary")
        unique_ = uniqueConstraint_ = false;
    else if (row == u"vrUnique")
        uniqueConstraint_ = false;
    else
        unique_ = false;
    // The other boxes show the cleared flags at once.
    for (const auto& [name, flag] : {std::pair<QString, bool>("vrPrimary", primary_),
                                     {"vrUnique", unique_},
                                     {"vrUniqueConstraint", uniqueConstraint_}}) {
        // The ticked row already shows its new value, so only the other two are written.
        if (name != row)
            Grid().SetValue(name, flag);
    }
}

// The picker is null until AttachObject has run, hence the test before asking it for rows. An
// index without columns is refused.
bool TfrmIndexProperties::IsValid() const {
    return TfrmObjectProperties::IsValid() && columns_ && columns_->HasRows();
}

void TfrmIndexProperties::ApplyToObject() {
    TfrmObjectProperties::ApplyToObject();
    TMetaIndex& index = *GetIndex();
    index.SetKindFlags(primary_, unique_, uniqueConstraint_);
    // An untouched picker is not applied, so confirming the frame without a change to the columns
    // does not mark the index modified on their account.
    if (columns_->IsChanged()) {
        columns_->ApplySelection();
        index.MarkModified();
    }
    // The key kinds win over the picker: the included columns are emptied even if their picker was
    // changed. The other branch applies a selection only when no key flag is set.
    if (included_ && (primary_ || uniqueConstraint_)) {
        index.GetIncludedColumns()->Clear();
    } else if (included_ && included_->IsChanged()) {
        included_->ApplySelection();
        index.MarkModified();
    }
}

// Foreign key

TfrmForeignKeyProperties::TfrmForeignKeyProperties(QWidget* parent) : TfrmObjectProperties(parent) {}

TfrmForeignKeyProperties::~TfrmForeignKeyProperties() = default;

TMetaForeignKey* TfrmForeignKeyProperties::GetForeignKey() const {
    return dynamic_cast<TMetaForeignKey*>(Object());
}

// Both pickers are of one class and work on the parts of the same key; the flag tells the
// referenced side, true, from the key's own side, false. The referenced picker must exist before
// ForeignTableChanged is called, which fills it.
void TfrmForeignKeyProperties::AttachObject() {
    TMetaForeignKey& key = *GetForeignKey();
    columns_ = NewPicker<TfrmForeignKeyColumns>(key.GetTable(), key.GetParts(), false);
    referenced_ = std::make_unique<TfrmForeignKeyColumns>(true);
    ForeignTableChanged(key.GetReferencedTableName());
    TfrmObjectProperties::AttachObject();
}

// Also called from AttachObject with the key's stored name. The name is kept even if no such table
// is found; the picker then gets no fields to offer.
void TfrmForeignKeyProperties::ForeignTableChanged(const QString& tableName) {
    foreignTable_ = tableName;
    const TMetaDatabase* database = GetDatabase();
    TMetaTable* table = database && !tableName.isEmpty() ? database->FindTable(tableName) : nullptr;
    TMetaForeignKey& key = *GetForeignKey();
    // The pairs name the referenced columns only while they still point at the table they were made for.
    const bool samePairs = tableName.compare(key.GetReferencedTableName(), Qt::CaseInsensitive) == 0;
    // The comparison above ignores case, so "orders" typed for a key on "Orders" keeps the stored
    // pairs, while the name of another table starts with no chosen columns.
    referenced_->SetLists(table ? table->GetFields() : nullptr, samePairs ? key.GetParts() : nullptr);
    referenced_->UpdateItems();
}

void TfrmForeignKeyProperties::AddRuleRow(std::vector<TPropertyRow>& rows, int event, const QString& name,
                                          const QString& caption) {
    TMetaForeignKey& key = *GetForeignKey();
    const std::vector<TForeignKeyRule> supported = key.GetSupportedRules(TForeignKeyEvent(event));
    // A key that supports no rule for this event gets no row at all.
    if (supported.empty())
        return;
    QStringList items;
    // Going through the fixed order gives a stable list: a key that reports cascade before no
    // action still offers no action first.
    for (const TForeignKeyRule rule : kRuleOrder) {
        if (std::ranges::find(supported, rule) != supported.end())
            items << TMetaForeignKey::GetRuleText(rule);
    }
    // The getter and setter hold a reference to the key and work on it directly, so a chosen rule
    // does not wait for ApplyToObject as the columns and the table do.
    TPropertyRow row{name,
                     caption,
                     TRowKind::EditableChoice,
                     [&key, event] {
                         return TMetaForeignKey::GetRuleText(event == feUpdate ? key.GetUpdateRule()
                                                                               : key.GetDeleteRule());
                     },
                     [&key, event](const QVariant& text) {
                         const TForeignKeyRule rule = TMetaForeignKey::RuleFromText(text.toString());
                         event == feUpdate ? key.SetUpdateRule(rule) : key.SetDeleteRule(rule);
                     },
                     items};
    // A typed rule that is none of the items would be taken for RESTRICT.
    row.FixedList = true;
    rows.push_back(std::move(row));
}

void TfrmForeignKeyProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    rows.push_back(PickerRow("vrColumns", LookupLangString("langColumns", "Columns"), *columns_));
    // The setter skips an unchanged name, since ForeignTableChanged would fill the referenced
    // picker anew from the stored parts. A picked table is written as owner and name, such as
    // "sales.orders", or as the bare name if it has no owner, and that text is later given to
    // FindTable.
    rows.push_back(ObjectPickerRow(
        "vrForeignTable", LookupLangString("langForeignTable", "Foreign table"), [this] { return foreignTable_; },
        [this](const QVariant& name) {
            if (name.toString().trimmed() != foreignTable_)
                ForeignTableChanged(name.toString().trimmed());
        },
        {TMetaTable::StaticClass()},
        [](const TNvObject& table) {
            const auto& meta = static_cast<const TMetaObject&>(table);
            return meta.GetOwnerName().isEmpty() ? meta.GetName() : meta.GetOwnerName() + u'.' + meta.GetName();
        }));
    TPropertyRow foreignColumns =
        PickerRow("vrForeignColumns", LookupLangString("langForeignColumns", "Foreign columns"), *referenced_);
    foreignColumns.Level = 1;
    foreignColumns.Enabled = [this] { return !foreignTable_.isEmpty(); };
    rows.push_back(std::move(foreignColumns));
    AddRuleRow(rows, feUpdate, "vrOnUpdateRule", LookupLangString("langOnUpdateRule", "On update rule"));
    AddRuleRow(rows, feDelete, "vrOnDeleteRule", LookupLangString("langOnDeleteRule", "On delete rule"));
}

// Another table brings other columns, so the referenced picker is refilled first and its row then
// shows the new selection.
void TfrmForeignKeyProperties::RowEdited(const QString& name) {
    if (name != u"vrForeignTable")
        return;
    ForeignTableChanged(Grid().Value(name).toString().trimmed());
    Grid().SetValue("vrForeignColumns", referenced_->GetSelectedItemsText());
}

// Both sides must have the same number of columns. Two own columns against one referenced column
// are refused, as ApplyToObject would have no partner for the second.
bool TfrmForeignKeyProperties::IsValid() const {
    return TfrmObjectProperties::IsValid() && columns_ && columns_->HasRows() && !foreignTable_.isEmpty() &&
           referenced_->SelectedRowCount() == columns_->SelectedRowCount();
}

void TfrmForeignKeyProperties::ApplyToObject() {
    TfrmObjectProperties::ApplyToObject();
    TMetaForeignKey& key = *GetForeignKey();
    // Taken before the key is touched. Joining both sides into one text lets a single comparison
    // at the end notice a change to either.
    const QString before = key.GetColumnsText() + u'|' + key.GetReferencedColumnsText();
    key.SetReferencedTableName(foreignTable_);
    // The key is tied to the table object only if the name is found; otherwise it is given the
    // name alone.
    if (TMetaTable* table = GetDatabase() ? GetDatabase()->FindTable(foreignTable_) : nullptr)
        key.SetReferencedTable(table);
    // The names are copied out of both pickers before the parts are cleared, because the pickers
    // were given that same list of parts.
    const QStringList own = NamesOf(columns_->SelectedRows());
    const QStringList paired = NamesOf(referenced_->SelectedRows());
    TMetaForeignKeyParts& parts = *key.GetParts();
    parts.Clear();
    // Own column 0 goes with referenced column 0, and so on. The shorter list sets the end, so
    // neither is read past its last name.
    for (qsizetype index = 0; index < std::min(own.size(), paired.size()); ++index) {
        auto* part = As<TMetaForeignKeyPart>(parts.AddNew());
        part->SetName(own[index]);
        part->SetPairedColumnName(paired[index]);
        part->MarkApplied();
    }
    // The parts are rebuilt even when nothing was changed, so the key is marked modified only if
    // the column texts differ from those taken at the start.
    if (key.GetColumnsText() + u'|' + key.GetReferencedColumnsText() != before)
        key.MarkModified();
}

// Check

TMetaCheck* TfrmCheckProperties::GetCheck() const {
    return dynamic_cast<TMetaCheck*>(Object());
}

void TfrmCheckProperties::AddAdditionalRows(std::vector<TPropertyRow>& rows) {
    TMetaCheck& check = *GetCheck();
    QStringList columns;
    // The columns are offered as choices for the condition. A check with no table above it simply
    // offers none.
    if (const auto* table = check.FindOwnerOfClass<TMetaTable>())
        columns = table->GetFields()->GetNames();
    TPropertyRow condition{"vrCondition",
                           LookupLangString("langCondition", "Condition"),
                           TRowKind::EditableChoice,
                           [&check] { return check.GetCondition(); },
                           [&check](const QVariant& text) { check.SetCondition(text.toString().trimmed()); },
                           columns};
    // A chosen column joins the condition at its end rather than replacing it.
    condition.OnItemChosen = [](const QString& before, const QString& column) { return before + column; };
    // The editor works on a copy of the row's text, and only a true result puts it back into the
    // grid. With no editor registered, the button does nothing.
    condition.OnButtonClick = [this] {
        QString text = Grid().Value("vrCondition").toString();
        const auto& edit = GetFormManager().Factories.EditText;
        if (edit && edit(text, LookupLangString("langCondition", "Condition"), false, hkPlainText)) {
            Grid().SetValue("vrCondition", text);
            MarkModified();
        }
    };
    rows.push_back(std::move(condition));
}

// Reads the grid rather than the check, so the text now in the row decides, and blanks alone do
// not count as a condition.
bool TfrmCheckProperties::IsValid() const {
    return TfrmObjectProperties::IsValid() && !Grid().Value("vrCondition").toString().trimmed().isEmpty();
}

} // namespace morvane
