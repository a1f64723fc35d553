/*
 * Shows the fields of a dataset as rows in which the user ticks the columns to export and edits
 * caption, width and alignment. The frame owns the collection of fields, the controller describes
 * the grid's columns and holds the ticks, and the grid draws both. InitFieldsFromDataSet fills the
 * collection from the dataset and the stored options. Edits go straight into the field objects,
 * which are read back after EndEditing().
 */
#include "pages/export/export_fields.h"

#include "core/localization/localizer.h"
#include "export/base/export_routines.h"
#include "export/export_types.h"
#include "export/options/export_options.h"
#include "gui/common/images.h"
#include "gui/grids/grid_presentation.h"
#include "platform/data/dataset.h"
#include "widgets/action.h"
#include "widgets/layouts.h"

#include <QTableView>

namespace morvane {

namespace {

constexpr int kFieldImage = 7;
constexpr int kFieldsImage = 39;
constexpr int kIncludeAllImage = 508;
constexpr int kExcludeAllImage = 509;
constexpr int kLongestCaption = 255;
// This and the next limit apply to widths taken from the dataset, not to stored ones or to those
// typed into the grid.
constexpr int kNarrowestColumn = 5;
constexpr int kWidestColumn = 100;

// An alignment is stored in a field as an index into this list, so the order must match the names
// in AlignmentOfName: 0 left, 1 right, 2 center.
QStringList AlignmentCaptions() {
    return {LookupLangString("langLeft", "Left"), LookupLangString("langRight", "Right"),
            LookupLangString("langCenter", "Center")};
}

int AlignmentOfName(const QString& name) {
    // An unknown name is not found, and its -1 is raised to 0, which is left.
    return std::max(0, int(QStringList{"left", "right", "center"}.indexOf(name.toLower())));
}

int WidthOf(const TField& source, const TExportFieldOptions& options) {
    const std::optional<QString> stored = FindListValue(options.Widths, source.FieldName());
    // A stored width is taken as it is, and text that is not a number becomes 0. Without one, a
    // display width of 200 is cut to 100 and one of 2 is raised to 5.
    return stored ? stored->toInt() : std::clamp(source.DisplayWidth(), kNarrowestColumn, kWidestColumn);
}

// Numbers default to the right and everything else to the left, unless the options name an
// alignment. An integer field without an entry gives "Right", which becomes index 1.
int AlignmentOf(const TField& source, const TExportFieldOptions& options) {
    const TValueKind kind = ValueKindOf(source.DataType());
    const bool isNumber = kind == TValueKind::Integer || kind == TValueKind::Double || kind == TValueKind::Decimal;
    const QString natural = isNumber ? "Right" : "Left";
    return AlignmentOfName(FindListValue(options.Alignments, source.FieldName()).value_or(natural));
}

} // namespace

TExportFieldsGUIController::TExportFieldsGUIController(QObject* parent) : TSelectCoreObjectController(parent) {
    // The name has no setter, so it cannot be edited: the options find a field's caption, width
    // and alignment by it.
    AddColumn<TExportField>({.Name = "name",
                             .Caption = LookupLangString("langName", "Name"),
                             .Get = [](TExportField& field) { return field.Name(); },
                             .Image = [](TExportField&) { return ObjectImage(kFieldImage); }});
    // A longer caption is cut to 255 characters without a message.
    AddColumn<TExportField>(
        {"caption", LookupLangString("langCaption", "Caption"), [](TExportField& field) { return field.Caption; },
         [](TExportField& field, const QVariant& text) { field.Caption = text.toString().left(kLongestCaption); }});
    AddColumn<TExportField>(
        {"width", LookupLangString("langWidth", "Width"), [](TExportField& field) { return field.Width; },
         [](TExportField& field, const QVariant& width) { field.Width = width.toInt(); }, TRowKind::Integer});
    // Text that is no number turns into 0, and a negative index is raised to 0, so both end up as
    // left.
    AddColumn<TExportField>(
        {"align", LookupLangString("langAlignment", "Alignment"), [](TExportField& field) { return field.Alignment; },
         [](TExportField& field, const QVariant& index) { field.Alignment = std::max(index.toInt(), 0); },
         TRowKind::Choice, [](TExportField&) { return AlignmentCaptions(); }});
    AddSelectionColumn(LookupLangString("langInclude", "Include"));
}

TfrmExportFieldsProperties::TfrmExportFieldsProperties(QWidget* parent)
    : TfrmTitled(LookupLangString("langFields", "Fields"), ObjectImage(kFieldsImage), parent),
      controller_(new TExportFieldsGUIController), grid_(new TfrmCoreGridPresentation(controller_)) {
    controller_->SetCollection(fields_.get());
    grid_->SetEmptyText(LookupLangString("langNoData", "(No Data)"));
    Client()->addWidget(grid_);
    FrameActions().Add({"aIncludeAll",
                        LookupLangString("langIncludeAllFields", "Include all fields"),
                        [this] { CheckAll(); },
                        {},
                        MenuImage(kIncludeAllImage)});
    FrameActions().Add({"aExcludeAll",
                        LookupLangString("langExcludeAllFields", "Exclude all fields"),
                        [this] { UncheckAll(); },
                        {},
                        MenuImage(kExcludeAllImage)});
    UseContextMenuFor(grid_->View());
}

// Left to QWidget's destructor, the grid would be deleted after the members, when fields_ is
// already gone. Deleting a child widget early also takes it off its parent's list, so it is not
// deleted twice.
TfrmExportFieldsProperties::~TfrmExportFieldsProperties() {
    // The grid goes before the fields that it shows.
    delete grid_;
}

void TfrmExportFieldsProperties::SetColumnStates(bool widthsEditable, bool alignmentsEditable) {
    // The names must be those given to AddColumn in the controller's constructor.
    controller_->SetColumnEditable("width", widthsEditable);
    controller_->SetColumnEditable("align", alignmentsEditable);
}

void TfrmExportFieldsProperties::EndEditing() {
    grid_->EndEditing();
}

bool TfrmExportFieldsProperties::IsValid() const {
    // An empty list of fields would mean all of them.
    return !controller_->SelectedObjects().isEmpty();
}

void InitFieldsFromDataSet(TfrmExportFieldsProperties& frame, const TDataSet& dataSet, int exportType,
                           const TExportFieldOptions& options) {
    // Rows are appended and none are removed, so call this once on a fresh frame; a second call
    // would add the fields again.
    for (int index = 0; index < dataSet.FieldCount(); ++index) {
        const TField& source = dataSet.Field(index);
        TExportField* field = frame.Fields().Add(source.FieldName());
        field->Caption = FindListValue(options.Captions, source.FieldName()).value_or(source.DisplayLabel());
        // Otherwise the field keeps the width it was created with, which is a mere placeholder.
        if (SupportsColumnWidth(exportType))
            field->Width = WidthOf(source, options);
        if (SupportsColumnAlign(exportType))
            field->Alignment = AlignmentOf(source, options);
        // With no stored choice, everything but BLOBs is ticked. With "id" stored, a field "ID" is
        // ticked, while a column added to the table since then stays unticked.
        frame.SetFieldChecked(field, options.Fields.isEmpty()
                                         ? !source.IsBlob()
                                         : options.Fields.contains(source.FieldName(), Qt::CaseInsensitive));
    }
}

} // namespace morvane
