#include "object_editors/properties/key_column_pickers.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/forms/dialog.h"
#include "gui/manager/form_manager.h"
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "widgets/guard.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace morvane {
namespace {

const QStringList kOrderWords = {"Ascending", "Descending"};

/// The columns are read from the database when the editor that offers them has not read them all yet.
void EnsureColumnsLoaded(TNvObjectList* columns) {
    if (columns)
        GetFormManager().GetBehaviourManager().EnsureLoaded(*columns);
}

/// The column's type as a definition writes it, and the type's name.
void AddTypeValues(TfrmDualList::TRow& row, const TMetaField* field) {
    row.Values["DataTypeStr"] = field ? field->GetDataTypeText() : QString();
    row.Values["DataType"] = field ? field->GetDataTypeName() : QString();
}

const TMetaField* FieldOfPart(const TNvObject& object) {
    const auto* part = dynamic_cast<const TFieldBasedItem*>(&object);
    return part ? part->GetField() : nullptr;
}

} // namespace

TfrmIndexNonKeyColumns::TfrmIndexNonKeyColumns(QWidget* parent) : TfrmDualList(parent) {
    AddAvailableColumn("DataTypeStr", LookupLangString("langDataType", "Data type"));
}

void TfrmIndexNonKeyColumns::ListsAssigned() {
    EnsureColumnsLoaded(GetSourceList());
}

TfrmDualList::TRow TfrmIndexNonKeyColumns::RowFromSourceObject(const TNvObject& object) const {
    TRow row = TfrmDualList::RowFromSourceObject(object);
    AddTypeValues(row, dynamic_cast<const TMetaField*>(&object));
    return row;
}

TfrmDualList::TRow TfrmIndexNonKeyColumns::RowFromSelectedObject(const TNvObject& object) const {
    TRow row = TfrmDualList::RowFromSelectedObject(object);
    AddTypeValues(row, FieldOfPart(object));
    return row;
}

bool TfrmIndexNonKeyColumns::RowMatchesObject(const TRow& row, const TNvObject& object) const {
    const auto* part = dynamic_cast<const TMetaIndexPart*>(&object);
    const TMetaField* field = FieldOfPart(object);
    return TfrmDualList::RowMatchesObject(row, object) &&
           ((part && row.IsVirtual == part->IsExpression()) ||
            row.Values.value("DataTypeStr").toString() == (field ? field->GetDataTypeText() : QString()));
}

TfrmIndexColumns::TfrmIndexColumns(QWidget* parent)
    : TfrmIndexNonKeyColumns(parent), sortPanel_(new QWidget(this)), clnSorting_(new QComboBox(sortPanel_)),
      bAddExpression_(new QToolButton(sortPanel_)), bRemoveExpression_(new QToolButton(sortPanel_)) {
    auto* row = new QHBoxLayout(sortPanel_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(LookupLangString("langSorting", "Sorting"), sortPanel_);
    label->setBuddy(clnSorting_);
    clnSorting_->setObjectName("clnSorting");
    for (const QString& word : kOrderWords)
        clnSorting_->addItem(LookupLangString("lang" + word, word));
    bAddExpression_->setObjectName("bAddExpression");
    bAddExpression_->setIcon(MenuImage(361));
    bAddExpression_->setText("+");
    bAddExpression_->setToolTip(LookupLangString("langAddExpression", "Add expression"));
    bRemoveExpression_->setObjectName("bRemoveExpression");
    bRemoveExpression_->setIcon(MenuImage(362));
    bRemoveExpression_->setText("-");
    bRemoveExpression_->setToolTip(LookupLangString("langRemoveExpression", "Remove expression"));
    row->addWidget(label);
    row->addWidget(clnSorting_);
    row->addStretch();
    row->addWidget(bAddExpression_);
    row->addWidget(bRemoveExpression_);
    AddBelowLists(sortPanel_);
    Connect(clnSorting_, &QComboBox::currentIndexChanged, this,
            [this] { SetCurrentRowValue("Sorting", clnSorting_->currentIndex()); });
    Connect(bAddExpression_, &QToolButton::clicked, this, [this] { AddExpression(); });
    Connect(bRemoveExpression_, &QToolButton::clicked, this, [this] { RemoveExpression(); });
}

const TMetaIndex* TfrmIndexColumns::Index() const {
    return dynamic_cast<const TMetaIndex*>(GetSelectedOwner());
}

bool TfrmIndexColumns::SupportsSortOrder() const {
    return Index() && Index()->AllowsColumnOrder();
}

void TfrmIndexColumns::ListsAssigned() {
    TfrmIndexNonKeyColumns::ListsAssigned();
    clnSorting_->setVisible(SupportsSortOrder());
    sortPanel_->findChild<QLabel*>()->setVisible(SupportsSortOrder());
    const bool expressions = Index() && Index()->AllowsExpressions();
    bAddExpression_->setVisible(expressions);
    bRemoveExpression_->setVisible(expressions);
    sortPanel_->setVisible(SupportsSortOrder() || expressions);
    for (QToolButton* button : {bAddExpression_, bRemoveExpression_})
        button->setEnabled(IsAddingAllowed());
}

void TfrmIndexColumns::CurrentRowChanged() {
    const std::optional<TRow> row = CurrentRow();
    const QSignalBlocker blocker(clnSorting_);
    clnSorting_->setEnabled(row.has_value());
    clnSorting_->setCurrentIndex(row ? row->Values.value("Sorting").toInt() : 0);
}

void TfrmIndexColumns::AddExpression() {
    QString expression;
    if (InputQueryDlg(LookupLangString("langExpression", "Expression"),
                      LookupLangString("langExpression", "Expression"), expression) &&
        !expression.trimmed().isEmpty())
        AddVirtualItem(expression.trimmed());
}

void TfrmIndexColumns::RemoveExpression() {
    // With more than one row highlighted it is unclear which one is meant.
    if (const std::optional<TRow> row = CurrentRow(); row && row->IsVirtual && HighlightedRowCount() == 1)
        DeleteCurrentRow();
}

void TfrmIndexColumns::VirtualRowDblClick() {
    const std::optional<TRow> row = CurrentRow();
    if (!row)
        return;
    QString expression = row->Name;
    if (!InputQueryDlg(LookupLangString("langExpression", "Expression"),
                       LookupLangString("langExpression", "Expression"), expression))
        return;
    expression.trimmed().isEmpty() ? DeleteCurrentRow() : RenameCurrentRow(expression.trimmed());
}

TfrmDualList::TRow TfrmIndexColumns::RowFromSourceObject(const TNvObject& object) const {
    TRow row = TfrmIndexNonKeyColumns::RowFromSourceObject(object);
    row.Values["Sorting"] = int(soAscending);
    return row;
}

bool TfrmIndexColumns::RowMatchesObject(const TRow& row, const TNvObject& object) const {
    const auto* part = dynamic_cast<const TMetaIndexPart*>(&object);
    return TfrmIndexNonKeyColumns::RowMatchesObject(row, object) &&
           (!part || row.Values.value("Sorting").toInt() == part->GetSortOrder());
}

QString TfrmIndexColumns::GetRowText(const TRow& row) const {
    if (!SupportsSortOrder())
        return row.Name;
    // The order word follows a blank: none for an ascending column, so that a descending one reads as its name, two
    // blanks and "(Desc)".
    return row.Name + u' ' + (row.Values.value("Sorting").toInt() == soDescending ? " (Desc)" : "");
}

bool TfrmIndexColumns::IsVirtualObject(const TNvObject& object) const {
    const auto* part = dynamic_cast<const TMetaIndexPart*>(&object);
    return part && part->IsExpression();
}

TfrmDualList::TRow TfrmIndexColumns::RowFromSelectedObject(const TNvObject& object) const {
    TRow row = TfrmIndexNonKeyColumns::RowFromSelectedObject(object);
    if (const auto* part = dynamic_cast<const TMetaIndexPart*>(&object))
        row.Values["Sorting"] = int(part->GetSortOrder());
    return row;
}

void TfrmIndexColumns::StoreRowToObject(const TRow& row, TNvObject& object) const {
    TfrmIndexNonKeyColumns::StoreRowToObject(row, object);
    if (auto* part = dynamic_cast<TMetaIndexPart*>(&object)) {
        part->SetExpression(row.IsVirtual);
        part->SetSortOrder(TIndexSortOrder(row.Values.value("Sorting").toInt()));
    }
}

void TfrmForeignKeyColumns::ListsAssigned() {
    EnsureColumnsLoaded(GetSourceList());
}

QString TfrmForeignKeyColumns::GetDisplayName(const TNvObject& object) const {
    const auto* part = dynamic_cast<const TMetaForeignKeyPart*>(&object);
    return referenced_ && part ? part->GetPairedColumnName() : TfrmDualList::GetDisplayName(object);
}

bool ExecutePicker(QWidget* owner, const QString& caption, TfrmDualList& picker) {
    if (ExecuteFrameDialog(owner, caption, picker))
        return true;
    picker.UpdateItems();
    return false;
}

} // namespace morvane
