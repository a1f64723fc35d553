/*
 * Shows a BLOB field of the current row of a table, view or saved query, above a grid of the other
 * columns. One dataset feeds both the BLOB frame and the grid, so a navigator step moves the two
 * together. ObjectChanged drives the data: it closes the dataset, lets FillFields list the BLOB
 * columns in the combo box, lets OpenData run the full select, and then settles the overlay. An
 * empty combo box is the shared sign that there is nothing to show: OpenData returns at once and
 * the overlay covers the panes. Editing and export are handed to the form manager.
 */
#include "tools/blob/blob_viewer.h"

#include "core/data/dataset_routines.h"
#include "core/localization/localizer.h"
#include "core/settings/form_storer.h"
#include "editor/frames/memo.h"
#include "gui/common/images.h"
#include "gui/frames/message_frames.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/database/database.h"
#include "metadata/database/saved_query.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/objects/interfaces.h"
#include "metadata/profiles/profile_options.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/data/data_source.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "tools/blob/blob_frame.h"
#include "tools/data/grid_settings.h"
#include "widgets/guard.h"
#include "widgets/icons.h"

#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace morvane {

namespace {

/// What the viewer shows, in the order in which it looks for a first object.
std::array<TNvClassRef, 3> kViewedKinds() {
    // The selector's classes and the search for a first object both come from this array, so a
    // kind added here reaches both. It is built at each call, so no StaticClass() runs during
    // static initialisation.
    return {TMetaTable::StaticClass(), TMetaView::StaticClass(), TMetaQuery::StaticClass()};
}

} // namespace

// The dataset starts without a connection; OpenData gives it the one of the current object's
// database. Until then the commands and the navigator find it inactive and do nothing.
TfmBlobViewer::TfmBlobViewer()
    : TfmDBObject(GetDBACoreClassManager()), dataset_(std::make_unique<TEngDataset>(nullptr)), fields_(new QComboBox),
      frame_(new TfrmBlob), gridPanel_(new QWidget), empty_(new QLabel(tr("There are no BLOBs in selected data set"))),
      grid_(new TfrmcxGrid) {
    setObjectName("fmBlobViewer");
    ObjectSelector().ClearObjectClasses();
    for (const TNvClassRef kind : kViewedKinds())
        ObjectSelector().AddObjectClass(kind);
    ObjectSelector().SetEmptyText(LookupLangString("langNoTableSelected", "(No table selected)"));
    fields_->setAccessibleName(tr("BLOB field"));
    fields_->setPlaceholderText(tr("(BLOBs are not available)"));
    DatabaseGroup()->AddControl(fields_);
    // Only the frame changes its field here. The dataset stays open on its row, so the user can
    // compare two BLOB columns of one record.
    Connect(fields_, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { frame_->SetFieldName(fields_->currentText()); }); });

    editBlob_ = ObjectActions().Add({.Name = "aEditBlob",
                                     .Caption = tr("Edit current BLOB"),
                                     .OnExecute = [this] { EditCurrentBlob(); },
                                     .Icon = ThemeIcon("document-edit"),
                                     .Hint = tr("Edit Current BLOB")});
    // Triggers the frame's own save action, so this button and the frame run the same code.
    saveToFile_ = ObjectActions().Add({.Name = "aSaveToFile",
                                       .Caption = tr("Save to file"),
                                       .OnExecute = [this] { frame_->FrameActions().Find("aSave")->trigger(); },
                                       .Icon = ThemeIcon("document-save"),
                                       .Hint = tr("Save To File")});
    exportToFiles_ = ObjectActions().Add({.Name = "aExportToFiles",
                                          .Caption = tr("Save to files"),
                                          .OnExecute = [this] { ExportToFiles(); },
                                          .Icon = ThemeIcon("document-save-all")});
    // The order of this list is the order of the buttons. The two actions looked up by name may be
    // absent, hence the null test before each is added.
    for (TAction* action : {editBlob_, saveToFile_, ObjectActions().Find("aNewInstance"),
                            ObjectActions().Find("aRestorePosition"), exportToFiles_})
        if (action)
            GeneralGroup()->AddAction(action);

    auto* navigator = new QToolBar;
    // QT_TR_NOOP only marks the captions for translation; the tr() call in the loop translates
    // them. The member pointers let one handler serve all four steps.
    const std::tuple<const char*, const char*, void (TDataSet::*)()> steps[] = {
        {"go-first", QT_TR_NOOP("First"), &TDataSet::First},
        {"go-previous", QT_TR_NOOP("Prior"), &TDataSet::Prior},
        {"go-next", QT_TR_NOOP("Next"), &TDataSet::Next},
        {"go-last", QT_TR_NOOP("Last"), &TDataSet::Last}};
    for (const auto& [icon, caption, step] : steps)
        Connect(navigator->addAction(QIcon::fromTheme(icon), tr(caption)), &QAction::triggered, this, [this, step] {
            if (dataset_->IsActive())
                (dataset_->DataSet().*step)();
        });
    Connect(navigator->addAction(QIcon::fromTheme("view-refresh"), tr("Refresh")), &QAction::triggered, this, [this] {
        if (dataset_->IsActive())
            dataset_->DataSet().Refresh();
    });
    Connect(navigator->addAction(QIcon::fromTheme("bookmark-new"), tr("Save bookmark")), &QAction::triggered, this,
            [this] {
                // Without an open dataset the bookmark saved earlier is kept as it is.
                if (dataset_->IsActive())
                    bookmark_ = dataset_->DataSet().Bookmark();
            });
    Connect(navigator->addAction(QIcon::fromTheme("bookmarks"), tr("Go to bookmark")), &QAction::triggered, this,
            [this] {
                if (dataset_->IsActive() && bookmark_)
                    dataset_->DataSet().GotoBookmark(*bookmark_);
            });

    frame_->SetReadOnly(true);
    frame_->SetStatusBarsVisible(false);
    frame_->SetDataSet(&dataset_->DataSet());
    // An InitTab of 5 or more, beyond the five pages, falls back to page 0, the hexadecimal one.
    const int initial = GetDBAProperties().Tools()->BlobViewer()->InitTab;
    frame_->SetActivePage(initial < frame_->PageCount() ? initial : 0);
    // Four contexts for five pages: they go to Hexadecimal, Text, Image and HTML in that order,
    // and the PDF page has none.
    frame_->SetPageHelpContexts({50042, 50043, 50044, 50045});

    auto* gridLayout = new QVBoxLayout(gridPanel_);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(tr("Non-BLOB data"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    empty_->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(title);
    // The label and the grid share the space below the title with equal stretch. ObjectChanged and
    // OpenData show one and hide the other, so the shown one fills the panel.
    gridLayout->addWidget(empty_, 1);
    gridLayout->addWidget(grid_, 1);
    grid_->SetReadOnly(true);
    grid_->SetRowSelect(true);
    grid_->SetDataSet(&dataset_->DataSet());
    ApplyGridSettings(*grid_);
    grid_->hide();

    auto* split = split_ = new QSplitter(Qt::Vertical);
    split->setObjectName("spData");
    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(navigator);
    topLayout->addWidget(frame_, 1);
    split->addWidget(top);
    split->addWidget(gridPanel_);
    // The BLOB pane cannot be dragged shut, while the grid pane can; a grid dragged to nothing is
    // what IsGridClosed detects.
    split->setCollapsible(0, false);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    Client()->addWidget(split);
    overlay_ = new TfrmOverlay(split);
    // The selector is reloaded first, so that objects created since the last refresh can be found.
    // An object that is current after the reload is kept.
    overlay_->OnLinkClick = [this](int, const QString&) {
        ObjectSelector().Reload();
        if (!GetCurrentObject())
            if (TMetaObject* first = FirstApplicableObject())
                SetCurrentObject(first);
    };
    UpdateOverlay();
}

// The frame and the grid are child widgets, which the base class deletes after the members are
// gone. The dataset is a member, so both must let go of it here or they would hold a dead pointer.
TfmBlobViewer::~TfmBlobViewer() {
    frame_->SetDataSet(nullptr);
    grid_->SetDataSet(nullptr);
}

namespace {

constexpr char kGridHeightValue[] = "paGrid.Height";
constexpr char kGridClosedValue[] = "GridClosed";
constexpr int kGridHeight = 253;
/// The height that a grid closed when the state was stored opens with.
constexpr int kClosedGridHeight = 144;

} // namespace

// The splitter's sizes are the only record of this state; no flag has to be kept in step when the
// user drags the handle.
bool TfmBlobViewer::IsGridClosed() const {
    return split_->sizes().value(1) == 0;
}

void TfmBlobViewer::SetGridClosed(bool closed) {
    // A splitter that is not laid out yet can be very low, so the total is at least 506. With a
    // height of 600 and a panel of 100, opening gives {456, 144} and closing gives {600, 0}.
    const int total = std::max(split_->height(), kGridHeight * 2);
    const int grid = closed ? 0 : std::max(gridPanel_->height(), kClosedGridHeight);
    split_->setSizes({total - grid, grid});
}

// RestoreState reads and SaveState writes these same two names, so the three methods have to
// change together.
void TfmBlobViewer::RegisterStoredValues(TFormStorer& storer) {
    TfmDBObject::RegisterStoredValues(storer);
    storer.AddStoredValue(kGridHeightValue, kGridHeight);
    storer.AddStoredValue(kGridClosedValue, false);
}

void TfmBlobViewer::RestoreState() {
    TfmDBObject::RestoreState();
    const TFormStorer& storer = GetFormStorer();
    // A negative stored height becomes 0, which opens the window with the grid folded away.
    const int height = std::max(storer.ReadInteger(kGridHeightValue, kGridHeight), 0);
    const bool closed = storer.ReadBool(kGridClosedValue);
    const int total = std::max(split_->height(), kGridHeight * 2);
    split_->setSizes({total - (closed ? 0 : height), closed ? 0 : height});
    // Opened again, a grid that was closed comes back at a modest height.
    if (closed)
        gridPanel_->resize(gridPanel_->width(), kClosedGridHeight);
}

void TfmBlobViewer::SaveState() {
    TFormStorer& storer = GetFormStorer();
    storer.WriteBool(kGridClosedValue, IsGridClosed());
    // A closed grid has height 0. Writing that would lose the last open height, so the stored one
    // stays.
    if (!IsGridClosed())
        storer.WriteInteger(kGridHeightValue, split_->sizes().value(1));
    TfmDBObject::SaveState();
}

TMetaObject* TfmBlobViewer::FirstApplicableObject() const {
    TMetaDatabase* database = GetDatabase();
    if (!database)
        return nullptr;
    // Any table wins over a view, and any view over a saved query, because the kinds are tried one
    // after the other.
    for (const TNvClassRef kind : kViewedKinds())
        if (auto* object = dynamic_cast<TMetaObject*>(database->FindFirstChildItem(kind, true, true)))
            return object;
    return nullptr;
}

// The node is allowed even when the database has no object to show; the overlay then offers the
// refresh link.
void TfmBlobViewer::NoObjectsInNode(bool& allow) {
    if (TMetaObject* first = FirstApplicableObject())
        SetCurrentObject(first);
    allow = true;
}

// This and the next five methods go straight to the Text page's memo without asking which page is
// active.
bool TfmBlobViewer::CanFind() const {
    return frame_->TextPage().Memo().CanFind();
}

bool TfmBlobViewer::CanReplace() const {
    return frame_->TextPage().Memo().CanReplace();
}

bool TfmBlobViewer::CanFindNext() const {
    return frame_->TextPage().Memo().CanFindNext();
}

void TfmBlobViewer::Find() {
    frame_->TextPage().Memo().Find();
}

void TfmBlobViewer::Replace() {
    frame_->TextPage().Memo().Replace();
}

void TfmBlobViewer::FindNext() {
    frame_->TextPage().Memo().FindNext();
}

QIcon TfmBlobViewer::GetImage() const {
    return ObjectImage(kBlobViewerImage);
}

// Null both when no object is current and when the current one holds no data, since the cast fails
// in either case.
IDataContainer* TfmBlobViewer::GetCurrentDataContainer() const {
    return dynamic_cast<IDataContainer*>(GetCurrentObject());
}

bool TfmBlobViewer::IsGridShown() const {
    // isHidden() tells whether the grid itself was hidden. isVisible() would also be false while
    // the window is not shown.
    return !grid_->isHidden();
}

// The label replaces the grid before anything is read, so an early return or an exception on the
// way leaves the label in place. The bookmark goes too, since it marks a row of the previous
// object's data.
void TfmBlobViewer::ObjectChanged() {
    TfmDBObject::ObjectChanged();
    dataset_->Close();
    bookmark_.reset();
    empty_->show();
    grid_->hide();
    grid_->ClearColumns();
    // An exception in FillFields skips the two steps after it. UpdateOverlay comes after the block
    // because it reads the list that FillFields has rebuilt.
    RunGuarded([this] {
        FillFields();
        frame_->SetFieldName(fields_->currentText());
        OpenData();
    });
    UpdateOverlay();
}

void TfmBlobViewer::FillFields() {
    // Clearing and filling would otherwise send index changes to the frame; ObjectChanged passes
    // the final field name on once.
    const QSignalBlocker blocker(fields_);
    fields_->clear();
    const auto* container = dynamic_cast<const IDataContainer*>(GetCurrentObject());
    if (!container || !container->HasData() || !GetDatabase())
        return;
    // The columns alone tell which are BLOBs; no row is read for it.
    TEngDataset columns(&GetDatabase()->GetConnection());
    // A container without an empty select falls back to its full statement. Of either result only
    // the column descriptions are used.
    const QString empty = container->GetEmptySelectStatement();
    columns.SetSQL(empty.isEmpty() ? container->GetSelectAllStatement() : empty);
    columns.Open();
    columns.RaiseError();
    for (int index = 0; index < columns.GetFieldCount(); ++index)
        if (IsBlobField(&columns.GetField(index)))
            fields_->addItem(QIcon::fromTheme("application-octet-stream"), columns.GetField(index).DisplayLabel(),
                             index);
    // Index -1 makes the combo box show its placeholder text and disables the export command.
    fields_->setCurrentIndex(fields_->count() > 0 ? 0 : -1);
}

void TfmBlobViewer::OpenData() {
    const auto* container = dynamic_cast<const IDataContainer*>(GetCurrentObject());
    // A filled list also means that FillFields found a database, so GetDatabase() is not tested
    // again below.
    if (fields_->count() == 0 || !container || !container->HasData())
        return;
    dataset_->SetConnection(&GetDatabase()->GetConnection());
    dataset_->SetSQL(container->GetSelectAllStatement());
    dataset_->Open();
    dataset_->RaiseError();
    // The columns exist only once the dataset is open, so BLOB ones are hidden here. A column that
    // was hidden already stays hidden, and ReapplyColumnInfos brings the changes to the grid.
    for (TColumnInfo* column : [this] {
             std::vector<TColumnInfo*> all;
             for (int index = 0; index < grid_->Columns().GetCount(); ++index)
                 all.push_back(&grid_->Columns().GetItem(index));
             return all;
         }())
        column->Visible = column->Visible && !IsBlobType(column->DataType);
    grid_->ReapplyColumnInfos();
    grid_->ApplyBestFit();
    // ObjectChanged gave the frame this same name while the dataset was still closed. Passing
    // through an empty name makes the second call a real change.
    frame_->SetFieldName({});
    frame_->SetFieldName(fields_->currentText());
    empty_->hide();
    grid_->show();
}

// Text is set only for the two cases in which the overlay shows; otherwise it is hidden and its
// old text does not matter.
void TfmBlobViewer::UpdateOverlay() {
    if (!GetCurrentObject())
        overlay_->SetText(
            tr("There are no applicable objects.\r\nClick <link>here</link> to refresh database objects."));
    else if (fields_->count() == 0)
        overlay_->SetText(tr("Select a table, view, or query that contains BLOB columns."));
    overlay_->setVisible(!GetCurrentObject() || fields_->count() == 0);
}

void TfmBlobViewer::EditCurrentBlob() {
    if (!dataset_->IsActive())
        return;
    GetDBAFormManager().EditBlob(
        dataset_->DataSet(), {this, frame_->ActivePage(), false, !CanEditDataset(*dataset_), fields_->currentText()});
    // The value may have been changed in the editor, so the frame reads the record again.
    frame_->Reload();
}

void TfmBlobViewer::ExportToFiles() {
    if (!dataset_->IsActive() || fields_->currentIndex() < 0)
        return;
    const TDBAProfileDirs* dirs = GetDBAFormManager().GetProfileDirs(GetDatabase());
    // Without profile directories the export starts with an empty folder name.
    GetDBAFormManager().ExportBLOBsToFiles(dataset_->DataSet(),
                                           {this, fields_->currentText(), dirs ? dirs->ExportDir : QString()});
}

void TfmBlobViewer::UpdateObjectActions() {
    TfmDBObject::UpdateObjectActions();
    // Each command shows exactly while it can run. The state is worked out first: a hidden action reads as
    // disabled, and would stay hidden.
    const bool active = dataset_->IsActive();
    // Saving follows the frame's active page and not the dataset, so it can be hidden while the
    // other two show. The export condition matches the test at the top of ExportToFiles.
    const std::pair<TAction*, bool> states[] = {
        {editBlob_, active && CanEditDataset(*dataset_) && GetDBAFormManager().CanEditBlob()},
        {saveToFile_, !frame_->IsEmpty()},
        {exportToFiles_, active && fields_->currentIndex() >= 0 && GetDBAFormManager().CanTransferBLOBs()}};
    for (const auto& [action, enabled] : states) {
        action->setVisible(enabled);
        action->setEnabled(enabled);
    }
}

// The factory makes a new window at each call.
void RegisterBlobViewer(TFormFactories& factories) {
    factories.DatabaseWindows[kBlobViewerKind] = [] { return new TfmBlobViewer; };
}

} // namespace morvane
