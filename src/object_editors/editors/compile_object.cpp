#include "object_editors/editors/compile_object.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/object_properties.h"
#include "gui/settings/dba_settings.h"
#include "metadata/database/database.h"
#include "metadata/objects/meta_object.h"
#include "platform/text/format.h"
#include "platform/widgets/action.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvane {
namespace {

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

} // namespace

TfmDBCompileObject::TfmDBCompileObject(TDBACoreClassManager& classManager) : TfmDBObjectEditor(classManager) {
    tsProperties_ = new QWidget;
    tsProperties_->setObjectName("tsProperties");
    auto* layout = new QVBoxLayout(tsProperties_);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame takes the height of its rows; the page keeps the rest.
    layout->addStretch(1);
    Pages().insertTab(0, tsProperties_, Lang("langPropertiesPage", "&Properties"));

    compile_ = ObjectActions().Add({"aCompile", Lang("langApplyChanges", "Apply changes"), [this] { Compile(); },
                                    [this] { return GetCurrentObject() && IsModified(); }, MenuImage(21),
                                    QKeySequence("Ctrl+F9")});
    GeneralGroup()->AddAction(compile_);

    auto* status = new QStatusBar;
    status->setObjectName("StatusBar");
    status->setSizeGripEnabled(false);
    status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    modifiedPanel_ = new QLabel;
    modifiedPanel_->setObjectName("pnlModified");
    status->addPermanentWidget(modifiedPanel_);
    auto* column = static_cast<QBoxLayout*>(TfmDBObjectEditor::layout());
    column->addWidget(status);
    column->setStretch(0, 1);
}

bool TfmDBCompileObject::IsModified() const {
    const TMetaObject* object = GetCurrentObject();
    return (frame_ && frame_->IsModified()) || (object && object->IsChanged());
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
    TMetaObject* object = GetCurrentObject();
    if (!object)
        return false;
    Pages().setCurrentWidget(tsProperties_);
    StoreEditedText();
    GetFormManager().GetBehaviourManager().ApplyObject(*object);
    LoadObject();
    return true;
}

void TfmDBCompileObject::StoreEditedText() {
    if (frame_ && frame_->IsModified())
        frame_->ApplyToObject();
}

void TfmDBCompileObject::LoadObject() {
    if (frame_)
        frame_->ReloadAndReset();
    UpdateModifiedState();
}

bool TfmDBCompileObject::AskCompile() {
    if (!IsModified())
        return true;
    switch (ConfirmYesNoCancel(GetCompileQuestion())) {
    case mrYes: return Compile();
    case mrNo:
        // The object is read again when the window lets go of it; the frame's edits go with the frame.
        StoreEditedText();
        return true;
    default: return false;
    }
}

bool TfmDBCompileObject::CanClose(bool force) {
    if (!TfmDBObjectEditor::CanClose(force))
        return false;
    if (force)
        return true;
    if (GetDBAProperties().Confirmations()->ExitEditor)
        return AskCompile();
    StoreEditedText();
    return true;
}

bool TfmDBCompileObject::CanSetObject(TMetaObject* object) const {
    // The question may apply the current object, which a const check cannot otherwise do.
    return !object || const_cast<TfmDBCompileObject*>(this)->AskCompile();
}

void TfmDBCompileObject::ObjectChanged() {
    TMetaObject* object = GetCurrentObject();
    const int index = Pages().indexOf(tsProperties_);
    Pages().setTabIcon(index, object ? ObjectImage(object->GetImageIndex()) : QIcon());
    if (frame_)
        FreePage(*tsProperties_);
    TfmDBObjectEditor::ObjectChanged();
    if (object && Pages().currentWidget() == tsProperties_ && !frame_)
        BuildPage(*tsProperties_);
    UpdateModifiedState();
}

void TfmDBCompileObject::BuildPage(QWidget& page) {
    TMetaObject* object = GetCurrentObject();
    if (&page != tsProperties_) {
        TfmDBObjectEditor::BuildPage(page);
        return;
    }
    if (!object || frame_)
        return;
    frame_ = GetFormManager().CreateObjectPropertiesFrame(*object, tsProperties_);
    if (!frame_)
        return;
    frame_->SetTitleVisible(false);
    frame_->OnModified = [this] { UpdateModifiedState(); };
    static_cast<QVBoxLayout*>(tsProperties_->layout())->insertWidget(0, frame_);
}

void TfmDBCompileObject::FreePage(QWidget& page) {
    if (&page != tsProperties_) {
        TfmDBObjectEditor::FreePage(page);
        return;
    }
    if (!frame_)
        return;
    delete frame_;
    frame_ = nullptr;
}

void TfmDBCompileObject::RefreshObject() {
    if (Pages().currentWidget() != tsProperties_) {
        TfmDBObjectEditor::RefreshObject();
        return;
    }
    if (!AskCompile())
        return;
    if (TMetaObject* object = GetCurrentObject())
        GetFormManager().GetBehaviourManager().RefreshObject(*object);
    LoadObject();
}

void TfmDBCompileObject::UpdateModifiedState() {
    modifiedPanel_->setText(IsModified() ? Lang("langModified", "Modified") : QString());
}

} // namespace morvane
