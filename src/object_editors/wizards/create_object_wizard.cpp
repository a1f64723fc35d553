#include "object_editors/wizards/create_object_wizard.h"

#include "core/localization/localizer.h"
#include "gui/common/messages.h"
#include "gui/frames/titles.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/items_frame.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/framework/common_class_manager.h"
#include "metadata/objects/meta_object.h"
#include "metadata/objects/meta_object_list.h"
#include "object_editors/editors/sub_items_frame.h"
#include "object_editors/properties/object_properties.h"
#include "platform/errors.h"
#include "platform/system/registry.h"
#include "platform/text/format.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolBar>

namespace morvane {
namespace {

const QString kOpenEditorValue = QStringLiteral("OpenEditor");
constexpr int kMultiModalOffset = 20;

/// "%s" takes the argument; a text without it, or a wrong one, stays as it is.
QString Fill(const QString& text, const QStringList& arguments) {
    QString result = text;
    for (const QString& argument : arguments) {
        const qsizetype at = result.indexOf("%s");
        if (at < 0)
            break;
        result.replace(at, 2, argument);
    }
    return result;
}

QLabel* NewLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfmCreateMetaObjectWizard::TfmCreateMetaObjectWizard(QWidget* owner) : TfmCreateMetaObjectWizard(owner, true) {}

TfmCreateMetaObjectWizard::TfmCreateMetaObjectWizard(QWidget* owner, bool addPages) : TfmWizard(owner) {
    setObjectName("fmCreateMetaObjectWizard");
    tsBegin_ = CreateBeginPage();
    tsOptions_ = new QWidget;
    tsOptions_->setObjectName("tsOptions");
    NewColumn(tsOptions_);
    tsSubitems_ = new QWidget;
    tsSubitems_->setObjectName("tsSubitems");
    subItemsBar_ = new QToolBar(tsSubitems_);
    subItemsBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    NewColumn(tsSubitems_)->addWidget(subItemsBar_);
    tsFinish_ = CreateFinishPage();
    SetPageCommentTemplate(tsBegin_, LookupLangString("langSpecifyNewName", "Specify the name for a new %s"));
    SetPageCommentTemplate(tsOptions_, LookupLangString("langEditOptions", "Edit %s options"));
    SetPageCommentTemplate(tsSubitems_, LookupLangString("langEditSubitems", "Edit %s subitems"));
    SetPageCommentTemplate(tsFinish_, LookupLangString("langNewIsReady", "New %s is ready to be created"));
    if (addPages) {
        for (QWidget* page : {tsBegin_, tsOptions_, tsSubitems_, tsFinish_})
            AddStandardPage(page);
    }
}

TfmCreateMetaObjectWizard::~TfmCreateMetaObjectWizard() {
    // An object that the wizard did not hand over goes with it.
    if (object_ && ModalResult() != mrOk) {
        if (TNvObjectList* list = object_->GetOwnerList())
            list->Remove(object_);
    }
}

QWidget* TfmCreateMetaObjectWizard::CreateBeginPage() {
    auto* page = new QWidget;
    page->setObjectName("tsBegin");
    QVBoxLayout* column = NewColumn(page);
    laWelcome_ = NewLabel("laWelcome", page);
    QFont bold = laWelcome_->font();
    bold.setBold(true);
    laWelcome_->setFont(bold);
    laWill_ = NewLabel("laWill", page);
    column->addWidget(laWelcome_);
    column->addWidget(laWill_);
    column->addSpacing(fontMetrics().height());

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    laObjectName_ = NewLabel("laObjectName", page);
    laObjectName_->setWordWrap(false);
    // A name is typed, or picked from the names that the kind allows: only one of the two boxes shows.
    auto* names = new QWidget(page);
    auto* row = new QHBoxLayout(names);
    row->setContentsMargins(0, 0, 0, 0);
    edObjectName_ = new QLineEdit(names);
    edObjectName_->setObjectName("edObjectName");
    cbObjectName_ = new QComboBox(names);
    cbObjectName_->setObjectName("cbObjectName");
    cbObjectName_->setVisible(false);
    row->addWidget(edObjectName_);
    row->addWidget(cbObjectName_);
    laObjectName_->setBuddy(edObjectName_);
    form->addRow(laObjectName_, names);
    lbDatabase_ = NewLabel("lbDatabase", page);
    lbDatabase_->setWordWrap(false);
    peDatabases_ = CreateFrame<TfrmSelectMetaObject>(page);
    peDatabases_->setObjectName("peDatabases");
    lbDatabase_->setBuddy(peDatabases_);
    form->addRow(lbDatabase_, peDatabases_);
    column->addLayout(form);
    column->addStretch();

    Connect(edObjectName_, &QLineEdit::textChanged, this, [this] { BaseActions().Update(); });
    Connect(cbObjectName_, &QComboBox::currentTextChanged, this, [this] { BaseActions().Update(); });
    peDatabases_->OnChange = [this](TfrmSelectMetaObject&, TNvObject* object) { RootSelected(object); };
    peDatabases_->OnDisplay = [this] { BaseActions().Update(); };
    peDatabases_->OnPopup = [this] { peDatabases_->Edit().SetPopupHeight(PlaceListHeight()); };
    return page;
}

QWidget* TfmCreateMetaObjectWizard::CreateFinishPage() {
    auto* page = new QWidget;
    page->setObjectName("tsFinish");
    QVBoxLayout* column = NewColumn(page);
    laDBSelected_ = NewLabel("laDBSelected", page);
    laDatabaseName_ = NewLabel("laDatabaseName", page);
    laCreateObject_ = NewLabel("laCreateObject", page);
    laCreateObjectName_ = NewLabel("laCreateObjectName", page);
    laReady_ = NewLabel("laReady", page);
    QFont bold = laDatabaseName_->font();
    bold.setBold(true);
    laDatabaseName_->setFont(bold);
    laCreateObjectName_->setFont(bold);
    chOpen_ = new QCheckBox(page);
    chOpen_->setObjectName("chOpen");
    chOpen_->setChecked(true);
    column->addWidget(laDBSelected_);
    column->addWidget(laDatabaseName_);
    column->addSpacing(fontMetrics().height());
    column->addWidget(laCreateObject_);
    column->addWidget(laCreateObjectName_);
    column->addSpacing(fontMetrics().height());
    column->addWidget(laReady_);
    column->addStretch();
    column->addWidget(chOpen_);
    return page;
}

void TfmCreateMetaObjectWizard::AddStandardPage(QWidget* page) {
    AddPage(page, commentTemplates_.value(page));
}

void TfmCreateMetaObjectWizard::SetPageCommentTemplate(QWidget* page, const QString& comment) {
    commentTemplates_[page] = comment;
}

QString TfmCreateMetaObjectWizard::KindCaption() const {
    return kind_ ? kind_->Prototype<TNvObject>().GetClassLocalizedCaption() : QString();
}

QString TfmCreateMetaObjectWizard::KindCaptionInText() const {
    const QString caption = KindCaption();
    return caption == caption.toUpper() ? caption : caption.toLower();
}

TMetaDatabase* TfmCreateMetaObjectWizard::GetDatabase() const {
    if (auto* space = dynamic_cast<TMetaObject*>(nameSpace_.GetObject()))
        return space->GetDatabase();
    if (auto* database = dynamic_cast<TMetaDatabase*>(GetRoot()))
        return database;
    const auto* root = dynamic_cast<TMetaObject*>(GetRoot());
    return root ? root->GetDatabase() : nullptr;
}

bool TfmCreateMetaObjectWizard::GetOpenEditor() const {
    return chOpen_->isEnabled() && chOpen_->isChecked();
}

void TfmCreateMetaObjectWizard::SetRoot(TNvObject* root) {
    MORVANE_ASSERT(root);
    if (root != GetRoot()) {
        const QScopedValueRollback updating(updating_, true);
        root_.SetObject(root);
        BindPlaceSelector();
        RootChanged();
    }
    auto* meta = dynamic_cast<TMetaObject*>(root);
    multiModal_ = meta && meta->IsNew();
    peDatabases_->setEnabled(!multiModal_);
}

int TfmCreateMetaObjectWizard::PlaceListHeight() const {
    // A short list opens short, so that the wizard's page stays in view.
    const int nodes = peDatabases_->TreeList().NodeCount();
    return nodes >= 15 ? 300 : nodes > 10 ? 250 : nodes > 4 ? 200 : 100;
}

void TfmCreateMetaObjectWizard::BindPlaceSelector() {
    TNvObject* root = GetRoot();
    TcxMetaObjectTreeList& tree = peDatabases_->TreeList();
    peDatabases_->ClearObjectClasses();
    if (auto* space = dynamic_cast<TMetaNameSpace*>(root)) {
        nameSpace_.SetObject(space);
        peDatabases_->AddObjectClass(TMetaNameSpace::StaticClass());
        peDatabases_->SetRootObject(space->GetServer());
    } else if (auto* database = dynamic_cast<TMetaDatabase*>(root)) {
        nameSpace_.SetObject(database->GetDefaultNameSpace());
        peDatabases_->AddObjectClass(TMetaDatabase::StaticClass());
        peDatabases_->SetRootObject(database->GetServer());
    } else if (auto* server = dynamic_cast<TMetaServer*>(root)) {
        peDatabases_->AddObjectClass(TMetaServer::StaticClass());
        tree.SetContainersSelectable(true);
        peDatabases_->SetRootObject(server);
    } else if (auto* container = dynamic_cast<TMetaObject*>(root); container && firstRoot_) {
        // A container such as a table: the choice stays among objects of its kind.
        peDatabases_->AddObjectClass(container->ClassType());
        TMetaObject* space = container->FindOwnerOfClass<TMetaNameSpace>();
        nameSpace_.SetObject(space);
        peDatabases_->SetRootObject(space ? static_cast<TNvObject*>(space) : container->GetDatabase());
    }
    firstRoot_ = false;
    peDatabases_->SetSelectedObject(root);
    tree.FocusObject(root);
}

void TfmCreateMetaObjectWizard::RootSelected(TNvObject* object) {
    if (updating_ || !object)
        return;
    RunGuarded([&] {
        SetRoot(object);
        activateWindow();
        raise();
    });
}

TNvObjectList* TfmCreateMetaObjectWizard::ListOfKindIn(TNvObject& root) const {
    const auto holds = [this](TNvObject& owner) -> TNvObjectList* {
        for (TNvObjectList* list : owner.GetChildLists())
            if (!list->IsUnion() && list->HoldsKind(kind_))
                return list;
        return nullptr;
    };
    if (TNvObjectList* list = holds(root))
        return list;
    // A database keeps most kinds in its namespaces: the default one takes the object.
    if (auto* database = dynamic_cast<TMetaDatabase*>(&root); database && database->GetDefaultNameSpace())
        return holds(*database->GetDefaultNameSpace());
    return nullptr;
}

void TfmCreateMetaObjectWizard::RootChanged() {
    if (!object_) {
        CreateNewObject();
    } else if (object_->GetOwner() != GetRoot()) {
        TNvObjectList* list = ListOfKindIn(*GetRoot());
        if (list && list != object_->GetOwnerList()) {
            const QString typed = TypedName();
            if (!typed.isEmpty() && typed != object_->GetName())
                object_->SetName(typed);
            const bool taken = list->FindByName(object_->GetName()) != nullptr;
            // The statement qualifies the name by the object's owner, which has to follow the list.
            object_->SetOwner(list->GetOwner());
            list->Add(object_->GetOwnerList()->Extract(object_));
            if (taken) {
                object_->MakeNameUnique();
                ShowName(object_->GetName());
            }
        }
    }
    NewObjectChanged();
}

void TfmCreateMetaObjectWizard::CreateNewObject() {
    if (!kind_)
        throw EError("Not assigned class object!");
    if (!GetRoot())
        throw EError("Not assigned root object!");
    TNvObjectList* list = ListOfKindIn(*GetRoot());
    if (!list)
        throw EError(Format("%s cannot hold an object of the kind %s", GetRoot()->GetDisplayName(), KindCaption()));
    auto* created = dynamic_cast<TMetaObject*>(list->AddNew());
    MORVANE_ASSERT(created);
    if (TCommonClassManager* manager = TCommonClassManager::Current())
        manager->RegisterEditedObject(created);
    created->AssignDefaultName();
    object_ = created;
}

void TfmCreateMetaObjectWizard::NewObjectChanged() {
    const QStringList allowed = object_ ? object_->GetNameSuggestions() : QStringList();
    const bool fixed = !allowed.isEmpty();
    {
        const QSignalBlocker blocker(cbObjectName_);
        cbObjectName_->clear();
        cbObjectName_->addItems(allowed);
    }
    cbObjectName_->setVisible(fixed);
    edObjectName_->setVisible(!fixed);
    laObjectName_->setBuddy(NameBox());
    NameBox()->setEnabled(object_ && object_->CanRename());
    if (object_) {
        if (auto* tools = dynamic_cast<TDBAFormManager*>(&GetFormManager()))
            tools->SetEditCharCaseForObject(*edObjectName_, *object_);
        ShowName(object_->GetName());
    }
    UpdateCaptions();
    RefreshOptionPages();
}

QWidget* TfmCreateMetaObjectWizard::NameBox() const {
    return cbObjectName_->isVisibleTo(tsBegin_) ? static_cast<QWidget*>(cbObjectName_) : edObjectName_;
}

QString TfmCreateMetaObjectWizard::TypedName() const {
    return (NameBox() == cbObjectName_ ? cbObjectName_->currentText() : edObjectName_->text()).trimmed();
}

void TfmCreateMetaObjectWizard::ShowName(const QString& name) {
    if (NameBox() == cbObjectName_)
        cbObjectName_->setCurrentText(name);
    else
        edObjectName_->setText(name);
}

void TfmCreateMetaObjectWizard::UpdateCaptions() {
    const QString kind = KindCaption();
    const QString inText = KindCaptionInText();
    const TNvObject* root = GetRoot();
    const QString rootKind = root ? root->GetClassLocalizedCaption() : QString();
    lbDatabase_->setText("&" + rootKind);
    laDBSelected_->setText(
        Fill(LookupLangString("langFollowingSelected", "The following %s is selected:"), {rootKind.toLower()}));
    setWindowTitle(Fill(LookupLangString("langCreateObjectWizard", "Create %s wizard"), {inText}));
    Header()->SetTitle(Fill(LookupLangString("langCreateNewObject", "Create New %s"), {kind}));
    for (auto page = commentTemplates_.cbegin(); page != commentTemplates_.cend(); ++page)
        SetPageComment(page.key(), Fill(page.value(), {inText}));
    laWelcome_->setText(
        Fill(LookupLangString("langWelcomeToCreateWizard",
                              "Welcome to the Create %s Wizard!\r\nThis wizard allows you to set up all "
                              "the %s properties, and create the new %s according to these settings."),
             {kind, inText, inText}));
    laWill_->setText(Fill(LookupLangString("langWizardWillGuide", "This wizard will guide you through the process of "
                                                                  "building the initial %s structure and setting its "
                                                                  "properties."),
                          {inText}));
    laObjectName_->setText(Fill(LookupLangString("langObjectNameLabel", "%s n&ame"), {kind}));
    laCreateObject_->setText(
        Fill(LookupLangString("langFollowingWillBeCreated", "The following %s will be created:"), {inText}));
    laReady_->setText(Fill(LookupLangString("langClickReady", "Click \"Ready\" to create a new %s."), {inText}));
    chOpen_->setText(Fill(LookupLangString("langOpenEditorAfter", "&Open %s editor after creating"), {inText}));
}

void TfmCreateMetaObjectWizard::changeEvent(QEvent* event) {
    TfmWizard::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && kind_)
        UpdateCaptions();
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && multiModal_ && !offset_) {
        offset_ = true;
        if (!placementLoaded_)
            move(pos() + QPoint(kMultiModalOffset, kMultiModalOffset));
    }
}

void TfmCreateMetaObjectWizard::RefreshOptionPages() {
    if (!object_)
        return;
    if (propertyFrame_ && propertyFrame_->Object() == object_) {
        propertyFrame_->Reload();
    } else {
        delete std::exchange(propertyFrame_, nullptr);
        auto* frame = GetFormManager().CreateObjectPropertiesFrame(*object_, tsOptions_);
        propertyFrame_ = dynamic_cast<TfrmObjectProperties*>(frame);
        if (!propertyFrame_) {
            delete frame;
        } else {
            propertyFrame_->SetTitleVisible(false);
            tsOptions_->layout()->addWidget(propertyFrame_);
            propertyFrame_->SetObject(object_);
            propertyFrame_->OnModified = [this] { BaseActions().Update(); };
        }
    }
    SetPageVisible(tsOptions_, propertyFrame_ && !propertyFrame_->ShowsOnlyName());
    UpdateOptionPages();
}

void TfmCreateMetaObjectWizard::UpdateOptionPages() {
    if (HasSubItemsPage()) {
        if (!subItems_) {
            subItems_ = CreateFrame<TfrmSubItems>(tsSubitems_);
            subItems_->ListFilter = [this](TMetaObjectList& list) { return AcceptSubItemList(list); };
            subItems_->OnListChanged = [this] { BaseActions().Update(); };
            TfrmGridPresentation& view = subItems_->GetPresentation();
            view.OnItemDblClick = [&view](TNvObject*) { view.EditObject(); };
            for (const char* name : {"acNewObject", "acEditObject", "acDropObject"})
                if (TAction* action = view.FrameActions().Find(name))
                    subItemsBar_->addAction(action);
            tsSubitems_->layout()->addWidget(subItems_);
        }
        subItems_->SetObject(object_);
    } else {
        subItemsBar_->clear();
        delete std::exchange(subItems_, nullptr);
    }
    SetPageVisible(tsSubitems_, subItems_ != nullptr);
}

bool TfmCreateMetaObjectWizard::HasSubItemsPage() const {
    if (!object_)
        return false;
    return std::ranges::any_of(SubItemLists(*object_),
                               [this](const TNvObjectList* list) { return AcceptSubItemList(*list); });
}

bool TfmCreateMetaObjectWizard::AcceptSubItemList(const TNvObjectList& list) const {
    // The parts of the object: its sub-objects, or what its own statement creates.
    if (list.IsUnion() || !list.AllowsItemChanges() || !list.GetItemClass())
        return false;
    return list.IsPartOfOwnerDefinition() || list.GetItemClass()->Prototype<TNvObject>().IsSubObject();
}

bool TfmCreateMetaObjectWizard::PageChanging(QWidget* newPage) {
    QWidget* current = ActivePage();
    if (newPage != tsBegin_ || propertyFrame_)
        StorePage(current);
    if (newPage == tsBegin_ && object_)
        ShowName(object_->GetName());
    if (newPage == tsFinish_) {
        PrepareFinishPage();
        if (!ConfirmCreationWarnings())
            return false;
    }
    if (newPage == tsOptions_ && current != tsFinish_)
        RefreshOptionPages();
    return true;
}

void TfmCreateMetaObjectWizard::PageChanged() {
    QWidget* page = ActivePage();
    if (page == tsOptions_ && propertyFrame_)
        propertyFrame_->FocusFirstControl();
    if (page == tsSubitems_ && subItems_)
        subItems_->GetPresentation().RefreshItems();
    PageEntered(page);
}

void TfmCreateMetaObjectWizard::StorePage(QWidget* page) {
    if (!object_)
        return;
    if (page == tsBegin_ && NameBox()->isVisibleTo(tsBegin_) && NameBox()->isEnabled()) {
        const QString typed = TypedName();
        if (typed != object_->GetName())
            object_->SetName(typed);
        RefreshOptionPages();
    } else if (page == tsOptions_ && propertyFrame_) {
        propertyFrame_->ApplyToObject();
        UpdateOptionPages();
    }
}

void TfmCreateMetaObjectWizard::PrepareFinishPage() {
    laDatabaseName_->setText(peDatabases_->Edit().DisplayText());
    laCreateObjectName_->setText(object_ ? object_->GetName() : "?");
    const auto& editor = GetFormManager().Factories.EditObject;
    const bool canOpen = object_ && !multiModal_ && editor && object_->CanEdit();
    chOpen_->setEnabled(canOpen);
    if (!canOpen)
        chOpen_->setChecked(false);
}

bool TfmCreateMetaObjectWizard::ConfirmCreationWarnings() const {
    QString warning;
    if (!object_ || object_->CheckWarnings(warning) || warning.isEmpty())
        return true;
    return ConfirmYesNoOfKind(warning, mtWarning);
}

bool TfmCreateMetaObjectWizard::CanGoNext() const {
    if (IsLastPage())
        return false;
    QWidget* page = ActivePage();
    if (page == tsBegin_)
        return !peDatabases_->Edit().DisplayText().trimmed().isEmpty() &&
               (!NameBox()->isEnabled() || !TypedName().isEmpty());
    if (page == tsOptions_)
        return !propertyFrame_ || propertyFrame_->IsInputComplete();
    if (page == tsSubitems_)
        return !object_ || object_->IsComplete();
    return true;
}

bool TfmCreateMetaObjectWizard::ExecuteWizard() {
    StorePage(ActivePage());
    bool done = false;
    try {
        if (object_ && !BeforeReady())
            return false;
        if (object_ && !multiModal_)
            GetFormManager().GetBehaviourManager().ApplyObject(*object_);
        AfterReady();
        done = true;
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    }
    return done;
}

QString TfmCreateMetaObjectWizard::GetPlacementName() const {
    if (!kind_)
        return {};
    return QString(kind_->Name()) + (multiModal_ ? "\\MultiModal" : "");
}

QString TfmCreateMetaObjectWizard::GetDefaultCaption() const {
    return LookupLangString("langCreateNewObjectWizard", "Create new object wizard");
}

void TfmCreateMetaObjectWizard::FormShow() {
    TfmWizard::FormShow();
    ApplyStoredOpenEditor();
    NameBox()->setFocus();
}

void TfmCreateMetaObjectWizard::RestoreState() {
    // Read before the base writes anything there.
    placementLoaded_ = TRegistryKey(GetStorageKey() + "\\" + GetStorageSection()).Exists();
    TfmWizard::RestoreState();
}

void TfmCreateMetaObjectWizard::ApplyStoredOpenEditor() {
    PrepareFinishPage();
    if (chOpen_->isEnabled() && GetFormStorer().HasStoredValue(kOpenEditorValue))
        chOpen_->setChecked(GetFormStorer().ReadBool(kOpenEditorValue, true));
}

void TfmCreateMetaObjectWizard::SaveState() {
    if (chOpen_->isEnabled())
        GetFormStorer().WriteBool(kOpenEditorValue, chOpen_->isChecked());
    TfmWizard::SaveState();
}

bool TfmCreateMetaObjectWizard::FormCloseQuery() {
    bool& confirm = GetGUIProperties().Confirmations()->ExitWizard;
    if (ModalResult() == mrOk || !confirm)
        return true;
    bool stopAsking = false;
    const bool leave =
        ConfirmWithCheckBox(LookupLangString("langDoYouWantExitWizard", "Do you really want to cancel the wizard?"),
                            LookupLangString("langDontAskText", "Don't ask me again"), stopAsking);
    confirm = !stopAsking;
    return leave;
}

void TfmCreateMetaObjectWizard::FormClose() {
    TfmWizard::FormClose();
    if (!object_)
        return;
    if (TCommonClassManager* manager = TCommonClassManager::Current())
        manager->UnregisterEditedObject(object_);
    if (ModalResult() == mrOk) {
        if (!multiModal_)
            object_->MarkApplied();
        return;
    }
    if (TNvObjectList* list = object_->GetOwnerList())
        list->Remove(std::exchange(object_, nullptr));
}

} // namespace morvane
