/*
 * Creates the data frame's commands and carries them out on the grid, the datasets and the form
 * manager. CreateActions builds the actions once, and DoUpdateActions later derives their enabled
 * and visible state from the focused field, the current recordset and the read-only flag, finding
 * each action by its name. Field commands such as the digests write through SetFocusedValue.
 * ClassifyColumn chooses a column's editor for the grid and for the data input form, and
 * OpenCellEditor opens the matching dialog from the same metadata. Some commands work on the
 * focused dataset, which may be a detail, and others on the recordset of the current tab.
 */
#include "core/data/dataset_routines.h"
#include "core/text/conversions.h"
#include "gui/common/control_routines.h"
#include "gui/common/messages.h"
#include "gui/forms/dialog.h"
#include "gui/grids/data_grid/grid_filter.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_model.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/options/tools_options.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/data/dataset_metadata.h"
#include "metadata/objects/interfaces.h"
#include "metadata/profiles/profile_options.h"
#include "metadata/scripts/sql_routines.h"
#include "platform/data/data_source.h"
#include "platform/system/clock.h"
#include "platform/system/digest.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "tools/blob/setup_blob_presentation.h"
#include "tools/data/data_frame.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>

namespace morvane {
namespace {

/// The digest menu's groups, opened before the algorithm of their first number.
constexpr std::pair<int, const char*> kDigestGroups[] = {
    {0, "Message-Digest (MD)"}, {3, "Secure Hash (SHA)"}, {7, "Haval"}, {12, "RipeMD"}, {16, "Others"}};

// Decides whether Set To Now is offered: a plain date or time field takes the current timestamp as
// well as the two combined types.
bool IsMomentField(const TField& field) {
    return field.DataType() == ftDate || field.DataType() == ftTime || field.DataType() == ftDateTime ||
           field.DataType() == ftTimeStamp;
}

} // namespace

TField* TfrmData::FocusedField() const {
    return grid_->GetFocusedField();
}

bool TfrmData::FocusedInMain() const {
    return grid_->IsMainDataSetFocused();
}

bool TfrmData::HasRows() const {
    return grid_->HasRecords();
}

void TfrmData::Copy() {
    grid_->CopySelectedToClipboard();
}

void TfrmData::SelectAll() {
    grid_->SelectAll();
}

// Exports the recordset of the current tab. The count handed over comes from GetRecordCount, which
// in simple mode covers only the rows fetched so far.
void TfrmData::ExportData(const QString& defaultName) {
    if (!dataset_ || !GetDBAFormManager().CanExportDataSet())
        return;
    TDataSet& data = *GetCurrentRecordset();
    // The export begins at the first record, so the user's position is kept here and taken up
    // again afterwards.
    const TBookmark position = data.Bookmark();
    data.First();
    GetDBAFormManager().ExportDataSet(data, {defaultName, GetRecordCount(), GetFieldNames(data), {}, database_});
    data.GotoBookmark(position);
}

void TfrmData::GetSQLDump(TNvObject* source) {
    if (!dataset_ || !GetDBAFormManager().CanDumpDataSet())
        return;
    // The dump is made of the main dataset whichever recordset tab is chosen, unlike ExportData,
    // which follows the tab.
    TDataSet& data = dataset_->DataSet();
    // The grid follows no record meanwhile; the dump reads every row of the dataset, not only those shown.
    data.DisableControls();
    // Runs on every way out, also when the dump throws, so the controls do not stay disabled. It
    // fires after GotoBookmark, when the old position is already restored.
    const auto enable = qScopeGuard([&data] { data.EnableControls(); });
    const TBookmark position = data.Bookmark();
    data.First();
    GetDBAFormManager().DumpDataSet(data, {GetDefaultName(), database_, source, data.RecordCount()});
    data.GotoBookmark(position);
}

void TfrmData::CopyFocusedCellValue() const {
    // The focused cell may be in a detail level, which is a grid of its own.
    const TfrmcxGrid* grid = FocusedInMain() ? grid_ : grid_->DetailGrid(grid_->GetFocusedDataSet());
    // The grid is null when the focused dataset has no detail grid, and there may be no focused
    // field; the clipboard then keeps what it had. What is copied is the model's text for the
    // cell, not the raw field value.
    if (grid && FocusedField())
        QApplication::clipboard()->setText(
            grid->Model().CellText(grid->TableView().currentIndex().row(), grid->FocusedColumn()));
}

// The paper size is read from the options at each call, so a changed option holds from the next
// preview on.
void TfrmData::PrintData() {
    grid_->SetPaperSize(GetDevModePaperSize(GetDBAProperties().Tools()->Reports()->PaperSize));
    grid_->Preview();
}

// Called at the end of the constructor, when the grid and the navigator bar exist. The names given
// here are keys: DoUpdateActions, SetReadOnly, AddActionButton and the grid's focus handlers look
// actions up by them, so a renamed action must be renamed there too.
void TfrmData::CreateActions() {
    TActionList& actions = FrameActions();
    const auto add = [&actions](const QString& name, const QString& caption, std::function<void()> run,
                                bool group = false, QKeySequence key = {}, const QString& hint = {}) {
        TAction* action =
            actions.Add({.Name = name, .Caption = caption, .OnExecute = std::move(run), .ShortCut = key, .Hint = hint});
        // Copy, paste and select all belong to the grid only while the focus is in the frame: the window's other
        // controls, such as the SQL Editor's text, keep their own.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (group)
            SetActionFlags(action, {afBeginGroup});
        // Handed back for callers that want to go on with the action; the calls below need only
        // its registration.
        return action;
    };
    add(
        "aDataInput", tr("Data Input Form..."), [this] { ShowDataInputForm(); }, false, {}, tr("View As Form"));
    add(
        "aExportData", tr("Export Data..."), [this] { ExportData(GetDefaultName()); }, true);
    // The cast yields null when there is no source object or when it is not a TNvObject, and the
    // request then carries no source.
    add("aGetSQLDump", tr("Get SQL Dump..."), [this] {
        // The rows of a table are dumped as rows of that table; a query's rows go under the default name.
        GetSQLDump(dynamic_cast<TNvObject*>(const_cast<IDataContainer*>(sourceObject_)));
    });
    // The frame does not import by itself: this command and the one for the clipboard only raise
    // an event for the host.
    add("aImportData", tr("Import Data..."), [this] { Fire(OnImportData, *this); });
    add(
        "aPrintData", tr("Print Data..."), [this] { PrintData(); }, false, {}, tr("Print Data"));
    add(
        "aSetFilter", tr("Set Filter..."), [this] { grid_->ShowFilterDialog(); }, true, {}, tr("Set Filter"));
    add(
        "aUseAsFilter", tr("Use As Filter"), [this] { grid_->UseFocusedValueAsFilter(); }, false, {},
        tr("Use As Filter"));
    add("aCopyCurrentFilterAsSQL", tr("Copy current filter as SQL condition to clipboard"), [this] {
        QApplication::clipboard()->setText(GetFilterAsSQL());
        GetFormManager().ShowCopiedNotice();
    });
    add(
        "aSetToNull", tr("Set To NULL"), [this] { SetFocusedValue({}); }, true);
    // The time is taken when the command runs, not when the action is created.
    add("aSetToNow", tr("Set To Now"), [this] { SetFocusedValue(TTimestamp::FromQt(Now())); });
    add("aCloneCurrentRecord", tr("Clone current record"), [this] { grid_->CloneFocusedRecord(); });
    // The handler is empty because this action only marks the place and caption of a submenu;
    // AddActionButton builds the submenu, and its items do the work.
    add(
        "aEncryptBy", tr("Encrypt by algorithm"), [] {}, true);
    add(
        "aEditBlob", tr("&Edit BLOB..."),
        [this] {
            // OpenCellEditor would open text fields too, so the type is checked here to keep this
            // command to BLOBs.
            if (TField* field = FocusedField(); field && IsBlobField(field))
                OpenCellEditor(*field);
        },
        true);
    add("aExportBLOBsToFiles", tr("Export BLOBs to files..."), [this] { TransferBLOBs(true); });
    add("aImportBLOBsFromFiles", tr("Import BLOBs from files..."), [this] { TransferBLOBs(false); });
    add("aSetupBlobPresentation", tr("Enable inline images..."), [this] { SetupInlineImage(); });
    add(
        "aConfigure", tr("Configure Data Grid..."), [this] { Configure(); }, true, {}, tr("Configure Data Grid"));
    add(
        "aCopyToClipboard", tr("Copy record(s) to clipboard"), [this] { grid_->CopySelectedToClipboard(); }, true,
        QKeySequence::Copy);
    add(
        "aImportFromClipboard", tr("Import record(s) from clipboard"), [this] { Fire(OnImportFromClipboard, *this); },
        false, QKeySequence::Paste);
    // No shortcut is given here: the grid's enter and leave handlers in the constructor set and
    // clear it.
    add(
        "aCopyCellValue", tr("Copy cell value"), [this] { CopyFocusedCellValue(); }, true);
    add(
        "aSelectAll", tr("Select all"), [this] { grid_->SelectAll(); }, true, QKeySequence::SelectAll);
    add(
        "aSwitchToFullMode", tr("Switch to full mode"), [this] { SwitchToFullMode(); }, true);

    // The navigator's commands stay out of the context menu: they are the buttons of the bar.
    const auto step = [this](const QString& name, const QString& hint, const char* icon,
                             std::function<void(TDataSet&)> run) {
        // The dataset is looked up when the button is pressed, not when the action is made, so one
        // button serves the main grid and its detail levels. Without an active dataset the press
        // does nothing.
        TAction* action =
            FrameActions().Add({.Name = name,
                                .Caption = hint,
                                .OnExecute =
                                    [this, run] {
                                        if (TDataSet* data = grid_->GetFocusedDataSet(); data && data->Active())
                                            run(*data);
                                    },
                                .Icon = QIcon::fromTheme(icon),
                                .Hint = hint});
        SetActionFlags(action, {afNoMenu});
        navigator_->addAction(action);
    };
    step("aFirst", tr("First"), "go-first", [](TDataSet& data) { data.First(); });
    step("aPrior", tr("Prior"), "go-previous", [](TDataSet& data) { data.Prior(); });
    step("aNext", tr("Next"), "go-next", [](TDataSet& data) { data.Next(); });
    step("aLast", tr("Last"), "go-last", [](TDataSet& data) { data.Last(); });
    step("aInsert", tr("Insert"), "list-add", [](TDataSet& data) { data.Insert(); });
    // Deletion goes through the grid and not through the dataset passed in, and only after the
    // user has agreed.
    step("aDelete", tr("Delete"), "list-remove", [this](TDataSet&) {
        if (ConfirmYesNo(tr("Delete record?")))
            grid_->DeleteRecords();
    });
    step("aEdit", tr("Edit"), "document-edit", [](TDataSet& data) { data.Edit(); });
    // The grid ends its cell editing first, and the edit state is asked only after that, so Post
    // is called only on a dataset that is still being edited.
    step("aPost", tr("Post"), "dialog-ok-apply", [this](TDataSet& data) {
        grid_->EndEditing();
        if (data.IsEditing())
            data.Post();
    });
    step("aCancel", tr("Cancel"), "dialog-cancel", [](TDataSet& data) { data.Cancel(); });
    // Refreshes the main dataset even when the focus is in a detail level; the parameter is left
    // unused for that reason.
    step("aRefresh", tr("Refresh"), "view-refresh", [this](TDataSet&) {
        if (dataset_ && dataset_->IsActive())
            dataset_->DataSet().Refresh();
    });
    // One bookmark, of the dataset that it was taken in.
    step("aSaveBookmark", tr("Save bookmark"), "bookmark-new", [this](TDataSet& data) {
        // The dataset's address is kept beside the position and replaces any earlier bookmark.
        // SetDataSet clears the pair, so the address is not compared with a later main dataset.
        bookmark_ = {&data, data.Bookmark()};
    });
    step("aGotoBookmark", tr("Go to bookmark"), "bookmarks", [this](TDataSet& data) {
        // A bookmark has a meaning only in the dataset that gave it, so with another dataset
        // focused the command does nothing.
        if (bookmark_ && bookmark_->first == &data)
            data.GotoBookmark(bookmark_->second);
    });
}

// Computes the state of the actions anew from the focus and the data, keeping nothing between
// calls. A command whose conditions change needs its line here as well as its handler in
// CreateActions.
void TfrmData::DoUpdateActions() {
    TActionList& actions = FrameActions();
    // Hiding wins over enabling: a call with enabled true and visible false leaves the action both
    // hidden and disabled. A call without the third argument shows the action again, and a name
    // that is not found is passed over.
    const auto set = [&actions](const char* name, bool enabled, bool visible = true) {
        if (TAction* action = actions.Find(name)) {
            action->setEnabled(enabled && visible);
            action->setVisible(visible);
        }
    };
    TField* field = FocusedField();
    const bool main = FocusedInMain();
    const bool editable = !readOnly_;
    TDataSet* recordset = GetCurrentRecordset();
    // Looks at the recordset of the current tab, which is also the one that TransferBLOBs works
    // on.
    const bool hasBlobs = recordset && HasBlobField(*recordset);
    // Inline images can be set up for a binary BLOB column of the main level, and for a column
    // that already shows them, so that they can be switched off again.
    const TColumnInfo* column = grid_->GetFocusedColumnInfo();
    set("aExportData", main, exportAvailable_);
    set("aGetSQLDump", main, main);
    set("aImportData", main && editable, importAvailable_);
    set("aImportFromClipboard", main && editable, importAvailable_);
    set("aPrintData", main, main);
    set("aSetToNull", editable && field && !field->IsNull());
    set("aSetToNow", editable && field && IsMomentField(*field));
    set("aCopyCellValue", field != nullptr);
    set("aEditBlob", field && IsBlobField(field));
    set("aUseAsFilter", !IsSimpleMode() && field && !field->IsBlob());
    set("aCloneCurrentRecord", editable);
    set("aSetFilter", !IsSimpleMode());
    set("aSwitchToFullMode", IsSimpleMode(), IsSimpleMode());
    set("aCopyCurrentFilterAsSQL", grid_->HasFilter() && !IsSimpleMode());
    // Where the form manager cannot transfer BLOBs, both commands are hidden and not just greyed.
    const bool blobsTransfer = GetDBAFormManager().CanTransferBLOBs();
    set("aExportBLOBsToFiles", hasBlobs && blobsTransfer, blobsTransfer);
    set("aImportBLOBsFromFiles", hasBlobs && editable && blobsTransfer, blobsTransfer);
    set("aSetupBlobPresentation", column && ((dataset_ && main && column->EditorKind == TEditorKind::Blob &&
                                              column->BlobEditKind == TBlobEditKind::Binary) ||
                                             column->EditorKind == TEditorKind::InlineImage));
    for (const char* always : {"aDataInput", "aConfigure", "aCopyToClipboard", "aSelectAll", "aEncryptBy"})
        set(always, true);
    const bool active = recordset && recordset->Active();
    // Moving, refreshing and bookmarking need only an active recordset, so they stay available in
    // a read-only frame.
    for (const char* name : {"aFirst", "aPrior", "aNext", "aLast", "aRefresh", "aSaveBookmark"})
        set(name, active);
    set("aGotoBookmark", active && bookmark_ && bookmark_->first == grid_->GetFocusedDataSet());
    // Insert and Edit are offered outside an edit, Post and Cancel only during one. In a read-only
    // frame all the editing buttons are hidden, as SetReadOnly does too.
    const bool editing = active && recordset->IsEditing();
    set("aInsert", active && editable && !editing, editable);
    set("aDelete", active && editable && grid_->HasRecords(), editable);
    set("aEdit", active && editable && !editing, editable);
    set("aPost", editing && editable, editable);
    set("aCancel", editing && editable, editable);
}

// Replaces the single digest entry by a submenu with the algorithms in groups; other actions are
// added by the base class.
void TfrmData::AddActionButton(TAction* action, QMenu* menu) {
    if (action->objectName() != "aEncryptBy")
        return TfrmBase::AddActionButton(action, menu);
    menu->addSeparator();
    QMenu* sub = menu->addMenu(action->text());
    // When the focused value cannot take a digest, the entry is still shown, but disabled and left
    // without items.
    sub->setEnabled(CanEncryptFocusedValue());
    if (!sub->isEnabled())
        return;
    // Names are added to the group opened last. Index 0 opens the first group, 1 and 2 join it,
    // index 3 opens the second, which then takes 3 to 6, and so on. The group table therefore
    // depends on the order of DigestNames: a name inserted in the middle moves the later starts.
    QMenu* group = sub;
    const QStringList names = DigestNames();
    for (int index = 0; index < names.size(); ++index) {
        for (const auto& [first, caption] : kDigestGroups)
            if (first == index)
                group = sub->addMenu(tr(caption));
        QAction* digest = group->addAction(names[index]);
        digest->setData(index);
        // The position in DigestNames is passed on to HashText as the algorithm's number, so both
        // must count the algorithms alike.
        Connect(digest, &QAction::triggered, this, [this, index] { EncryptFocusedValue(index); });
    }
}

bool TfrmData::Configure() {
    return GetFormManager().ShowOptionsPage(kDataGridsPageId);
}

// Asked when the menu is built and again when an item is chosen, because the focus or the value
// may have changed in between. NULL has no text to hash.
bool TfrmData::CanEncryptFocusedValue() const {
    const TField* field = FocusedField();
    return !readOnly_ && field && IsStringField(field) && !field->IsNull();
}

// The digest takes the place of the field's text, and the text cannot be computed back from it.
void TfrmData::EncryptFocusedValue(int algorithm) {
    if (!CanEncryptFocusedValue())
        return;
    SetFocusedValue(HashText(FocusedField()->AsString(), algorithm));
}

// The common way for Set To NULL, Set To Now and the digests to write a cell; with no recordset
// bound it does nothing.
void TfrmData::SetFocusedValue(const TValue& value) {
    if (GetCurrentRecordset())
        grid_->SetFocusedValue(value, true);
}

// Turns the grid's filter into a WHERE clause, writing each literal through StatementLiteral.
// Without a filter the result is an empty string, not a bare WHERE.
QString TfrmData::GetFilterAsSQL() const {
    // The text goes to a server, which reads escapes in a literal that the grid's own text does not mean.
    const QString condition = NormalizeFilterText(
        grid_->HasFilter() ? FilterGroupText(grid_->Model().Filter().Root(), {},
                                             [this](const TValue& value) { return StatementLiteral(value); })
                           : QString());
    return condition.isEmpty() ? QString() : "WHERE\r\n" + condition;
}

// Sets a column's flags and editor. The grid calls it through OnColumnInfo, and ShowDataInputForm
// calls it for the columns of its form. The tests run from the most specific to the most general
// and the first match wins, so their order matters: an XML field, for instance, must be caught
// before the general string and BLOB cases.
void TfrmData::ClassifyColumn(TField& field, TColumnInfo& column) {
    column.ReadOnly = false;
    // Band 1 is the scrolling "default" band and band 0 the "fixed" one, by the order in which the
    // constructor adds them.
    column.BandIndex = 1;
    // The field must belong to a dataset known to this frame: the main one, a further recordset, a
    // detail or a lookup.
    MORVANE_ASSERT(FindEngDataset(field.DataSet()) != nullptr);
    column.PrimaryKey = metadata_->IsInPrimaryKey(field);
    column.ForeignKey = metadata_->IsForeignKeyColumn(field);
    column.Computed = metadata_->IsComputed(field);
    column.NotNull = metadata_->IsNotNull(field);
    // A boolean keeps the editor that the column came with; the key and null flags are set by now.
    if (field.DataType() == ftBoolean)
        return;
    if (metadata_->HasValueList(field)) {
        // One value from a closed list, whereas the value set below allows several, joined by
        // commas.
        column.EditorKind = TEditorKind::ComboBox;
        column.FixedList = true;
        column.ValueList = metadata_->GetValueList(field);
    } else if (metadata_->HasValueSet(field)) {
        column.EditorKind = TEditorKind::CheckComboBox;
        column.ValueDelimiter = ",";
        column.ValueList = metadata_->GetValueList(field);
    } else if (metadata_->IsXMLField(field)) {
        column.EditorKind = TEditorKind::Blob;
        column.BlobPaintStyle = TBlobPaintStyle::Icon;
        column.BlobEditKind = TBlobEditKind::Binary;
        column.HasButton = true;
    } else if (!IsStringField(&field) && FindOrCreateLookup(field)) {
        column.EditorKind = TEditorKind::Popup;
        // The popup is not built here but on request, for the field that the grid passes in at
        // that time.
        column.PopupProvider = [this](TField& each) { return GetLookupPopup(each); };
    } else if (metadata_->IsCurrencyField(field)) {
        column.EditorKind = TEditorKind::CurrencyCalculator;
    } else if (IsStringField(&field)) {
        // Text columns classified before the first ApplySettings get no button, since the flag is
        // set at the end of that call.
        column.HasButton = settingsApplied_;
    } else if (column.EditorKind == TEditorKind::Blob) {
        column.HasButton = true;
        // The kind has a later effect: DoUpdateActions offers inline images only for the binary
        // one.
        column.BlobEditKind = IsMemoType(field.DataType()) ? TBlobEditKind::Memo : TBlobEditKind::Binary;
    }
    // Covers what the column itself forbids. The read-only state of the whole frame is given to
    // the grid by SetReadOnly.
    if (column.ReadOnly || field.Def().ReadOnly || metadata_->IsComputed(field))
        column.ReadOnly = true;
}

// Opens the dialog that fits the field; it is reached by double click, Enter, the cell's button
// and the BLOB command. XML is tested first because such a field may also count as a BLOB or a
// string. A field of another type opens nothing.
void TfrmData::OpenCellEditor(TField& field) {
    MORVANE_ASSERT(FindEngDataset(field.DataSet()) != nullptr);
    TDataSet& data = field.DataSet();
    if (metadata_->IsXMLField(field)) {
        QString text = field.AsString();
        // In a read-only frame the dialog still opens for viewing, but its text is not written
        // back. The dataset must be in edit mode before a field is set.
        if (GetFormManager().EditXMLText(text, false, {}, readOnly_) && !readOnly_) {
            EnsureEditMode(data);
            field.SetValue(text);
        }
    } else if (IsBlobField(&field)) {
        // The BLOB editor is given the dataset and the field name and works on them directly, so
        // there is no value to write back here.
        if (GetDBAFormManager().CanEditBlob())
            GetDBAFormManager().EditBlob(data, {window(), -1, true, readOnly_, field.FieldName()});
    } else if (IsStringField(&field)) {
        QString text = field.AsString();
        // Accepting an unchanged text does not put the record into edit mode.
        if (GetFormManager().EditText(text, readOnly_) && !readOnly_ && text != field.AsString()) {
            EnsureEditMode(data);
            field.SetValue(text);
        }
    }
}

// Must run before anything that fetches the rows anew, as sorting, filtering, grouping and page
// steps do. An error from Post goes to the caller, so the fetch after it is not reached and the
// edit is not lost.
void TfrmData::PostPending() {
    grid_->EndEditing();
    if (dataset_ && dataset_->DataSet().IsEditing())
        dataset_->DataSet().Post();
}

void TfrmData::ShowDataInputForm() {
    TDataSet* data = grid_->GetFocusedDataSet();
    if (!data)
        return;
    // The form gets columns of its own, because the focused dataset may be a detail. The list is
    // local and is passed by pointer, which suffices while the form runs modally within the call.
    TColumnInfoList columns;
    for (int index = 0; index < data->FieldCount(); ++index) {
        TField& field = data->Field(index);
        TColumnInfo& column = columns.MakeColumnInfo(field, true);
        // Set before ClassifyColumn, so that a value list or a lookup can still replace the plain
        // text editor.
        if (field.DataType() == ftAutoInc || field.DataType() == ftLargeint)
            column.EditorKind = TEditorKind::Text;
        ClassifyColumn(field, column);
    }
    GetDBAFormManager().ShowDataInputForm(window(), *data, &columns, readOnly_);
}

// The member pointer selects the folder, for example the export or the import one. A database
// without profile folders gives an empty string.
QString TfrmData::ProfileFolder(QString TDBAProfileDirs::*folder) const {
    const TDBAProfileDirs* dirs = GetDBAFormManager().GetProfileDirs(database_);
    return dirs ? dirs->*folder : QString();
}

void TfrmData::TransferBLOBs(bool toFiles) {
    TDataSet* recordset = GetCurrentRecordset();
    if (!recordset)
        return;
    // The focused column when it holds BLOBs, else the first BLOB column of the result.
    TField* field = FocusedField();
    // The last test matters with a detail level focused: its BLOB field belongs to another dataset
    // than the recordset being transferred.
    if (!field || !IsBlobField(field) || &field->DataSet() != recordset)
        field = FindFirstBlobField(*recordset);
    if (!field)
        return;
    if (toFiles)
        GetDBAFormManager().ExportBLOBsToFiles(
            *recordset, {window(), field->FieldName(), ProfileFolder(&TDBAProfileDirs::ExportDir)});
    else
        GetDBAFormManager().ImportBLOBsFromFiles(
            *recordset, {window(), field->FieldName(), ProfileFolder(&TDBAProfileDirs::ImportDir)});
}

// Asks how the focused column shall show its images and hands the answer to SetInlineImage, which
// also covers switching them off.
void TfrmData::SetupInlineImage() {
    const TColumnInfo* column = grid_->GetFocusedColumnInfo();
    if (!column)
        return;
    const QString name = column->FieldName;
    TfrmSetupBlobPresentation setup(name);
    const bool on = column->EditorKind == TEditorKind::InlineImage;
    setup.SetShowInlineImage(on);
    // Only a column that shows images already has a fit mode and a row height to start from;
    // otherwise the dialog keeps its own defaults.
    if (on) {
        setup.SetFitMode(column->FitMode);
        setup.SetRowHeight(grid_->GetDataRowHeight());
    }
    // Cancelling leaves the column and the list of inline images as they were.
    if (!ExecuteFrameDialog(window(), tr("Enable inline images"), setup))
        return;
    SetInlineImage(name, setup.GetShowInlineImage(), setup.GetFitMode(), setup.GetRowHeight());
}

} // namespace morvane
