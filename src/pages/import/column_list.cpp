/*
 * Shows the target columns of an import in a grid, where the user sets the source column, the
 * replacements and the meaning of empty values. A grid row holds just a position, which Target
 * turns into the column, so edits go straight into the caller's columns. The source column is
 * present in two forms, a fixed choice and one that accepts typed text, with one visible at a
 * time. Commands that alter the whole map run through ChangeMap, which ends cell editing first and
 * refreshes the grid afterwards.
 */
#include "pages/import/column_list.h"

#include "core/errors.h"
#include "core/localization/localizer.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/grids/grid_presentation.h"
#include "import/options/source_columns.h"
#include "pages/import/import_dialogs.h"
#include "widgets/layouts.h"

#include <QApplication>

namespace morvane {

namespace {

constexpr int kFieldImage = 7;
// These names find the grid columns again when they are shown, hidden or shaded.
constexpr char kChosenSource[] = "map_value";
constexpr char kTypedSource[] = "typed_map_value";
constexpr char kEmptyValues[] = "empty_values_interpretation";

// From 0 on, the values are positions in the drop-down's item list, so both must keep the same
// order. With -1 no item is chosen.
enum TEmptyValueChoice { evNotApplicable = -1, evAsNull, evAsEmptyString };

bool AskForMapFile(TFileDialogKind kind, QString& fileName) {
    return ExecuteFileDialog(
        kind, fileName, LookupLangString("langColumnsMapFilter", "Columns map files (*.cmf)|*.cmf|All Files (*.*)|*.*"),
        {}, "cmf");
}

} // namespace

TImportTargetColumnsGUIController::TImportTargetColumnsGUIController(
    TImportTargetColumns& columns, std::function<void(TImportTargetColumn&)> editReplacements)
    : columns_(columns) {
    AddColumn<TRow>({.Name = "name",
                     .Caption = LookupLangString("langTargetField", "Target field"),
                     .Get = [this](TRow& row) { return Target(row).Name; },
                     .Image = [](TRow&) { return ObjectImage(kFieldImage); }});
    AddSourceColumns();
    const QString replacements = LookupLangString("langReplacements", "Replacements");
    // There is no setter: the cell shows a summary, and the button's dialog makes the changes.
    // EditReplacements finds this column by its name.
    AddColumn<TRow>(
        {.Name = "replacements",
         .Caption = replacements,
         .Get = [this](TRow& row) { return Target(row).Replacements.DisplayText(); },
         .Buttons = {{replacements, [this, editReplacements](TRow& row) { editReplacements(Target(row)); }}}});
    AddEmptyValuesColumn();
    SetCollection(rows_.get());
    Reload();
}

void TImportTargetColumnsGUIController::AddSourceColumns() {
    const QString caption = LookupLangString("langSourceColumn", "Source column");
    // The keys start with an empty entry. For sources with keys A and B, a MapValue of B is shown
    // as index 2; choosing index 0 stores an empty MapValue, and an index outside the list does
    // the same, as value() then returns an empty string.
    const auto keys = [this](TRow& row) { return SourceTexts(row, SourceColumnKey); };
    // An entry is known by its position, since two source columns can have the same caption.
    AddColumn<TRow>(
        {kChosenSource, caption, [this, keys](TRow& row) { return int(keys(row).indexOf(Target(row).MapValue)); },
         [this, keys](TRow& row, const QVariant& index) { Target(row).MapValue = keys(row).value(index.toInt()); },
         TRowKind::Choice, [this](TRow& row) { return SourceTexts(row, SourceColumnCaption); }});
    // Offers keys rather than captions, because the text of the cell is itself stored as the
    // MapValue.
    AddColumn<TRow>({kTypedSource, caption, [this](TRow& row) { return Target(row).MapValue; },
                     [this](TRow& row, const QVariant& text) { Target(row).MapValue = text.toString(); },
                     TRowKind::EditableChoice, keys});
    AllowTypedSourceValues(false);
}

// The setting applies to text columns; others show no choice and cannot be edited. Index 1 stores
// EmptyAsNull as false, any other index as true. CanEdit asks ColumnOf first, which answers null
// for a row without a column, where Target would fail its index check.
void TImportTargetColumnsGUIController::AddEmptyValuesColumn() {
    AddColumn<TRow>(
        {.Name = kEmptyValues,
         .Caption = LookupLangString("langEmptyValuesInterpretation", "Empty values interpretation"),
         .Get = [this](TRow& row) -> int {
             const TImportTargetColumn& column = Target(row);
             if (!column.IsText())
                 return evNotApplicable;
             return column.EmptyAsNull ? evAsNull : evAsEmptyString;
         },
         .Set = [this](TRow& row,
                       const QVariant& index) { Target(row).EmptyAsNull = index.toInt() != evAsEmptyString; },
         .Kind = TRowKind::Choice,
         .Items = [](TRow&) -> QStringList {
             return {LookupLangString("langAsNull", "As Null"),
                     LookupLangString("langAsEmptyString", "As Empty string")};
         },
         .CanEdit = [this](TRow& row) { return ColumnOf(&row) && Target(row).IsText(); }});
}

// Existing mappings stay, even those that the new source columns do not contain.
void TImportTargetColumnsGUIController::SetSourceColumns(const QStringList& sourceColumns) {
    sourceColumns_ = sourceColumns;
    Reload();
}

void TImportTargetColumnsGUIController::AllowTypedSourceValues(bool allow) {
    SetColumnVisible(kChosenSource, !allow);
    SetColumnVisible(kTypedSource, allow);
}

void TImportTargetColumnsGUIController::Reload() {
    // Rows carry positions and no column data, so they are made anew only when the number of
    // columns differs: three columns give 0, 1, 2. With an equal number the row objects survive
    // and a refresh shows the new contents.
    if (rows_->GetCount() != columns_.size()) {
        QList<int> positions(columns_.size());
        std::iota(positions.begin(), positions.end(), 0);
        rows_->SetValues(positions);
    }
    Refresh();
}

// Null if the object is not a row of this kind, or if its position is past the end because the
// columns have shrunk since the last Reload. Use this where a row may be missing or outdated, and
// Target where it must be valid.
TImportTargetColumn* TImportTargetColumnsGUIController::ColumnOf(const TCoreObject* row) const {
    const auto* position = As<const TRow>(row);
    return position && position->Value < columns_.size() ? &columns_[position->Value] : nullptr;
}

TImportTargetColumn& TImportTargetColumnsGUIController::Target(const TRow& row) const {
    CheckListIndex(row.Value, int(columns_.size()));
    return columns_[row.Value];
}

// Keys and captions come from the same loop, so a position means the same source column in both
// lists; the fixed choice shows captions but stores keys and depends on this.
QStringList TImportTargetColumnsGUIController::SourceTexts(const TRow& row, QString (*textOf)(const QString&)) const {
    const QString& mapValue = Target(row).MapValue;
    QStringList texts{QString()};
    // An empty value is already covered by the empty first entry and must not be appended again.
    bool isListed = mapValue.isEmpty();
    for (const QString& entry : sourceColumns_) {
        texts.append(textOf(entry));
        // Compares keys even when captions are being collected, so both lists get the extra entry
        // or neither does. With sources A and B and a MapValue of C, C is at index 3 in both.
        isListed = isListed || SourceColumnKey(entry) == mapValue;
    }
    // A value that the source no longer has stays in sight.
    if (!isListed)
        texts.append(mapValue);
    return texts;
}

QVariant TImportTargetColumnsGUIController::data(const QModelIndex& cell, int role) const {
    // Cells for empty values that cannot be edited get the window colour, which sets them apart
    // from cells that can.
    if (role == Qt::BackgroundRole && cell.column() == ColumnIndex(kEmptyValues) && !CanEdit(cell))
        return QApplication::palette().window();
    return TCoreGuiController::data(cell, role);
}

TfrmImportColumnList::TfrmImportColumnList(TImportTargetColumns& columns, QWidget* parent)
    : TfrmBase(parent), columns_(columns),
      controller_(new TImportTargetColumnsGUIController(
          columns, [this](TImportTargetColumn& column) { ShowReplacementsDialog(this, column.Replacements); })),
      grid_(new TfrmCoreGridPresentation(controller_)) {
    grid_->SetEmptyText(LookupLangString("langNoData", "(No Data)"));
    PlaceControl(grid_, this);
}

// Without source columns the present map is kept rather than emptied; MapByName does likewise.
void TfrmImportColumnList::MapByIndex() {
    if (!controller_->SourceColumns().isEmpty())
        ChangeMap([this] { columns_.MapByPosition(controller_->SourceColumns()); });
}

void TfrmImportColumnList::MapByName() {
    if (!controller_->SourceColumns().isEmpty())
        ChangeMap([this] { columns_.MapByName(controller_->SourceColumns()); });
}

void TfrmImportColumnList::ClearMap() {
    ChangeMap([this] { columns_.ClearMapValues(); });
}

// Null when the current row has no column.
TImportTargetColumn* TfrmImportColumnList::SelectedColumn() const {
    return controller_->ColumnOf(grid_->CurrentObject());
}

void TfrmImportColumnList::EditReplacements() {
    // Pressing the cell's button opens the same dialog as a click in the grid would.
    grid_->PressCellButton(grid_->CurrentObject(), "replacements");
}

void TfrmImportColumnList::SaveMap() {
    // Comes before saving so that a value still in a cell editor is not left out of the file.
    grid_->EndEditing();
    if (QString fileName; AskForMapFile(fdSave, fileName))
        columns_.SaveToFile(fileName);
}

void TfrmImportColumnList::LoadMap() {
    // A cancelled dialog leaves the map alone. Capturing by reference is fine, as ChangeMap runs
    // the function before it returns.
    if (QString fileName; AskForMapFile(fdOpen, fileName))
        ChangeMap([&] { columns_.LoadFromFile(fileName); });
}

// Editing ends before the change, since an editor left open could later write its old value over
// the new map. The widths are fitted last, when the grid already shows the new texts.
void TfrmImportColumnList::ChangeMap(const std::function<void()>& change) {
    grid_->EndEditing();
    change();
    Refresh();
    grid_->FitColumns();
}

} // namespace morvane
