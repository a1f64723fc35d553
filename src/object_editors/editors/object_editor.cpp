#include "object_editors/editors/object_editor.h"

#include "core/localization/localizer.h"
#include "core/settings/form_storer.h"
#include "gui/common/images.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/settings/dba_settings.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/objects/meta_object.h"
#include "object_editors/editors/compile_object.h"
#include "object_editors/editors/sql_frame.h"
#include "platform/errors.h"
#include "platform/text/format.h"
#include "platform/widgets/action.h"
#include "platform/widgets/layouts.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace morvane {
namespace {

constexpr const char* kActivePageValue = "Pages_ActivePageIndex";

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// A tab names the object alone where its place is plain, and with what holds it otherwise.
QString TabCaption(const TMetaObject& object) {
    const QString name = object.GetOldName();
    const TNvObject* list = object.GetOwner();
    const TNvObject* owner = list ? list->GetOwner() : nullptr;
    const TMetaDatabase* database = object.GetDatabase();
    const bool inNameSpace = dynamic_cast<const TMetaNameSpace*>(owner) != nullptr;
    if (inNameSpace && database && database->QualifyByNameSpace() && !object.GetQualifierName().isEmpty())
        return Format("%s@%s", name, object.GetQualifierName());
    if (!owner || inNameSpace || dynamic_cast<const TMetaDatabase*>(owner) || dynamic_cast<const TMetaServer*>(owner))
        return name;
    return Format("%s@%s", name, owner->GetDisplayName());
}

/// The editor of an object, brought to the front when one is open already.
bool OpenObjectEditor(TNvObject& object) {
    auto* meta = dynamic_cast<TMetaObject*>(&object);
    if (!meta || !meta->CanEdit())
        return false;
    TCommonFormManager& forms = GetFormManager();
    TfmChild& window = forms.OpenWindowBy(TSameObjectAcceptFormPolicy<TfmDBObjectEditor>{meta}, []() -> TfmChild* {
        return new TfmDBCompileObject(GetDBACoreClassManager());
    });
    auto& editor = static_cast<TfmDBObjectEditor&>(window);
    editor.SetCurrentObject(meta);
    editor.BringChildToFront();
    return true;
}

} // namespace

TfmDBObjectEditor::TfmDBObjectEditor(TDBACoreClassManager& classManager) : TfmDBObject(classManager) {
    GeneralGroup()->SetCaption(Lang("langObject", "Object"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName("Pages");
    pages_->setDocumentMode(true);
    Client()->addWidget(pages_, 1);
    tsSQL_ = new QWidget;
    tsSQL_->setObjectName("tsSQL");
    NewColumn(tsSQL_);
    pages_->addTab(tsSQL_, Lang("langSQLPage", "&SQL"));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { PagesChange(index); });

    const auto hasObject = [this] { return GetCurrentObject() != nullptr; };
    TActionList& actions = ObjectActions();
    refresh_ = actions.Add(
        {"aRefresh", Lang("langRefresh", "Refresh"), [this] { RefreshObject(); }, hasObject, MenuImage(34)});
    duplicate_ = actions.Add({"aDuplicate",
                              Lang("langDuplicate", "Duplicate"),
                              [this] { GetDBAFormManager().DuplicateObject(GetCurrentObject()); },
                              [this] { return GetCurrentObject() && GetDBAFormManager().CanDuplicateObject(); },
                              MenuImage(58),
                              {},
                              4});
    rename_ = actions.Add({"aRenameObject",
                           Lang("langRenameObject", "Rename Object"),
                           [this] { RenameObject(); },
                           [this] {
                               const TMetaObject* object = GetCurrentObject();
                               return object && GetFormManager().GetBehaviourManager().CanRename(*object);
                           },
                           MenuImage(29),
                           {},
                           3});
    drop_ = actions.Add({"aDropObject",
                         Lang("langDropObject", "Drop Object"),
                         [this] { DropObject(); },
                         hasObject,
                         MenuImage(22),
                         {},
                         6});
    for (TAction* action : {refresh_, duplicate_, rename_, drop_})
        GeneralGroup()->AddAction(action);
    sqlScript_ =
        actions.Add({"aSQLScript",
                     Lang("langCopyToSQLScriptEditor", "Copy to SQL Script Editor"),
                     [this] {
                         if (GetDatabase() && sqlFrame_)
                             GetDBAFormManager().OpenScriptText(*GetDatabase(), sqlFrame_->GetText(), false);
                     },
                     [this] { return GetDatabase() && sqlFrame_ && GetDBAFormManager().CanOpenScriptEditor(); },
                     MenuImage(73),
                     {},
                     0,
                     "10_SQL"});
    AddNavGroup("nbgSQL", Lang("langSQL", "SQL"))->AddAction(sqlScript_);
}

void TfmDBObjectEditor::RenameObject() {
    TMetaObject* object = GetCurrentObject();
    MORVANE_ASSERT(object);
    if (GetFormManager().RenameObjectDialog(*object))
        GetFormManager().GetBehaviourManager().ApplyObject(*object);
}

void TfmDBObjectEditor::DropObject() {
    TMetaObject* object = GetCurrentObject();
    bool cascade = false;
    if (!object || !GetDBAFormManager().ConfirmDrop(object, GetDBAProperties().Confirmations()->DropObject, cascade))
        return;
    // The window closes when the object goes; nothing may touch the object after this.
    GetFormManager().GetBehaviourManager().DropObject(*object, cascade);
}

void TfmDBObjectEditor::RefreshObject() {
    if (TMetaObject* object = GetCurrentObject())
        GetFormManager().GetBehaviourManager().RefreshObject(*object);
    ReloadWindow();
}

QString TfmDBObjectEditor::GetCaption() const {
    const TMetaObject* object = GetCurrentObject();
    if (!object)
        return TfmDBObject::GetCaption();
    if (GetFormManager().IsTabbedMDI())
        return TabCaption(*object);
    return object->GetDescriptionText(acCaption) + " - [" + object->GetDisplayName() + "]";
}

QIcon TfmDBObjectEditor::GetImage() const {
    const TMetaObject* object = GetCurrentObject();
    return object ? ObjectImage(object->GetImageIndex()) : TfmDBObject::GetImage();
}

QString TfmDBObjectEditor::GetWindowStorageName() const {
    const TMetaObject* object = GetCurrentObject();
    if (!object)
        return {};
    return "\\" + object->GetDescriptionText(acClassCaption) + "\\" + GetObjectPath();
}

void TfmDBObjectEditor::RegisterStoredValues(TFormStorer& storer) {
    TfmDBObject::RegisterStoredValues(storer);
    storer.AddStoredValue(kActivePageValue, -1);
}

void TfmDBObjectEditor::RestoreState() {
    TfmDBObject::RestoreState();
    storedPage_ = GetFormStorer().ReadInteger(kActivePageValue, -1);
    pageRestored_ = false;
}

void TfmDBObjectEditor::SaveState() {
    GetFormStorer().WriteInteger(kActivePageValue, pages_->currentIndex());
    TfmDBObject::SaveState();
}

void TfmDBObjectEditor::ObjectChanged() {
    TfmDBObject::ObjectChanged();
    UpdateWindowIcon();
    RestoreActivePage();
    PagesChange(pages_->currentIndex());
}

void TfmDBObjectEditor::RestoreActivePage() {
    if (pageRestored_)
        return;
    pageRestored_ = true;
    // A page that no longer exists, or is hidden, gives way to the first visible one.
    int index = storedPage_;
    if (index < 0 || index >= pages_->count() || !pages_->isTabVisible(index)) {
        index = 0;
        while (index < pages_->count() && !pages_->isTabVisible(index))
            ++index;
    }
    if (index < pages_->count())
        pages_->setCurrentIndex(index);
}

void TfmDBObjectEditor::PagesChange(int index) {
    QWidget* page = pages_->widget(index);
    if (page == builtPage_ && page)
        return;
    if (builtPage_)
        FreePage(*builtPage_);
    builtPage_ = page;
    if (page && GetCurrentObject())
        BuildPage(*page);
}

void TfmDBObjectEditor::BuildPage(QWidget& page) {
    if (&page != tsSQL_ || sqlFrame_)
        return;
    sqlFrame_ = new TfrmSQL(tsSQL_);
    tsSQL_->layout()->addWidget(sqlFrame_);
    sqlFrame_->ShowObject(GetCurrentObject());
}

void TfmDBObjectEditor::FreePage(QWidget& page) {
    if (&page != tsSQL_ || !sqlFrame_)
        return;
    delete sqlFrame_;
    sqlFrame_ = nullptr;
}

void RegisterObjectEditorForms(TFormFactories& factories) {
    factories.EditObject = OpenObjectEditor;
}

} // namespace morvane
