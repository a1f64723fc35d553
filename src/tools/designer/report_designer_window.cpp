/*
 * Joins a designer page, a preview page and a list of tables and views into one window. The shared
 * state is sources_: after a source is added, removed, refreshed or loaded, LinkForeignKeys
 * describes the whole list anew, with its master links, and hands it to the designer. A
 * description carries no rows, only a callback that opens them when the report is prepared.
 * Preview and print therefore free the datasets first, sync the designer next and prepare last. On
 * removal the designer gives up a source before the object behind it is destroyed.
 */
#include "tools/designer/report_designer_window.h"

#include "widgets/guard.h"
#include "widgets/icons.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/frames/message_frames.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/object_menus.h"
#include "gui/options/tools_options.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/tables/field.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/errors.h"
#include "platform/files/file.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/gui_settings.h"
#include "tools/designer/designer_frame.h"
#include "widgets/dialogs.h"
#include "widgets/property_grid.h"

#include <QBuffer>
#include <QDropEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

// Appended to the translated description, hence the leading space. The part before the bar is what
// the user reads, the part after it the pattern.
const char* const kFilter = " (*.nvr)|*.nvr";
constexpr int kMissingSourceImage = 317;

} // namespace

// The designer is made first, since the preview, both navigation groups and the overlay take hold
// of it here. UpdateOverlay comes last and shows the overlay, as sources_ is still empty.
TfmDBAReportDesigner::TfmDBAReportDesigner() : TfmDBNavChild(GetDBACoreClassManager()) {
    pages_ = new QTabWidget(this);
    designer_ = new TfrmReportDesigner(pages_);
    preview_ = new TfrmReportPreview(pages_);
    preview_->SetReport(designer_);
    preview_->OnPrint = [this] { PrintReport(); };
    // Kept in a public member, so that a caller can put another way of choosing in place of the
    // dialog.
    ChoosePrinter = [this](QPrinter& printer) { return QPrintDialog(&printer, this).exec() == QDialog::Accepted; };
    pages_->addTab(designer_, ThemeIcon("document-edit"), Lang("langDesign", "Design"));
    pages_->addTab(preview_, ThemeIcon("document-preview"), Lang("langPreview", "Preview"));
    Client()->addWidget(pages_);
    // Index 1 is the preview by the order of the two addTab calls. RestoreInitialPosition likewise
    // counts on 0 for the design page, so a new tab in front would change both numbers.
    Connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            ShowPreview();
    });

    // The data tree and the inspector are groups of the navigation bar, which leaves the page the whole client.
    auto* sources = new QWidget;
    sources->setObjectName("nbgReportDatasourcesControl");
    // Fourteen lines of the window's font, so the height grows with the font.
    sources->setMinimumHeight(fontMetrics().height() * 14);
    designer_->PlaceDataTree(sources);
    sourcesGroup_ = AddNavGroup("nbgReportDatasources", Lang("langDatasources", "Datasources"));
    sourcesGroup_->AddControl(sources);
    auto* inspector = new QWidget;
    inspector->setObjectName("pnlReportInspector");
    designer_->Inspector().SetCompact(true);
    designer_->PlaceInspector(inspector);
    inspectorGroup_ = AddNavGroup("nbgReportInspector", Lang("langInspector", "Inspector"));
    inspectorGroup_->AddControl(inspector);
    // While the overlay covers the empty tree, drags reach its own callbacks; once it is hidden
    // they reach the event filter. Both ways end in CanDropObjects and DropObjects and so follow
    // the same rules.
    overlay_ = new TfrmOverlay(&designer_->DataTree());
    overlay_->SetText(
        Lang("langDragTableOrViewToAddDatasource",
             "Drag table or view from\r\nthe explorer tree or\r\nclick <link>here</link> to add datasources."));
    overlay_->OnLinkClick = [this](int, const QString&) { AddDataSources(); };
    overlay_->OnDragEnter = [this](QDragEnterEvent& event) { return CanDropObjects(event.mimeData()); };
    overlay_->OnDrop = [this](QDropEvent& event) { DropObjects(event.mimeData()); };
    designer_->DataTree().setAcceptDrops(true);
    // An item view gets its drag and drop events on the viewport, so a filter on the tree itself
    // would not see them.
    designer_->DataTree().viewport()->installEventFilter(this);

    BuildCommands(*sources);
    // Whether "Remove" is enabled depends on the current node, so the actions are updated when
    // that changes.
    Connect(&designer_->DataTree(), &QTreeWidget::currentItemChanged, this, [this] { BaseActions().Update(); });
    ApplyOptions();
    UpdateOverlay();
}

void TfmDBAReportDesigner::BuildCommands(QWidget& sourcesControl) {
    const QString sources = "2_DataSources";
    const auto add = [this](const TActionInfo& info) { return BaseActions().Add(info); };
    TAction* print = add({.Name = "aPrintReport",
                          .Caption = Lang("langPrintReport", "Print report"),
                          .OnExecute = [this] { PrintReport(); },
                          .Icon = MenuImage(35)});
    TAction* addSources = add({.Name = "aAddDataSource",
                               .Caption = Lang("langAddDatasources", "Add datasource(s)"),
                               .OnExecute = [this] { AddDataSources(); },
                               .Icon = MenuImage(13),
                               .Category = sources});
    TAction* save = add({.Name = "aSaveReport",
                         .Caption = Lang("langSaveReport", "Save report"),
                         .OnExecute = [this] { AskAndSave(); },
                         .Icon = MenuImage(57)});
    TAction* load = add({.Name = "aLoadReport",
                         .Caption = Lang("langLoadReport", "Load report"),
                         .OnExecute = [this] { AskAndLoad(); },
                         .Icon = MenuImage(25)});
    TAction* configure = add({.Name = "aConfigureReportDesigner",
                              .Caption = Lang("langConfigure", "Configure"),
                              .OnExecute =
                                  [this] {
                                      // Brings changed grid and ruler settings into the open
                                      // window at once.
                                      if (GetDBAFormManager().ShowOptionsPage(kReportDesignerPageId))
                                          ApplyOptions();
                                  },
                              .Icon = MenuImage(59)});
    // The restore action comes from the inherited object actions, the others were made above; the
    // order here is the order in the group.
    for (TAction* action : {print, ObjectActions().Find("aRestorePosition"), addSources, save, load, configure})
        GeneralGroup()->AddAction(action);

    // The data tree's menu: add, remove the selected source, remove them all.
    TAction* addMenu = add({.Name = "aAddDatasourcesMenu",
                            .Caption = Lang("langAdd", "Add..."),
                            .OnExecute = [this] { AddDataSources(); },
                            .Icon = MenuImage(13),
                            .Category = sources});
    TAction* remove = add({.Name = "aRemoveDatasource",
                           .Caption = Lang("langRemove", "Remove"),
                           .OnExecute =
                               [this] {
                                   // The selection is read again when the command runs, so nothing
                                   // is removed if it has moved to a field or gone.
                                   if (const QString name = SelectedSourceNode(); !name.isEmpty())
                                       RemoveDataSource(name);
                               },
                           .Enabled = [this] { return !SelectedSourceNode().isEmpty(); },
                           .Category = sources});
    TAction* removeAll = add({.Name = "aRemoveAllDataSources",
                              .Caption = Lang("langRemoveAll", "Remove all"),
                              .OnExecute = [this] { AskAndRemoveAll(); },
                              .Enabled = [this] { return !sources_.empty(); },
                              .Category = sources});
    // On the tree's place rather than the tree, so that the overlay which covers an empty tree offers it too.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    // With this policy Qt builds the context menu from the widget's own actions, in the order in
    // which they are added below.
    sourcesControl.setContextMenuPolicy(Qt::ActionsContextMenu);
    sourcesControl.addActions({addMenu, remove, separator, removeAll});
}

void TfmDBAReportDesigner::AskAndRemoveAll() {
    const TMessageRequest question{
        .Kind = mtConfirmation,
        .Text = Lang("langRemoveAllDatasources", "Do you want remove all datasources from report?"),
        .Buttons = {"&Yes", "&No"}};
    // Buttons count from 0 in the order listed, so 0 is Yes; with another answer the sources stay.
    if (Dialogs().ShowMessage(question).Button == 0)
        RemoveAllDataSources();
}

void TfmDBAReportDesigner::PrintReport() {
    for (const auto& source : sources_)
        source->FreeDataset();
    // The new descriptions have no Data yet, only the callback that opens it, so the designer is
    // not left with a dataset that was freed above.
    SyncDesigner();
    QPrinter printer;
    // The report is prepared only after the printer is chosen, so Cancel does no layout. The
    // output file name serves for the error message; when it is empty, Print words the error
    // without a target.
    if (ChoosePrinter(printer))
        designer_->Prepare().Print(printer, printer.outputFileName());
}

// Shared by saving and loading, so that both offer the same pattern and extension.
TFileRequest TfmDBAReportDesigner::ReportFileRequest(TFileDialogKind kind) {
    return {.Kind = kind, .Filter = Lang("langBrenlowReports", "Brenlow report files") + kFilter, .DefaultExt = "nvr"};
}

void TfmDBAReportDesigner::AskAndSave() {
    // Cancel gives an empty answer, and nothing is written.
    if (const auto answer = Dialogs().ChooseFile(ReportFileRequest(fdSave)))
        SaveReport(answer->FileName);
}

void TfmDBAReportDesigner::AskAndLoad() {
    if (const auto answer = Dialogs().ChooseFile(ReportFileRequest(fdOpen)))
        LoadReport(answer->FileName);
}

// Runs once from the constructor and again after the options page.
void TfmDBAReportDesigner::ApplyOptions() {
    const TDBAReportDesignerOptions& options = *GetDBAOptions().ReportDesigner();
    designer_->SetShowGrid(options.ShowGrid);
    designer_->SetShowRulers(options.ShowRulers);
    designer_->SetSnapToGrid(options.SnapToGrid);
    designer_->SetGridSize(options.GridSize);
}

// Sources are the top nodes of the tree and fields their children, so an item with a parent is not
// a source. The node's text serves as the report name by which RemoveDataSource looks.
QString TfmDBAReportDesigner::SelectedSourceNode() const {
    const QTreeWidgetItem* item = designer_->DataTree().currentItem();
    return item && !item->parent() ? item->text(0) : QString();
}

TfmDBAReportDesigner::~TfmDBAReportDesigner() = default;

QString TfmDBAReportDesigner::GetCaption() const {
    return Lang("langReportDesigner", "Report designer");
}

QIcon TfmDBAReportDesigner::GetImage() const {
    return ThemeIcon("document-print-preview");
}

QString TfmDBAReportDesigner::GetStorageKey() const {
    return GetToolWindowsKey();
}

void TfmDBAReportDesigner::AfterFormShow() {
    TfmDBNavChild::AfterFormShow();
    // Waits for the form to be shown, because the designer has its real width only then.
    designer_->ZoomToPageWidth();
}

// Compares by identity, not by name. A source without an object gives null and matches nothing.
// Object() may find a lost object again and tell of it, so even this const call can lead to
// LinkForeignKeys.
bool TfmDBAReportDesigner::IsDataSource(const TMetaObject& object) const {
    return std::ranges::any_of(sources_, [&object](const auto& source) { return source->Object() == &object; });
}

std::vector<TMetaFieldContainer*> TfmDBAReportDesigner::DroppableObjects(const QMimeData* data) const {
    std::vector<TMetaFieldContainer*> objects;
    // The cast gives null for a drag of another kind, such as files or text, and the list stays
    // empty.
    const auto* drag = qobject_cast<const TDragNvObject*>(data);
    if (!drag)
        return objects;
    for (TNvObject* item : drag->Objects.Items()) {
        auto* container = dynamic_cast<TMetaFieldContainer*>(item);
        // Holding fields is not enough: only tables and views are taken. As kind is tested first
        // below, container is read only for one of these.
        const bool kind = dynamic_cast<TMetaTable*>(item) || dynamic_cast<TMetaView*>(item);
        if (kind && container->GetDatabase() == GetDatabase() && !IsDataSource(*container))
            objects.push_back(container);
    }
    return objects;
}

bool TfmDBAReportDesigner::CanDropObjects(const QMimeData* data) const {
    return !DroppableObjects(data).empty();
}

void TfmDBAReportDesigner::DropObjects(const QMimeData* data) {
    // The list is complete before the first object is added, so the growing sources_ does not
    // disturb the walk. AddObject checks again, so an object that the drag holds twice is added
    // once.
    for (TMetaFieldContainer* object : DroppableObjects(data))
        AddObject(*object);
}

bool TfmDBAReportDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == designer_->DataTree().viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto& drag = static_cast<QDragMoveEvent&>(*event);
            drag.setAccepted(CanDropObjects(drag.mimeData()));
            if (drag.isAccepted())
                drag.acceptProposedAction();
            // Keeps the event from the tree, whose own drag handling would otherwise decide on the
            // acceptance again.
            return true;
        }
        case QEvent::Drop: {
            auto& drop = static_cast<QDropEvent&>(*event);
            DropObjects(drop.mimeData());
            drop.acceptProposedAction();
            return true;
        }
        default: break;
        }
    }
    return TfmDBNavChild::eventFilter(watched, event);
}

TReportDataSource TfmDBAReportDesigner::Describe(TFieldContainerReportSource& source) {
    // The tree learns the fields from the catalog; the rows wait until a preview or a print needs them.
    TReportDataSource described{.Name = source.ReportName()};
    // The callback holds the source by reference, so the source must outlive its descriptions. The
    // unique_ptr in sources_ keeps its address fixed while the vector grows, and removal clears
    // the designer first.
    described.OpenData = [&source] { return source.DataSet(); };
    const TMetaFieldContainer* object = source.Object();
    // A source whose object is not there shows the picture of a missing one.
    described.ImageIndex = object ? object->GetClassImageIndex() : kMissingSourceImage;
    // Without an object, or without its list of fields, the source still gets a node but no fields
    // below it.
    if (object && object->GetFields()) {
        for (const TMetaField* field : object->GetFields()->Items())
            described.FieldNames << field->GetName();
    }
    return described;
}

// Only appends; the caller has to sync the designer. The object may be null, and then the source
// is known by its name alone, as for a report just loaded.
void TfmDBAReportDesigner::AddSource(TMetaFieldContainer* object, const QString& name) {
    sources_.push_back(std::make_unique<TFieldContainerReportSource>(GetDatabase(), object, name));
    // A change in one source rebuilds all descriptions, because the links of other tables may
    // point to it.
    sources_.back()->SetOnChanged([this](TFieldContainerReportSource&) { LinkForeignKeys(); });
}

void TfmDBAReportDesigner::FollowRenames() {
    // A renamed object keeps its old name until the rename is applied, and nothing tells of that; so the names are
    // compared whenever the sources are handed to the designer.
    for (const auto& source : sources_) {
        // Name() is what the object is called now, ReportName() what the bands and fields still
        // say.
        const QString name = source->Name();
        // A report file that names one table twice, in two spellings, keeps both.
        const bool taken =
            std::ranges::any_of(sources_, [&name](const auto& other) { return other->ReportName() == name; });
        // The designer is told while ReportName() still gives the old name, otherwise there would
        // be nothing to search for. With ORDERS renamed to SALES, the bands change from ORDERS to
        // SALES first and the source takes the new name after them.
        if (name != source->ReportName() && !taken) {
            designer_->RenameDataSource(source->ReportName(), name);
            source->SetReportName(name);
        }
    }
}

void TfmDBAReportDesigner::AddObject(TMetaFieldContainer& object) {
    // A second add of the same object is ignored without a message.
    if (IsDataSource(object))
        return;
    AddSource(&object, object.GetDisplayName());
    LinkForeignKeys();
}

void TfmDBAReportDesigner::AddDataSources() {
    TMetaDatabase* database = GetDatabase();
    if (!database)
        return;
    // The filter leaves out tables and views that are sources already, so the user is offered only
    // new ones.
    const auto chosen =
        GetDBAFormManager().RefreshSchemaObjects(*database, {TMetaTable::StaticClass(), TMetaView::StaticClass()},
                                                 [this](TMetaObject& object) { return !IsDataSource(object); });
    for (TMetaObject* object : chosen) {
        if (auto* container = dynamic_cast<TMetaFieldContainer*>(object))
            AddObject(*container);
    }
}

// The designer lets go of a source's rows before they are freed.
void TfmDBAReportDesigner::RemoveDataSource(const QString& name) {
    designer_->RemoveDataSource(name);
    // Matches the report name, which the designer uses, and not Name(), which may already show a
    // rename that was not yet followed.
    std::erase_if(sources_, [&name](const auto& source) { return source->ReportName() == name; });
    LinkForeignKeys();
}

void TfmDBAReportDesigner::RemoveAllDataSources() {
    // Nothing is left to link afterwards, so only the overlay needs an update.
    designer_->RemoveAllDataSources();
    sources_.clear();
    UpdateOverlay();
}

void TfmDBAReportDesigner::LinkForeignKeys() {
    // A source that finds its object again tells of it as it is looked up, and that syncs the designer at once; so
    // each is looked up before this run has read any of them.
    for (const auto& source : sources_)
        source->Object();
    // Comes before the descriptions are made, since they and their links copy the report names.
    FollowRenames();
    std::vector<TReportDataSource> linked;
    for (const auto& source : sources_)
        linked.push_back(Describe(*source));
    for (const auto& source : sources_) {
        const auto* table = dynamic_cast<const TMetaTable*>(source->Object());
        if (!table || !table->GetForeignKeys())
            continue;
        for (const TMetaForeignKey* key : table->GetForeignKeys()->Items()) {
            const TMetaTable* referenced = key->GetReferencedTable();
            // A key without a referenced table must match nothing; without the test for null it
            // would match a source whose own object is missing. A table whose key refers to itself
            // becomes its own master.
            const auto master = std::ranges::find_if(
                sources_, [referenced](const auto& other) { return referenced && other->Object() == referenced; });
            if (master == sources_.end())
                continue;
            // The list holds one description for each source in the same order, so the place of
            // the source in the vector is the index of its description. Leaving a source out of
            // the loop above would shift the links to wrong tables.
            auto& detail = linked[size_t(&source - sources_.data())];
            // The names of the columns themselves, pair by pair in the key's order: a list written as text would
            // split a name that holds a comma.
            TMasterLink& link = detail.Masters.emplace_back(TMasterLink{.Master = (*master)->ReportName()});
            for (const TMetaForeignKeyPart* part : key->GetParts()->Items()) {
                link.MasterFields << part->GetPairedColumnName();
                link.DetailFields << part->GetName();
            }
        }
    }
    designer_->SetDataSources(std::move(linked));
    UpdateOverlay();
}

void TfmDBAReportDesigner::SyncDesigner() {
    LinkForeignKeys();
}

void TfmDBAReportDesigner::UpdateOverlay() {
    overlay_->setVisible(sources_.empty());
}

// Runs whenever the preview tab becomes current; it does not turn to that tab itself.
void TfmDBAReportDesigner::ShowPreview() {
    // Every preview reads the rows afresh.
    for (const auto& source : sources_)
        source->FreeDataset();
    SyncDesigner();
    preview_->PrepareAndShow();
    preview_->ZoomToWidth();
}

void TfmDBAReportDesigner::SaveReport(const QString& fileName) {
    // A report that fails half-way leaves the file that was there.
    TOutputFile file(fileName, TWriteMode::Replace);
    // A file error passes through unchanged; another error is wrapped, so that the message names
    // the file and keeps its reason.
    try {
        designer_->SaveToStream(file);
    } catch (const EFileError&) {
        throw;
    } catch (const EError& error) {
        throw EFileError(QString("Cannot save the report \"%1\": %2").arg(fileName, error.Message()));
    }
    // Reached only when the whole report was written; an error above skips it, and the replacement
    // is not completed.
    file.Close();
}

void TfmDBAReportDesigner::LoadReport(const QString& fileName) {
    // A file that cannot be read or is no report leaves the report and its sources as they were.
    QBuffer content;
    content.setData(ReadWholeFile(fileName));
    content.open(QIODevice::ReadOnly);
    try {
        // A trial into a definition that is thrown away: a file that is no report raises here,
        // before anything is removed.
        TReportDefinition().Load(content);
    } catch (const EError& error) {
        throw EFileError(QString("Cannot load the report \"%1\": %2").arg(fileName, error.Message()));
    }
    // The trial has moved the position in the buffer, and the real load must begin at the start
    // again.
    content.seek(0);
    // The designer is emptied before sources_, as its descriptions refer to the sources.
    designer_->RemoveAllDataSources();
    sources_.clear();
    // The designer asks this for a data source that the file names. AddSource appends, so back()
    // is the source just made.
    designer_->OnFindDataSource = [this](const QString& name) -> std::optional<TReportDataSource> {
        // A name that the database does not have keeps a source without rows.
        AddSource(nullptr, name);
        return Describe(*sources_.back());
    };
    // The callback is meant for this load alone, and the guard takes it away also when
    // LoadFromStream raises.
    const auto forget = qScopeGuard([this] { designer_->OnFindDataSource = {}; });
    designer_->LoadFromStream(content);
    // Links wait until all sources are there, because a detail may be loaded before its master.
    LinkForeignKeys();
}

// A tab or a maximized window has no place of its own to go back to, but the designer has its layout: the page at
// its width and both groups of the bar open.
void TfmDBAReportDesigner::UpdateObjectActions() {
    // The inherited update runs first, as it would otherwise overrule the two settings below.
    TfmDBNavChild::UpdateObjectActions();
    QAction* restore = ObjectActions().Find("aRestorePosition");
    restore->setVisible(true);
    restore->setEnabled(true);
}

void TfmDBAReportDesigner::RestoreInitialPosition() {
    TfmDBNavChild::RestoreInitialPosition();
    sourcesGroup_->SetExpanded(true);
    inspectorGroup_->SetExpanded(true);
    // Page 0, the design page, is brought to the front before the designer is zoomed.
    pages_->setCurrentIndex(0);
    designer_->ZoomToPageWidth();
}

// The tables and views are read anew from the catalog, so that a column added since shows in the tree.
void TfmDBAReportDesigner::DoRefresh() {
    for (const auto& source : sources_) {
        if (TMetaFieldContainer* object = source->Object())
            object->RefreshWithDefaultFlags();
        // Also done for a source without an object, so that later rows are not taken from before
        // the refresh.
        source->FreeDataset();
    }
    LinkForeignKeys();
}

void TfmDBAReportDesigner::DatabaseChanged() {
    // The sources follow to the objects of the same names in the new database.
    for (const auto& source : sources_)
        source->SetDatabase(GetDatabase());
    LinkForeignKeys();
}

void RegisterReportDesigner(TFormFactories& factories) {
    // The entry makes a new window each time it is called and returns it without a parent.
    factories.DatabaseWindows["ReportDesigner"] = [] { return new TfmDBAReportDesigner; };
}

} // namespace morvane
