/*
 * Binds a properties frame to one object at a time and tracks whether the user has edited it.
 * SetObject lets go of the old object, attaches the new one and calls Reload, which fills the
 * controls with filling_ set, so that their change events do not count as edits. The grid version
 * carries out these steps with rows, and writes them back in ApplyToObject.
 */
#include "gui/objects/object_properties.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "platform/errors.h"
#include "widgets/guard.h"
#include "widgets/property_grid.h"

#include <QBoxLayout>
#include <QScopedValueRollback>

namespace morvane {
namespace {

constexpr int kPropertiesImage = 18;

} // namespace

TfrmCustomObjectProperties::TfrmCustomObjectProperties(QWidget* parent)
    : TfrmTitled(u' ' + LookupLangString("langProperties", "Properties"), MenuImage(kPropertiesImage), parent) {}

void TfrmCustomObjectProperties::SetObject(TPersistent* object) {
    if (object == object_ && !ReloadsSameObject())
        return;
    if (object_) {
        // Left connected, the old object would unbind the new one when it is destroyed later.
        disconnect(destruction_);
        // This also runs while the object is being destroyed, so an override must not read the
        // object here.
        DetachObject();
    }
    object_ = object;
    modified_ = marked_ = false;
    if (!object)
        return;
    destruction_ = Connect(object, &QObject::destroyed, this, [this] { SetObject(nullptr); });
    AttachObject();
    Reload();
}

void TfrmCustomObjectProperties::Reload() {
    const QScopedValueRollback filling(filling_, true);
    FillControls();
    UpdateControlStates();
    UpdateLayout();
}

void TfrmCustomObjectProperties::ReloadAndReset() {
    modified_ = marked_ = false;
    Reload();
}

void TfrmCustomObjectProperties::ApplyToObject() {
    MORVANE_ASSERT(object_);
}

void TfrmCustomObjectProperties::MarkModified() {
    if (!filling_)
        marked_ = true;
    MarkValueEdited(true);
}

void TfrmCustomObjectProperties::MarkValueEdited(bool differs) {
    if (filling_)
        return;
    // With no other edit pending, a value typed back to the original clears modified_; after
    // MarkModified it stays set. OnModified fires either way.
    modified_ = marked_ || differs;
    UpdateControlStates();
    UpdateLayout();
    Fire(OnModified);
}

TfrmGridObjectProperties::TfrmGridObjectProperties(QWidget* parent)
    : TfrmCustomObjectProperties(parent), grid_(new TPropertyGrid(this)) {
    Client()->addWidget(grid_);
    grid_->OnChange = [this](const QString&) { MarkModified(); };
}

void TfrmGridObjectProperties::AttachObject() {
    grid_->SetLive(AppliesImmediately());
    grid_->SetRows(CreateRows());
}

void TfrmGridObjectProperties::DetachObject() {
    grid_->SetRows({});
}

void TfrmGridObjectProperties::FillControls() {
    grid_->Load();
}

void TfrmGridObjectProperties::ApplyToObject() {
    TfrmCustomObjectProperties::ApplyToObject();
    grid_->Save();
}

void TfrmGridObjectProperties::SetReadOnly(bool readOnly) {
    grid_->SetReadOnly(readOnly);
}

void TfrmGridObjectProperties::FocusFirstControl() {
    grid_->FocusFirstRow();
}

} // namespace morvane
