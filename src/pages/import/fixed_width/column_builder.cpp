/*
 * Pairs a grid of target fields with a view of the file's first lines, so that a field's range can
 * be typed or picked by mouse. The ranges live in fields_; the viewer knows only borders and one
 * selection. Grid edits add borders and select the range in the viewer, while a selection or a
 * dragged border there is written back into the rows. The target columns are read once in the
 * constructor and change only when Apply is called.
 */
#include "pages/import/fixed_width/column_builder.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/info_panel.h"
#include "gui/grids/grid_presentation.h"
#include "gui/grids/gui_controller.h"
#include "import/options/target_columns.h"
#include "pages/import/fixed_width/text_viewer.h"
#include "widgets/layouts.h"

#include <QSplitter>

namespace morvane {

namespace {

using TFieldRow = TValueRow<TTxtColumnBuilderFieldInfo>;

constexpr int kFieldImage = 7;
constexpr int kShownLines = 10;
constexpr int kGridWidth = 300;
constexpr int kViewerWidth = 600;

/// Edited as text, so that an empty cell can stand for "not set".
TColumnOf<TFieldRow> RangeColumn(const QString& name, const QString& caption, int TFixedWidthRange::*member) {
    // A negative number shows as an empty cell. Text that is not a whole number from 0 to 65535 is
    // stored as -1: "12" gives 12, while "", "abc" and "70000" give -1.
    return {name, caption,
            [member](TFieldRow& row) {
                const int value = row.Value.Range.*member;
                return value < 0 ? QString() : QString::number(value);
            },
            [member](TFieldRow& row, const QVariant& text) {
                bool isNumber = false;
                const int value = text.toString().toUShort(&isNumber);
                row.Value.Range.*member = isNumber ? value : -1;
            }};
}

TCoreGuiController* NewFieldsController() {
    auto* controller = new TCoreGuiController;
    controller->AddColumn<TFieldRow>({.Name = "name",
                                      .Caption = LookupLangString("langTargetField", "Target field"),
                                      .Get = [](TFieldRow& row) { return row.Value.Name; },
                                      .Image = [](TFieldRow&) { return ObjectImage(kFieldImage); }});
    controller->AddColumn(RangeColumn("offset", LookupLangString("langOffset", "Offset"), &TFixedWidthRange::Offset));
    controller->AddColumn(RangeColumn("width", LookupLangString("langWidth", "Width"), &TFixedWidthRange::Width));
    return controller;
}

QString Instructions() {
    return QStringList{
        LookupLangString(
            "langColumnBuilderInfoPanelText0",
            "Select the target field from the editor on the left and associate it with a column from the right area."),
        LookupLangString(
            "langColumnBuilderInfoPanelText1",
            "You can either input offset and width values into the editor on the left, corresponding a layout of wanted column from the right area "),
        LookupLangString(
            "langColumnBuilderInfoPanelText2",
            "or double-click on the right area to set borders of wanted column, and click on the bordered column.")}
        // Rich text drops leading blanks other than no-break ones.
        .join("\n\u00A0\u00A0\u00A0\u00A0");
}

/// The other end of the range stays where it is.
TFixedWidthRange WithBorderMoved(TFixedWidthRange range, int from, int to) {
    // Moving the left border changes both values: with offset 10 and width 5, going from 10 to 12
    // gives offset 12 and width 5 + 10 - 12 = 3.
    if (range.IsValid() && range.Offset == from)
        return {to, range.Width + from - to};
    // Moving the right border changes only the width: with offset 0 and width 10, going from 10 to
    // 12 gives width 12.
    if (range.IsValid() && range.Offset + range.Width == from)
        return {range.Offset, to - range.Offset};
    return range;
}

} // namespace

TfrmImportTXTColumnBuilder::TfrmImportTXTColumnBuilder(const TImportTargetColumns& columns,
                                                       TNvTextFileEncoding encoding, const QString& fileName,
                                                       QWidget* parent)
    : TfrmBase(parent), grid_(new TfrmCoreGridPresentation(NewFieldsController(), this)),
      viewer_(new TDocImportTXTViewer(this)) {
    // Loaded before the rows are built, so a missing file raises before anything else is set up.
    // The first few lines are enough to see the layout.
    viewer_->LoadFromFile(fileName, EncodingToCodePage(encoding), kShownLines);
    ArrangeControls();
    // Each mapped column brings its two borders along, so the layout is drawn from the start.
    // Columns without a valid range get a row but no borders.
    for (const TImportTargetColumn& column : columns)
        AddBorders(fields_->Append({column.Name, ParseFixedWidthMapValue(column.MapValue)})->Value.Range);

    grid_->OnCurrentChanged = [this] { ShowCurrentRange(); };
    // The borders must be added before the range is shown, because the viewer selects a range only
    // if both of its borders exist.
    grid_->Controller().OnObjectEdited = [this](TCoreObject& row, const QString&) {
        AddBorders(As<TFieldRow>(&row)->Value.Range);
        ShowCurrentRange();
    };
    viewer_->OnSelectionChanged = [this] { TakeSelection(); };
    viewer_->OnDragStarted = [this] { RememberRanges(); };
    viewer_->OnBorderMoved = [this](int from, int to) { MoveBorder(from, to); };
    // The collection is set last, when the handlers are in place and the rows are complete.
    grid_->Controller().SetCollection(fields_.get());
}

// As a child widget the grid would otherwise be deleted by the base class, after fields_ is
// already gone.
TfrmImportTXTColumnBuilder::~TfrmImportTXTColumnBuilder() {
    // The grid goes before the rows that it shows.
    delete grid_;
}

void TfrmImportTXTColumnBuilder::ArrangeControls() {
    auto* splitter = new QSplitter;
    splitter->addWidget(grid_);
    splitter->addWidget(viewer_);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kGridWidth, kViewerWidth});
    PlaceControl(new TfrmModernInfoPanel(Instructions()), this);
    PlaceControl(splitter, this, 1);
}

void TfrmImportTXTColumnBuilder::Apply(TImportTargetColumns& columns, QStringList& sourceColumns) {
    // Takes in a cell that is still being edited, so that its value is not lost.
    grid_->EndEditing();
    sourceColumns.clear();
    for (const TFieldRow* row : *fields_) {
        const TFixedWidthRange range = row->Value.Range;
        const QString mapValue = range.IsValid() ? FormatFixedWidthMapValue(range) : QString();
        // Rows find their columns by name. A row without a valid range clears the column's map
        // value, and a row whose column no longer exists is passed over here.
        if (TImportTargetColumn* column = columns.Find(row->Value.Name))
            column->MapValue = mapValue;
        // Two fields may share one range; it is then listed once, at the place of the first.
        if (range.IsValid() && !sourceColumns.contains(mapValue))
            sourceColumns.append(mapValue);
    }
}

// Null when no row is current. The pointer leads into the row itself, so writing through it
// changes the field.
TTxtColumnBuilderFieldInfo* TfrmImportTXTColumnBuilder::CurrentField() const {
    auto* row = As<TFieldRow>(grid_->CurrentObject());
    return row ? &row->Value : nullptr;
}

// A range with offset 10 and width 5 gives borders at 10 and 15.
void TfrmImportTXTColumnBuilder::AddBorders(TFixedWidthRange range) {
    if (!range.IsValid())
        return;
    viewer_->AddBorderAt(range.Offset);
    viewer_->AddBorderAt(range.Offset + range.Width);
}

// SelectRange does not fire OnSelectionChanged, so moving through the grid never writes a range
// back into a row.
void TfrmImportTXTColumnBuilder::ShowCurrentRange() {
    viewer_->SelectRange(CurrentField() ? CurrentField()->Range : TFixedWidthRange());
}

void TfrmImportTXTColumnBuilder::TakeSelection() {
    // An emptied selection is ignored: clicking a column off in the viewer does not take the range
    // from the field.
    if (!CurrentField() || !viewer_->GetSelection().IsValid())
        return;
    CurrentField()->Range = viewer_->GetSelection();
    grid_->Controller().Refresh();
}

// The list runs parallel to fields_, and MoveBorder relies on the same index meaning the same row.
void TfrmImportTXTColumnBuilder::RememberRanges() {
    rangesBeforeDrag_.clear();
    for (const TFieldRow* row : *fields_)
        rangesBeforeDrag_.append(row->Value.Range);
}

// `from` is where the drag began, not the previous step, so each step is worked out from the
// remembered ranges. Dragging a border back to its start therefore restores the old ranges
// exactly.
void TfrmImportTXTColumnBuilder::MoveBorder(int from, int to) {
    for (int index = 0; index < rangesBeforeDrag_.size(); ++index)
        fields_->GetItem(index)->Value.Range = WithBorderMoved(rangesBeforeDrag_[index], from, to);
    grid_->Controller().Refresh();
}

} // namespace morvane
