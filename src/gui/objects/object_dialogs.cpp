/*
 * Runs a dialog that edits one object: it binds the object, loads the controls, and on OK writes
 * the entered values, then applies them or only checks the name. Undo rests on snapshots: initial_
 * is taken when the object is bound, refused_ just before the first OK writes, and Cancel goes
 * back to whichever exists. TfmObjectProperties plugs a properties frame into these steps and lets
 * it decide whether initial_ is kept. The virtual steps start from FormCreate, not from the
 * constructor, so that overrides take part.
 */
#include "gui/objects/object_dialogs.h"

#include "core/localization/localizer.h"
#include "gui/frames/picture_panel.h"
#include "gui/manager/form_manager.h"
#include "gui/objects/object_properties.h"
#include "metadata/framework/keeper.h"
#include "metadata/framework/nv_object_list.h"
#include "metadata/scripts/metadata_compiler.h"
#include "platform/errors.h"
#include "platform/text/format.h"

#include <QBoxLayout>
#include <QScopedValueRollback>
#include <QScreen>

namespace morvane {

TfmAddObject::TfmAddObject(QWidget* owner, TPersistent& object, bool inPlace)
    : TfmOKDialog(owner), object_(&object), inPlace_(inPlace) {}

// Defined here because the header only forward-declares TNvObjectKeeper, and destroying the two
// snapshots needs the full type.
TfmAddObject::~TfmAddObject() = default;

TNvObject* TfmAddObject::TreeObject() const {
    return dynamic_cast<TNvObject*>(object_);
}

void TfmAddObject::FormCreate() {
    InitControls();
    SetObject(*object_);
    TfmOKDialog::FormCreate();
}

void TfmAddObject::SetObject(TPersistent& object) {
    object_ = &object;
    ObjectAssigned();
    PrepareObject();
    LoadControls();
}

void TfmAddObject::PrepareObject() {
    const bool keep = UsesKeeper() && TreeObject();
    initial_ = keep ? std::make_unique<TNvObjectKeeper>(CreateObjectKeeper(*TreeObject())) : nullptr;
    refused_.reset();
    UpdateCaption();
}

void TfmAddObject::LoadFromObject() {
    if (TreeObject())
        rememberedName_ = TreeObject()->GetName();
}

void TfmAddObject::LoadControls() {
    {
        // The block ends before Changed is called: change events are ignored while the controls
        // load, and the states and the summary are then worked out once, from complete values.
        const QScopedValueRollback loading(loading_, true);
        LoadFromObject();
    }
    Changed();
}

void TfmAddObject::Changed() {
    if (loading_)
        return;
    UpdateControlStates();
    UpdateSummary();
}

QString TfmAddObject::ObjectDescription() const {
    return TreeObject() ? TreeObject()->GetDescriptionText(acCaption) : object_->objectName();
}

QString TfmAddObject::GetCaption() const {
    const QString description = ObjectDescription();
    return description.isEmpty() ? "Object Editor" : description + u' ' + LookupLangString("langEditor", "Editor");
}

bool TfmAddObject::FormCloseQuery() {
    if (!TfmOKDialog::FormCloseQuery())
        return false;
    if (ModalResult() == mrOk)
        return Accept();
    // A snapshot is only made from a tree object, and binding another object replaces or drops it,
    // so TreeObject is not null here.
    if (inPlace_ && (initial_ || refused_))
        TreeObject()->RestoreFromKeeper(initial_ ? *initial_ : *refused_);
    return true;
}

bool TfmAddObject::Accept() {
    // Without a snapshot the object stays untouched until OK; but once the database refuses what OK wrote into it,
    // Cancel must still find it as the database has it.
    if (!initial_ && !refused_ && inPlace_ && AppliesImmediately() && TreeObject())
        refused_ = std::make_unique<TNvObjectKeeper>(CreateObjectKeeper(*TreeObject()));
    SaveToObject();
    std::optional<TNvObjectKeeper> accepted;
    if (initial_) {
        // Going back and then forward in one step lets the object record exactly what has changed.
        accepted = CreateObjectKeeper(*TreeObject());
        TreeObject()->RestoreFromKeeper(*initial_);
        TreeObject()->LoadFromKeeper(*accepted);
    }
    bool partlyRun = false;
    const auto apply = [&] {
        NotePartialRun(partlyRun, [this] { AppliesImmediately() ? ApplyObject() : CheckNameIsUnique(); });
    };
    if (RunGuarded(apply)) {
        refused_.reset();
        return true;
    }
    // The database kept part of the change and the object has been read again: that is what Cancel goes back to.
    if (partlyRun && TreeObject())
        SetObject(*object_);
    else if (inPlace_ && TreeObject())
        UndoFailedAccept(accepted ? &*accepted : nullptr);
    return false;
}

// A name made of blanks alone counts as missing. The error is thrown inside the guarded step of
// Accept, so it ends as a refused OK.
void TfmAddObject::CheckNameIsGiven() const {
    const TNvObject* object = TreeObject();
    if (!object || !object->GetName().trimmed().isEmpty() || object->AllowsEmptyName())
        return;
    const QString message = "Enter a name for the %s.";
    throw EError(Format(LookupLangString("langEnterObjectName", message), ObjectDescription().toLower()));
}

void TfmAddObject::CheckNameIsUnique() const {
    CheckNameIsGiven();
    const TNvObject* object = TreeObject();
    if (!object || !object->GetOwnerList() || object->GetOwnerList()->IsNameUnique(*object))
        return;
    const QString message = "The list already contains %s named %s.";
    throw EError(Format(LookupLangString(message, message), ObjectDescription().toLower(), object->GetName()));
}

// With a snapshot, the object gets back the entered values as they stood before the failed apply,
// while initial_ is still kept for Cancel. Without one, only the name returns to the one last
// loaded; the other written values stay in the object.
void TfmAddObject::UndoFailedAccept(const TNvObjectKeeper* accepted) {
    if (accepted) {
        TreeObject()->RestoreFromKeeper(*accepted);
    } else {
        TreeObject()->SetName(rememberedName_);
        ObjectAssigned();
    }
}

TfmObjectProperties::TfmObjectProperties(QWidget* owner, TPersistent& object, bool inPlace)
    : TfmAddObject(owner, object, inPlace) {
    SetSidePanel(new TfrmPicture("WIZARD_IMAGE", this));
}

// The first call creates the frame, later ones bind it to the new object. The base comes last
// because it asks UsesKeeper, which reads frame_: called earlier, it would take no snapshot on the
// first opening.
void TfmObjectProperties::PrepareObject() {
    if (frame_) {
        frame_->SetObject(&Object());
    } else if ((frame_ = GetFormManager().CreateObjectPropertiesFrame(Object(), this))) {
        Client()->addWidget(frame_);
        frame_->OnModified = [this] { Changed(); };
        SizeToFrame();
    }
    TfmAddObject::PrepareObject();
}

// On a screen 1080 high the height is held between 432 and 810: a frame that needs 900 gets 810,
// one that needs 300 gets 432. The width has only a lower limit.
void TfmObjectProperties::SizeToFrame() {
    constexpr int kLeastWidth = 680;
    const int screenHeight = screen()->geometry().height();
    const QSize needed = sizeHint();
    resize(std::max(needed.width(), kLeastWidth),
           qBound(screenHeight / 5 * 2, needed.height(), qRound(screenHeight * 0.75)));
}

void TfmObjectProperties::FormShow() {
    TfmAddObject::FormShow();
    if (frame_)
        frame_->FocusFirstControl();
}

bool TfmObjectProperties::CanAccept() const {
    return frame_ && frame_->IsValid();
}

void TfmObjectProperties::SaveToObject() {
    if (frame_)
        frame_->ApplyToObject();
}

bool TfmObjectProperties::UsesKeeper() const {
    return frame_ && frame_->AppliesImmediately();
}

QString TfmObjectProperties::GetCaption() const {
    const QString properties = LookupLangString("langProperties", "Properties");
    const QString description = ObjectDescription();
    return description.isEmpty() ? properties : description + u' ' + properties.toLower();
}

} // namespace morvane
