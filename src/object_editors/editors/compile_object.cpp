#include "object_editors/editors/compile_object.h"

#include "core/io/text_file.h"
#include "core/localization/localizer.h"
#include "core/text/lines.h"
#include "gui/common/file_dialogs.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/frames/composite.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/items_frame.h"
#include "gui/objects/meta_tree_lists.h"
#include "gui/objects/object_properties.h"
#include "metadata/database/database.h"
#include "metadata/objects/meta_object.h"
#include "object_editors/editors/data_page.h"
#include "object_editors/editors/sql_frame.h"
#include "object_editors/editors/sub_items_frame.h"
#include "object_editors/properties/object_properties.h"
#include "platform/text/format.h"
#include "settings/option_groups/dba_settings.h"
#include "tools/sql/result_pane.h"
#include "widgets/action.h"
#include "widgets/guard.h"
#include "widgets/property_grid.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// Runs the handler after each resize of the watched widget.
class TResizeWatcher : public QObject {
public:
    TResizeWatcher(QWidget& watched, std::function<void()> handler) : QObject(&watched), handler_(std::move(handler)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};

} // namespace

TfmDBCompileObject::TfmDBCompileObject(TDBACoreClassManager& classManager) : TfmDBObjectEditor(classManager) {
    tsProperties_ = new QWidget;
    tsProperties_->setObjectName("tsProperties");
    auto* layout = new QVBoxLayout(tsProperties_);
    layout->setContentsMargins(0, 0, 0, 0);
    composite_ = new TfrmSplittedComposite(tsProperties_);
    composite_->setObjectName("pnlProperties");
    layout->addWidget(composite_);
    Pages().insertTab(0, tsProperties_, Lang("langPropertiesPage", "&Properties"));
    new TResizeWatcher(*tsProperties_, [this] {
        // After the page's layout has placed the parts.
        Post(this, [this] { LimitPropertiesHeight(); });
    });
    tsResults_ = new QWidget;
    tsResults_->setObjectName("tsResults");
    auto* results = new QVBoxLayout(tsResults_);
    results->setContentsMargins(0, 0, 0, 0);
    Pages().insertTab(1, tsResults_, MenuImage(64), Lang("langResultsPage", "&Results"));
    SetPageVisible(*tsResults_, false);
    data_ = std::make_unique<TObjectDataPage>(*tsResults_, [this] { return GridLayoutKey(); });

    CreateRunActions();
    CreateDataActions();

    auto* status = new QStatusBar;
    status->setObjectName("StatusBar");
    status->setSizeGripEnabled(false);
    status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    databasePanel_ = new QLabel;
    databasePanel_->setObjectName("pnlDatabase");
    modifiedPanel_ = new QLabel;
    modifiedPanel_->setObjectName("pnlModified");
    status->addWidget(databasePanel_, 1);
    status->addPermanentWidget(modifiedPanel_);
    auto* column = static_cast<QBoxLayout*>(TfmDBObjectEditor::layout());
    column->addWidget(status);
    column->setStretch(0, 1);
    UpdateStatusBar();
}

TfmDBCompileObject::~TfmDBCompileObject() {
    ReleaseEditorLock(true);
    data_->Release();
    // The parts let go of the object and its lists as they go, while the window still stands.
    if (subItems_) {
        subItems_->OnChanged = nullptr;
        subItems_->OnListChanged = nullptr;
    }
    delete composite_;
}

QString TfmDBCompileObject::StatusText(int panel) const {
    return panel == 0 ? databasePanel_->text() : modifiedPanel_->text();
}

bool TfmDBCompileObject::IsModified() const {
    const TMetaObject* object = GetCurrentObject();
    const auto* rows = dynamic_cast<const TfrmObjectProperties*>(frame_);
    const bool edited = rows ? rows->HoldsEdits() : frame_ && frame_->IsModified();
    return edited || (body_ && body_->GetModified()) || (object && object->IsModified());
}

QString TfmDBCompileObject::GetCompileQuestion() const {
    const TMetaObject* object = GetCurrentObject();
    if (!object)
        return "dev.msg: object is not defined. Please contact developers.";
    return Format(
        Lang("langObjectHasBeenChangedCompile", "%s '%s' has been changed. Do you wish to compile it right now?"),
        object->GetDescriptionText(acCaption), object->GetName());
}

bool TfmDBCompileObject::Compile() {
    // While the page changes, Properties is still the page that the window shows, and the new page follows.
    if (!leavingProperties_ && Pages().currentWidget() != tsProperties_) {
        Pages().setCurrentWidget(tsProperties_);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (QString message; !ValidateInput(message)) {
        ShowErrorMessage(message);
        return false;
    }
    TMetaObject* object = GetCurrentObject();
    {
        const QScopedValueRollback compiling(compiling_, true);
        if (object && !ConfirmOverwrite(*object))
            return false;
        object = GetCurrentObject();
        StoreEditedText();
        // An edit taken back, or a body typed as it was, changes nothing: nothing goes to the database.
        if (object && object->IsModified()) {
            try {
                GetFormManager().GetBehaviourManager().ApplyObject(*object);
            } catch (...) {
                CompileFailed();
                throw;
            }
        }
    }
    ReloadObject();
    UpdateModifiedState(false);
    AfterCompile();
    UpdateCaption();
    return true;
}

bool TfmDBCompileObject::ValidateInput(QString& message) {
    // What the rows refuse would otherwise be dropped on the way, or refused by the database in its own words.
    if (const auto* rows = dynamic_cast<const TfrmObjectProperties*>(frame_))
        message = rows->GetRefusal();
    return message.isEmpty();
}

void TfmDBCompileObject::StoreEditedText() {
    if (frame_ && frame_->IsModified())
        frame_->ApplyToObject();
    auto* body = dynamic_cast<IBodyContainer*>(GetCurrentObject());
    if (!body_ || !body)
        return;
    // The database keeps the text as it was written: an unchanged body is not sent again in another layout, nor
    // for the line breaks alone, which the editor shows as CR LF whatever the stored text holds.
    const QString edited = TrimLineBreaks(body_->GetText()).trimmed();
    if (NormalizeLineBreaks(edited).trimmed() != NormalizeLineBreaks(body->GetDefinition()).trimmed())
        body->SetDefinition(edited);
}

QString TfmDBCompileObject::StoredState(const TMetaObject& object) {
    // What the database holds of the object, as far as an edit could overwrite it.
    try {
        return object.GetCreateScript();
    } catch (const std::exception&) {
        return {};
    }
}

bool TfmDBCompileObject::ConfirmOverwrite(TMetaObject& object) {
    if (object.IsNew())
        return true;
    // The catalog's text is read apart from the model, so that a pending change, such as a new parameter, is not
    // given up for the question.
    bool changed = object.IsDefinitionChangedElsewhere();
    // Without pending changes in the model, the object is read again, which also shows what its text leaves out;
    // an object under the editor's lock is not read.
    if (!object.IsModified() && !object.IsLockedByEditor() && !loadedState_.isEmpty()) {
        const QString loaded = loadedState_;
        if (!RereadObject(object))
            return false;
        const TMetaObject* current = GetCurrentObject();
        if (!current)
            return true;
        changed = changed || StoredState(*current) != loaded;
    }
    const TMetaObject* current = GetCurrentObject();
    if (!changed || !current)
        return true;
    const QString question =
        Format(Lang("langObjectChangedMeanwhile", "%s '%s' has been changed in the database since it was loaded "
                                                  "here. Overwrite that change with your edits?"),
               current->GetDescriptionText(acCaption), current->GetName());
    // No keeps the edits in the window; Refresh gives them up for what the database holds now.
    return ConfirmYesNo(question);
}

void TfmDBCompileObject::LoadObject() {
    TMetaObject* object = GetCurrentObject();
    // An object listed by name alone would show empty rows, which an edit would then send as they stand.
    if (object && !object->IsModified()) {
        GetFormManager().GetBehaviourManager().EnsureLoaded(*object);
        object = GetCurrentObject();
    }
    // Only an object read with its details says what the database held; without them there is nothing to compare.
    loadedState_ = object && object->IsFullyLoaded() ? StoredState(*object) : QString();
    if (frame_)
        frame_->ReloadAndReset();
    if (object)
        Pages().setTabIcon(Pages().indexOf(tsProperties_), ObjectImage(object->GetImageIndex()));
    if (body_)
        body_->ShowObject(object);
}

void TfmDBCompileObject::ReloadObject() {
    ReleaseEditorLock(true);
    reloadRequested_ = true;
    const auto relock = qScopeGuard([this] {
        TakeEditorLock();
        UpdateModifiedState(false);
    });
    RefreshWindow();
}

void TfmDBCompileObject::LoadObjectIfClean() {
    if (IsModified() && !reloadRequested_)
        return;
    LoadObject();
    UpdateModifiedState(false);
    reloadRequested_ = false;
}

bool TfmDBCompileObject::AskCompile() {
    if (!IsModified())
        return true;
    switch (ConfirmYesNoCancel(GetCompileQuestion())) {
    case mrYes: return Compile();
    case mrNo:
        // The edits go at the next load of the controls; the object's own changes go when the window lets go of it.
        reloadRequested_ = true;
        if (frame_)
            frame_->ReloadAndReset();
        if (body_)
            body_->SetModified(false);
        return true;
    default: return false;
    }
}

bool TfmDBCompileObject::CanClose(bool force) {
    if (!TfmDBObjectEditor::CanClose(force))
        return false;
    if (!force && GetDBAProperties().Confirmations()->ExitEditor && !AskCompile())
        return false;
    if (data_->IsExecuting()) {
        ShowInfoMessage(Lang("langAlreadyExecuted", "The query execution is already in progress."));
        return false;
    }
    ReleaseEditorLock(true);
    closeAnswered_ = closeAnswered_ || !force;
    return true;
}

void TfmDBCompileObject::FormClose() {
    OfferUncompiledEdits();
    TfmDBObjectEditor::FormClose();
}

void TfmDBCompileObject::ObjectDestroyed() {
    // While the object still stands, it can say what its edits change.
    OfferUncompiledEdits();
    TfmDBObjectEditor::ObjectDestroyed();
}

void TfmDBCompileObject::OfferUncompiledEdits() {
    if (std::exchange(closeAnswered_, true) || !IsModified())
        return;
    const TMetaObject* object = GetCurrentObject();
    const QString name =
        object ? Format("%s '%s'", object->GetDescriptionText(acCaption), object->GetName()) : windowTitle();
    const QString script = UncompiledScript();
    if (script.trimmed().isEmpty())
        return;
    const TDialogSection dialog(*this);
    if (!ConfirmYesNo(Format(Lang("langSaveUncompiledScript",
                                  "%s has been changed, and its database has gone: the change cannot be compiled."
                                  "\r\nDo you want to save its script to a file?"),
                             name)))
        return;
    // The window goes either way: a file that cannot be written leaves another choice of file, not the edits lost.
    for (bool saved = false; !saved;) {
        QString fileName;
        if (!RunGuardedOr(false, [&] {
                return ExecuteFileDialog(fdSave, fileName, "SQL Files (*.sql)|*.sql|All Files (*.*)|*.*", {}, "sql");
            }))
            return;
        saved = RunGuarded([&] { SaveStringToFile(fileName, script.toUtf8()); });
    }
}

QString TfmDBCompileObject::UncompiledScript() {
    const QString typed = body_ && body_->GetModified() ? body_->GetText() : QString();
    TMetaObject* object = GetCurrentObject();
    if (!object)
        return typed;
    try {
        // The object goes with its database: what the edits write into it is seen by no one else.
        const QScopedValueRollback compiling(compiling_, true);
        StoreEditedText();
        if (object->IsModified())
            return object->GetChangeScript();
    } catch (const std::exception&) {
        // An object that can no longer write its script still has the text as typed.
    }
    return typed;
}

void TfmDBCompileObject::StopRun() {
    stopped_ = true;
    if (TfrmSQLResult* pane = data_->Pane())
        pane->Stop();
}

bool TfmDBCompileObject::IsRunning() const {
    return askingParameters_ || data_->IsExecuting();
}

bool TfmDBCompileObject::CanSetObject(TMetaObject* object) const {
    // The question may apply the current object, which a const check cannot otherwise do.
    return !object || const_cast<TfmDBCompileObject*>(this)->AskCompile();
}

void TfmDBCompileObject::BeforeObjectChange() {
    data_->SaveGridLayout();
    ReleaseEditorLock(true);
    TfmDBObjectEditor::BeforeObjectChange();
}

void TfmDBCompileObject::ObjectChanged() {
    TMetaObject* object = GetCurrentObject();
    SetPageVisible(*tsResults_,
                   KeepsDataPage() || (object && GetFormManager().GetBehaviourManager().CanShowData(*object)));
    TfmDBObjectEditor::ObjectChanged();
    placementRestored_ = false;
    const int index = Pages().indexOf(tsProperties_);
    Pages().setTabIcon(index, object ? ObjectImage(object->GetImageIndex()) : QIcon());
    if (object) {
        const bool hasBody = dynamic_cast<IBodyContainer*>(object) != nullptr;
        compile_->setText(hasBody
                              ? Format(Lang("langCompileObject", "Compile %s"), object->GetDescriptionText(acCaption))
                              : Lang("langApplyChanges", "Apply changes"));
        if (Pages().currentWidget() == tsResults_ && object->CanExecute())
            Pages().setCurrentWidget(tsProperties_);
    }
    UpdateStatusBar();
}

void TfmDBCompileObject::UpdateStatusBar() {
    const TMetaDatabase* database = GetDatabase();
    QString name = Lang("langNone", "(none)");
    if (database)
        name = database->GetAlias().isEmpty() ? database->GetDisplayName() : database->GetAlias();
    databasePanel_->setText(Lang("langDatabase", "Database") + ": " + name);
    modifiedPanel_->setText(IsModified() ? Lang("langModified", "Modified") : QString());
}

void TfmDBCompileObject::UpdateModifiedState(bool modified) {
    if (!modified && body_)
        body_->SetModified(false);
    // A compile or a refresh shows its outcome once it is over.
    if (compiling_ || IsRefreshingObject())
        return;
    // A rename that was applied shows in the selector at once.
    ObjectSelector().SetSelectedObject(GetCurrentObject());
    UpdateStatusBar();
    // Compile is offered only while there is something to send.
    ObjectActions().Update();
}

bool TfmDBCompileObject::LocksObject() const {
    const TMetaObject* object = GetCurrentObject();
    if (!object)
        return false;
    const std::vector<TMetaObjectList*> lists = SubItemLists(*object);
    return std::ranges::any_of(lists, [](const TMetaObjectList* list) { return list->IsPartOfOwnerDefinition(); });
}

void TfmDBCompileObject::TakeEditorLock() {
    TMetaObject* object = GetCurrentObject();
    if (!object || lockedObject_ || Pages().currentWidget() != tsProperties_ || !LocksObject() ||
        object->IsLockedByEditor())
        return;
    object->AddEditorLock();
    lockedObject_ = object;
}

void TfmDBCompileObject::ReleaseEditorLock(bool always) {
    if (!lockedObject_ || (!always && IsModified()))
        return;
    // The object may already be gone; the lock went with it.
    if (lockedObject_ == GetCurrentObject())
        lockedObject_->ReleaseEditorLock();
    lockedObject_ = nullptr;
}

void TfmDBCompileObject::DoRefresh() {
    QWidget* page = Pages().currentWidget();
    if (page == tsProperties_) {
        if (TMetaObject* object = GetCurrentObject(); object && !object->IsLockedByEditor() && !RereadObject(*object))
            return;
        ReloadWindow();
        return;
    }
    TfmDBObjectEditor::DoRefresh();
}

void TfmDBCompileObject::RefreshObject() {
    // A refresh reads the object again, which would take a pending change with it on any page.
    if (!AskCompile()) {
        UpdateStatusBar();
        return;
    }
    if (Pages().currentWidget() != tsProperties_) {
        ReleaseEditorLock(false);
        TfmDBObjectEditor::RefreshObject();
    } else
        ReloadObject();
    UpdateStatusBar();
}

int TfmDBCompileObject::GetPropertiesHeight() const {
    const int height = frame_ ? frame_->sizeHint().height() + 1 : 0;
    // The body or the lists of sub-objects keep at least half of the page.
    if (!(body_ || subItems_))
        return height;
    const int half = std::max(tsProperties_->height(), 200) / 2;
    const auto* grid = dynamic_cast<const TfrmGridObjectProperties*>(frame_);
    if (!grid)
        return std::min(height, half);
    // A scroll area asks for less than its rows take: the frame is measured by its rows, and where they do not all
    // fit, it ends below a whole row, so that none shows cut at its edge.
    const int around = std::max(height - grid->Grid().sizeHint().height(), 0);
    const int full = around + grid->Grid().HeightOfAllRows();
    return full <= half ? full : around + grid->Grid().HeightOfWholeRows(half - around);
}

void TfmDBCompileObject::LimitPropertiesHeight() {
    if (!frame_)
        return;
    QWidget* main = body_ ? static_cast<QWidget*>(body_) : subItems_;
    frame_->setMaximumHeight(main ? GetPropertiesHeight() : QWIDGETSIZE_MAX);
    auto* splitter = composite_->findChild<QSplitter*>();
    if (!main || !splitter)
        return;
    // The room that the limit takes from the properties goes to the main part, not to a gap.
    QList<int> sizes = splitter->sizes();
    const int frameIndex = splitter->indexOf(frame_);
    const int mainIndex = splitter->indexOf(main);
    if (frameIndex < 0 || mainIndex < 0 || sizes[frameIndex] <= frame_->maximumHeight())
        return;
    sizes[mainIndex] += sizes[frameIndex] - frame_->maximumHeight();
    sizes[frameIndex] = frame_->maximumHeight();
    splitter->setSizes(sizes);
}

void TfmDBCompileObject::BuildPropertiesParts() {
    TMetaObject* object = GetCurrentObject();
    // Another kind of object may need another frame: a database's frame cannot show its server. The parts are
    // made again, so that they keep their order.
    if (frame_ && frame_->Object() != object &&
        (!frame_->Object() || frame_->Object()->ClassType() != object->ClassType())) {
        for (QWidget* part :
             {static_cast<QWidget*>(frame_), static_cast<QWidget*>(body_), static_cast<QWidget*>(subItems_)})
            if (part)
                composite_->RemovePart(part);
        frame_ = nullptr;
        body_ = nullptr;
        subItems_ = nullptr;
    }
    if (!frame_) {
        frame_ = GetFormManager().CreateObjectPropertiesFrame(*object, composite_);
        if (frame_) {
            frame_->SetTitleVisible(false);
            frame_->OnModified = [this] { UpdateModifiedState(true); };
            composite_->AddPart("Properties", frame_, Lang("langProperties", "Properties"), MenuImage(18));
        }
    } else if (frame_->Object() != object) {
        frame_->SetObject(object);
    }
    UpdateBody();
    UpdateSubItems();
    // Before the placement comes back: the composite stores every part but the main one, and reads them so too.
    if (body_)
        composite_->SetMainPart(body_);
    else if (subItems_)
        composite_->SetMainPart(subItems_);
    if (!placementRestored_) {
        placementRestored_ = true;
        composite_->RestorePlacement(CompositeKey());
    }
    LimitPropertiesHeight();
    TakeEditorLock();
}

void TfmDBCompileObject::UpdateBody() {
    TMetaObject* object = GetCurrentObject();
    auto* body = dynamic_cast<IBodyContainer*>(object);
    if (!body || !body->HasBody()) {
        if (body_)
            composite_->RemovePart(body_);
        body_ = nullptr;
        return;
    }
    if (!body_) {
        body_ = new TfrmSQL(composite_);
        body_->setObjectName("frmBody");
        body_->SetBodyMode(true);
        body_->OnTextChanged = [this] { UpdateModifiedState(true); };
        composite_->AddPart("Body", body_, body->GetDefinitionCaption(), MenuImage(31));
    }
    // What the server keeps for itself, such as a referential action, is only shown.
    body_->SetReadOnly(object->IsShownOnly());
}

void TfmDBCompileObject::UpdateSubItems() {
    TMetaObject* object = GetCurrentObject();
    if (SubItemLists(*object).empty()) {
        if (subItems_)
            composite_->RemovePart(subItems_);
        subItems_ = nullptr;
        BuildSubObjectGroup();
        return;
    }
    if (!subItems_) {
        subItems_ = new TfrmSubItems(composite_);
        subItems_->SetTabPosition(true);
        subItems_->OnListChanged = [this] { UpdateStatusBar(); };
        subItems_->OnChanged = [this] { BuildSubObjectGroup(); };
        composite_->AddPart("SubItems", subItems_);
    }
    subItems_->SetObject(object);
    BuildSubObjectGroup();
}

void TfmDBCompileObject::RefreshContent() {
    TMetaObject* object = GetCurrentObject();
    QWidget* page = Pages().currentWidget();
    TBehaviourManager& behaviour = GetFormManager().GetBehaviourManager();
    if (object) {
        const bool showsData = behaviour.CanShowData(*object);
        SetPageVisible(*tsResults_, showsData);
        if (const auto* data = dynamic_cast<const IDataContainer*>(object))
            Pages().setTabText(Pages().indexOf(tsResults_), data->GetDataCaption());
        SetPageVisible(*tsProperties_, !object->IsRenameLocked());
        const auto* runnable = dynamic_cast<const IExecutableObject*>(object);
        const bool canRun = runnable && object->CanExecute();
        execute_->setEnabled(canRun);
        execute_->setVisible(canRun);
        const bool canStop = runnable && runnable->CanStop() && data_->IsExecuting();
        stop_->setEnabled(canStop);
        stop_->setVisible(canStop);
        configure_->setEnabled(CanConfigure());
        configure_->setVisible(CanConfigure());
        const auto* body = dynamic_cast<const IBodyContainer*>(object);
        const bool designable =
            body && body->ShowsBodyOptions() && page == tsProperties_ && GetDBAFormManager().CanExecuteQueryBuilder();
        designBody_->setEnabled(designable);
        designBody_->setVisible(designable);
        if (designable)
            designBody_->setText(
                Format(Lang("langDesignSomething", "Design %s"), body->GetDefinitionCaption().toLower()));
    }
    if (page == tsProperties_ && object)
        BuildPropertiesParts();
    else
        ReleaseEditorLock(false);
    if (page != tsResults_)
        data_->Release();
    TfmDBObjectEditor::RefreshContent();
    if (!object)
        return;
    if (page == tsResults_)
        OpenData();
    else if (page == tsProperties_)
        LoadObjectIfClean();
    UpdateStatusBar();
}

bool TfmDBCompileObject::ShowsRefreshProgress(const QWidget& page) const {
    return &page != tsResults_ && TfmDBObjectEditor::ShowsRefreshProgress(page);
}

TfrmGridPresentation* TfmDBCompileObject::GetSubItemsPresentation() const {
    return subItems_ && Pages().currentWidget() == tsProperties_ ? &subItems_->GetPresentation() : nullptr;
}

void TfmDBCompileObject::ConfigureEditor() {
    GetFormManager().ShowOptionsPage(4000);
}

void TfmDBCompileObject::FillContextMenu(QMenu* menu) {
    if (compile_->isEnabled())
        menu->addAction(compile_);
    TfmDBObjectEditor::FillContextMenu(menu);
}

QWidget* TfmDBCompileObject::GetInitialFocusControl() const {
    QWidget* page = Pages().currentWidget();
    if (page == tsProperties_) {
        if (body_)
            return body_;
        if (subItems_)
            return subItems_->GetPresentation().View();
        return frame_;
    }
    if (page == tsResults_ && data_->Pane())
        return data_->Pane();
    return TfmDBObjectEditor::GetInitialFocusControl();
}

void TfmDBCompileObject::SaveState() {
    if (!KeepsDataPage() && Pages().currentWidget() == tsResults_) {
        const QScopedValueRollback quiet(executing_, true);
        Pages().setCurrentWidget(tsProperties_);
    }
    TfmDBObjectEditor::SaveState();
    composite_->StorePlacement(CompositeKey());
}

QString TfmDBCompileObject::CompositeKey() const {
    return GetStorageKey() + "\\" + GetStorageSection() + "\\pnlProperties";
}

} // namespace morvane
