/*
 * Lets the user map source columns to target columns, with a list of items above and a map editor
 * below. The editor works on copies of an item's columns and formats: Load fills them, Save writes
 * them back to the same item. Whatever reads or changes the items as a whole therefore calls
 * SaveMap first, and ShowCurrentMap afterwards if it changed them. The previews run through the
 * job's shared engine, so each item applies its own settings before it is read.
 */
#include "wizard/import/columns_page.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/common/messages.h"
#include "gui/forms/dialog.h"
#include "gui/grids/grid_presentation.h"
#include "import/preview.h"
#include "pages/common/controls.h"
#include "pages/common/table_view.h"
#include "pages/import/import_columns.h"
#include "platform/data/memory_table.h"
#include "platform/text/format.h"
#include "widgets/layouts.h"
#include "wizard/import/item_controllers.h"

#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabWidget>

namespace morvane {
namespace {

/// Fixed-width text has no columns but the ranges that the map names.
QStringList SourceColumnsOf(TImportItem& item) {
    // Types other than fixed-width list their own columns. For fixed-width text the list is built
    // from the map: if two target columns use the same range, it appears once in the result.
    if (item.Source().Type != itFixedWidth)
        return item.GetSourceColumns();
    QStringList ranges;
    for (const TImportTargetColumn& column : item.Columns.Mapped())
        ranges.append(column.MapValue);
    ranges.removeDuplicates();
    return ranges;
}

[[noreturn]] void RaiseFor(const TImportItem& item, const QString& demand) {
    throw EError(demand + u' ' + LookupLangString("langForTargetTable", "for target table") + u' ' +
                 item.DisplayName());
}

} // namespace

// The editor gets references to formats_ and columns_, which are declared before it and so already
// exist here.
TfrmMVImportItemProperties::TfrmMVImportItemProperties(TImportEngine& engine, QWidget* parent)
    : TfrmBase(parent), editor_(new TfrmImportColumns(formats_, columns_, engine)) {
    PlaceControl(editor_, this);
    // Both views read the item and the engine rather than the editor's copies, so the copies are
    // saved and the engine set up before either opens.
    editor_->OnBeforePreview = editor_->OnBeforeViewSource = [this] {
        Save();
        item_->ApplyEngineSettings();
    };
    Load(nullptr);
}

// The QWidget destructor, which deletes child widgets, runs only after columns_ and formats_ are
// destroyed, so the editor is deleted by hand while they still exist.
TfrmMVImportItemProperties::~TfrmMVImportItemProperties() {
    // It borrows the members.
    delete editor_;
}

void TfrmMVImportItemProperties::Load(TImportItem* item) {
    // Ends an open edit while columns_ still belongs to the old item. Otherwise it could end up in
    // the columns of the new one.
    editor_->EndEditing();
    editor_->setEnabled(item);
    item_ = item;
    columns_ = item ? item->Columns : TImportTargetColumns();
    editor_->Refresh();
    // Without an item the columns are empty and the editor is disabled. formats_ keeps its last
    // values, which Save cannot write anywhere while item_ is null.
    if (!item)
        return;
    formats_.Assign(item->DataFormats);
    editor_->Configure(item->ResolvedSource(), SourceColumnsOf(*item),
                       SourceHasColumnNames(item->Source().Type, item->ColumnHeaders()));
}

void TfrmMVImportItemProperties::Save() {
    // item_ is a QPointer, so it turns null when its item is deleted, and a late Save then does
    // nothing.
    if (!item_)
        return;
    // Has to come before the copy, so that an edit still open is not left out of it.
    editor_->EndEditing();
    item_->Columns = columns_;
    item_->DataFormats.Assign(formats_);
}

TfrmMVImportColumns::TfrmMVImportColumns(TImportJob& job, QWidget* parent)
    : TfrmMVImportItemsPage(job.Items, new TImportItemsTargetGUIController, parent), engine_(job.Engine),
      map_(new TfrmMVImportItemProperties(job.Engine)) {
    // The list has already moved on, but map_ remembers its own item, so SaveMap still writes to
    // the one being left. Loading first would drop its edits.
    List()->OnCurrentChanged = [this] {
        SaveMap();
        ShowCurrentMap();
    };

    auto* targets = new QWidget;
    QVBoxLayout* column = NewColumn(targets);
    column->addWidget(List(), 1);
    column->addLayout(NewCommands());
    auto* splitter = NewControl<QSplitter>("spItems", Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(kSectionSpacing);
    splitter->addWidget(targets);
    splitter->addWidget(map_);
    splitter->setSizes({200, 300});
    PlaceControl(splitter, this);
}

QLayout* TfrmMVImportColumns::NewCommands() {
    TAction* byIndex = FrameActions().Add(
        {"aAutoFillAll", LookupLangString("langAutoFillAllByIndex", "Auto fill all maps by column index"),
         [this] { FillAllMaps(&TImportItem::MapByPosition); }});
    TAction* byName = FrameActions().Add(
        {"aAutoFillByName", LookupLangString("langAutoFillAllByName", "Auto fill all maps by column name"),
         [this] { FillAllMaps(&TImportItem::MapByName); }});
    QHBoxLayout* row = NewRow();
    row->addWidget(
        NewSplitButton("buAutoFillAll", LookupLangString("langAutoFillAll", "Auto fill all maps"), {byIndex, byName}));
    row->addWidget(NewActionButton(FrameActions().Add(
        {"aClearAll", LookupLangString("langClearAllMaps", "Clear all maps"), [this] { ClearAllMaps(); }})));
    row->addStretch();
    row->addWidget(NewButton("buViewDataSources",
                             LookupLangString("langViewDataSourcesCommand", "View data sources..."),
                             [this] { ViewDataSources(); }));
    row->addWidget(NewButton("buPreviewAllResults",
                             LookupLangString("langPreviewAllResultsCommand", "Preview all results..."),
                             [this] { PreviewAllResults(); }));
    return row;
}

void TfrmMVImportColumns::BeginEditing() {
    // Refreshed while editing_ is still false: if the current row changes meanwhile,
    // ShowCurrentMap loads null and not an item.
    List()->Controller().Refresh();
    editing_ = true;
    ShowCurrentMap();
}

void TfrmMVImportColumns::EndEditing() {
    // Saves before the editor lets go of the item. Afterwards it holds null, so SaveMap calls made
    // from other pages change nothing.
    SaveMap();
    editing_ = false;
    ShowCurrentMap();
}

void TfrmMVImportColumns::SaveMap() {
    map_->Save();
}

void TfrmMVImportColumns::ShowCurrentMap() {
    map_->Load(editing_ ? CurrentItem() : nullptr);
}

// One mapped column is enough for an item to pass, and an empty list of items gives true.
bool TfrmMVImportColumns::AllMapsFilled() const {
    for (const TImportItem* item : Items()) {
        if (!item->Columns.AnyMapped())
            return false;
    }
    return true;
}

// Saving first lets the change work on the latest edits. Reloading afterwards replaces the
// editor's copy, which would otherwise overwrite the change at the next save.
void TfrmMVImportColumns::ChangeAllMaps(const std::function<void(TImportItem&)>& change) {
    SaveMap();
    for (TImportItem* item : Items())
        change(*item);
    ShowCurrentMap();
}

void TfrmMVImportColumns::FillAllMaps(void (TImportItem::*fill)()) {
    ChangeAllMaps([fill](TImportItem& item) {
        // Filling from no columns would only wipe the ranges of a fixed-width map.
        if (!item.GetSourceColumns().isEmpty())
            (item.*fill)();
    });
}

void TfrmMVImportColumns::ClearAllMaps() {
    if (ConfirmYesNo(LookupLangString("langDoYouWantToClearAllMaps", "Do you want to clear all column maps?")))
        ChangeAllMaps([](TImportItem& item) { item.Columns.ClearMapValues(); });
}

void TfrmMVImportColumns::ViewDataSources() {
    ShowPreviews(
        LookupLangString("langViewDataSources", "View data sources (%d first rows)"), [this](TImportItem& item) {
            const QStringList sourceColumns = SourceColumnsOf(item);
            if (sourceColumns.isEmpty())
                RaiseFor(item, LookupLangString("langDefineSourceColumns", "You should define source columns"));
            return PreviewSourceData(engine_, item.ResolvedSource(), sourceColumns);
        });
}

void TfrmMVImportColumns::PreviewAllResults() {
    ShowPreviews(
        LookupLangString("langPreviewAllResults", "Preview all results (%d first rows)"), [this](TImportItem& item) {
            if (!item.Columns.AnyMapped())
                RaiseFor(item, LookupLangString("langYouShouldDefineColumnMap", "You should define column map"));
            // Ends a preview at its first failed row. The former handler comes back when the scope
            // is left, by an exception as well.
            const QScopedValueRollback<std::function<void()>> stopAtFailure(engine_.OnRowFailed,
                                                                            [this] { engine_.Cancel(); });
            // The cancel of a last row is never answered, and would stop the next reader.
            const auto forgetCancel = qScopeGuard([this] { engine_.Reset(); });
            return PreviewImportResult(engine_, item.ResolvedSource(), item.Columns, item.DataFormats);
        });
}

void TfrmMVImportColumns::ShowPreviews(const QString& captionFormat, const TPreviewReader& read) {
    // The readers look at the items, so the map in the editor must reach its item first. An
    // exception from a reader ends the loop, and no dialog opens.
    SaveMap();
    QTabWidget tabs;
    for (TImportItem* item : Items()) {
        const TWaitCursor wait;
        // All items share one engine, so the settings of the item before must be replaced ahead of
        // each read.
        item->ApplyEngineSettings();
        // A single ampersand in a tab caption marks a shortcut key, so it is doubled: "R&D"
        // becomes "R&&D" and shows as "R&D".
        tabs.addTab(new TTableView(*read(*item)), ObjectImage(item->ImageIndex()),
                    QString(item->DisplayName()).replace(u'&', "&&"));
    }
    ShowFrameInDialog(this, Format(captionFormat, kPreviewRowCount), tabs);
}

} // namespace morvane
