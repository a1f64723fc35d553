/*
 * Builds the editor around the column map: the list on top, and below it buttons and a menu whose
 * actions call this frame or the list. Configure stores the source, its columns and whether they
 * have names; the enabling conditions of the actions read these fields when evaluated, so
 * UpdateFrameActions follows each change made there. The list and this frame work on the same
 * borrowed columns, so the builder and the result preview first end any cell edit. Both previews
 * let the owner prepare the engine, fetch a table and show it in a dialog.
 */
#include "pages/import/import_columns.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "gui/forms/dialog.h"
#include "gui/grids/grid_presentation.h"
#include "import/import_engine.h"
#include "import/preview.h"
#include "pages/common/controls.h"
#include "pages/import/column_list.h"
#include "pages/import/fixed_width/column_builder.h"
#include "pages/import/import_dialogs.h"
#include "platform/data/memory_table.h"
#include "platform/text/format.h"
#include "widgets/action.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QMenu>
#include <QScopedValueRollback>
#include <QTableView>

namespace morvane {

namespace {

constexpr int kLoadMapImage = 25;
constexpr int kSaveMapImage = 57;

} // namespace

TfrmImportColumns::TfrmImportColumns(TDataFormats& formats, TImportTargetColumns& columns, TImportEngine& engine,
                                     QWidget* parent)
    : TfrmBase(parent), formats_(formats), columns_(columns), engine_(engine),
      list_(new TfrmImportColumnList(columns)) {
    QHBoxLayout* buttons = NewRow();
    buttons->addWidget(NewAutoFillButton());
    buttons->addWidget(NewCommandButtons(), 1);
    buttons->addWidget(NewMoreButton());
    QVBoxLayout* column = NewColumn(this);
    column->addWidget(list_, 1);
    column->addLayout(buttons);
    // Comes last because NewMoreButton must first have built the menu and passed it to
    // SetPopupMenu.
    UseContextMenuFor(list_->Grid().View());
}

QWidget* TfrmImportColumns::NewAutoFillButton() {
    TAction* byIndex =
        FrameActions().Add({"aAutoFillByIndex", LookupLangString("langAutoFillByIndex", "Auto fill by column index"),
                            [this] { list_->MapByIndex(); }});
    TAction* byName =
        FrameActions().Add({"aAutoFillByName", LookupLangString("langAutoFillByName", "Auto fill by column name"),
                            [this] { list_->MapByName(); }, [this] { return hasColumnNames_; }});
    return NewSplitButton("buAutoFill", LookupLangString("langAutoFill", "Auto &fill"), {byIndex, byName});
}

QWidget* TfrmImportColumns::NewCommandButtons() {
    // Registers the action and makes its button in one step, so the button and the frame's action
    // list share one enabling condition.
    const auto button = [this](const TActionInfo& info) { return NewActionButton(FrameActions().Add(info)); };
    return NewLine({button({"aClear", LookupLangString("langClearMap", "&Clear"), [this] { AskToClear(); }}),
                    button({.Name = "aBuildMap",
                            .Caption = LookupLangString("langDefineColumns", "Define columns..."),
                            .OnExecute = [this] { BuildMap(); },
                            .Enabled = [this] { return source_.Type == itFixedWidth; },
                            .Hint = LookupLangString("langBuildMap", "Build map...")}),
                    button({.Name = "aDataFormats",
                            .Caption = LookupLangString("langDataFormatsCommand", "Data formats..."),
                            .OnExecute = [this] { ShowDataFormatsDialog(this, formats_, TDataFormatsUse::Import); },
                            .Enabled = [this] { return ImportTypeUsesDataFormats(source_.Type); },
                            .Hint = LookupLangString("langDefineDataFormats", "Define data formats...")})});
}

QWidget* TfrmImportColumns::NewMoreButton() {
    auto* button = NewControl<QPushButton>("buMore", LookupLangString("langMore", "&More..."));
    auto* menu = new QMenu(this);
    // The empty fourth value stands where other actions have their enabling condition, so saving
    // and loading a map set none.
    menu->addAction(FrameActions().Add({"aSaveMap",
                                        LookupLangString("langSaveMap", "Save map..."),
                                        [this] { list_->SaveMap(); },
                                        {},
                                        MenuImage(kSaveMapImage)}));
    menu->addAction(FrameActions().Add({"aLoadMap",
                                        LookupLangString("langLoadMap", "Load map..."),
                                        [this] { list_->LoadMap(); },
                                        {},
                                        MenuImage(kLoadMapImage)}));
    menu->addSeparator();
    menu->addAction(FrameActions().Add(
        {"aViewDataSource", LookupLangString("langViewDataSourceCommand", "View data source..."),
         [this] { ViewDataSource(); }, [this] { return !sourceColumns_.isEmpty(); }, ThemeIcon("table")}));
    menu->addAction(FrameActions().Add(
        {"aPreviewResults", LookupLangString("langPreviewResults", "Preview results..."), [this] { PreviewResults(); },
         [this] { return previewEnabled_ && columns_.AnyMapped(); }, ThemeIcon("view-preview")}));
    // One menu serves both the button and the frame's popup, so an action added above appears in
    // both.
    button->setMenu(menu);
    SetPopupMenu(menu);
    return button;
}

void TfrmImportColumns::Configure(const TImportSource& source, const QStringList& sourceColumns, bool hasColumnNames) {
    // Checked before any field is assigned: if the check throws, the previous configuration stays
    // whole.
    CheckImportType(source.Type);
    source_ = source;
    sourceColumns_ = sourceColumns;
    hasColumnNames_ = hasColumnNames;
    list_->SetSourceColumns(sourceColumns);
    // Only a fixed-width source lets the user type source values, since its columns are ranges of
    // characters and not a given list.
    list_->AllowTypedSourceValues(source.Type == itFixedWidth);
    // Must follow the assignments, because the conditions for filling by name, building, formats
    // and viewing the source read the new fields.
    UpdateFrameActions();
}

void TfrmImportColumns::Clear() {
    list_->ClearMap();
}

void TfrmImportColumns::Refresh() {
    list_->Refresh();
}

void TfrmImportColumns::EndEditing() {
    list_->Grid().EndEditing();
}

void TfrmImportColumns::SetPreviewEnabled(bool enabled) {
    previewEnabled_ = enabled;
    UpdateFrameActions();
}

void TfrmImportColumns::AskToClear() {
    if (ConfirmYesNo(LookupLangString("langDoYouWantToClearColumnMap", "Do you want to clear column map?")))
        Clear();
}

void TfrmImportColumns::BuildMap() {
    // Takes over a half-typed cell first, so that the builder starts from what the user sees in
    // the grid.
    EndEditing();
    TfrmImportTXTColumnBuilder builder(columns_, source_.Encoding, source_.FileName);
    if (!ExecuteFrameDialog(this, LookupLangString("langMapBuilder", "Map builder"), builder))
        return;
    // Reached only on OK. It rewrites the borrowed columns and this frame's own copy of the source
    // columns, so a cancelled dialog leaves both as they were and fires nothing.
    builder.Apply(columns_, sourceColumns_);
    list_->SetSourceColumns(sourceColumns_);
    // Fired after both the map and the source columns are in place, and before Refresh, so that
    // changes the handler makes to the columns are shown too.
    Fire(OnMapChanged);
    Refresh();
}

void TfrmImportColumns::ViewDataSource() {
    // The menu action has the same condition, but the method checks again and does not rely on how
    // it was called.
    if (sourceColumns_.isEmpty())
        throw EError(LookupLangString("langDefineSourceColumns", "You should define source columns"));
    Fire(OnBeforeViewSource);
    // The lambda limits the wait cursor to the reading: it is gone before the dialog opens, and
    // also when reading throws.
    const std::unique_ptr<TMemoryTable> table = [this] {
        const TWaitCursor waiting;
        return PreviewSourceData(engine_, source_, sourceColumns_);
    }();
    ShowTableViewDialog(
        this, *table,
        Format(LookupLangString("langViewDataSource", "View data source (%d first rows)"), kPreviewRowCount));
}

void TfrmImportColumns::PreviewResults() {
    // Must come before the check below, because the text still being typed may be the only mapping
    // there is.
    EndEditing();
    if (!columns_.AnyMapped())
        throw EError(LookupLangString("langYouShouldDefineColumnMap", "You should define column map"));
    // Runs before the row handlers are set aside, so handlers that the owner assigns to the engine
    // here are silenced for the preview as well.
    Fire(OnBeforePreview);
    const std::unique_ptr<TMemoryTable> table = [this] {
        const TWaitCursor waiting;
        // The owner's handlers belong to a real run. Without them, failing rows are raised as one error.
        const QScopedValueRollback<std::function<void()>> imported(engine_.OnRowImported, {});
        // Both rollbacks restore the handlers when the lambda ends, even by an exception, so the
        // engine has them again before the dialog opens.
        const QScopedValueRollback<std::function<void()>> failed(engine_.OnRowFailed, {});
        return PreviewImportResult(engine_, source_, columns_, formats_);
    }();
    ShowTableViewDialog(
        this, *table,
        Format(LookupLangString("langImportPreview", "Import preview (%d first rows)"), kPreviewRowCount));
}

} // namespace morvane
