/*
 * Joins the edit box of a data type to a drop-down tree of types. Bind gives the tree its context
 * class and database, both when the tree is created and when SetTypeObject changes the type, so
 * either may come first. Opening the drop-down focuses the type that the box displays, and an
 * accepted choice is written to the box before OnTypeChosen fires.
 */
#include "object_editors/properties/type_popup_edit.h"

#include "metadata/properties/data_type.h"
#include "widgets/guard.h"

namespace morvane {

TNvTypeTreeListPopupEdit::TNvTypeTreeListPopupEdit(QWidget* parent)
    : TNvTreeListPopupEdit(
          [this](QWidget* frame) {
              auto* types = new TcxTypeTreeList(frame);
              types->setObjectName("tlTypes");
              // Room for the groups and the longer type names without a scroll bar across.
              types->setMinimumSize(268, 300);
              types->OnCloseRequest = [this](bool accepted) { ClosePopup(accepted); };
              Bind(*types);
              return types;
          },
          parent) {
    OnPopup = [this] { GetTypeTreeList()->FocusType(DisplayText()); };
    OnClosed = [this](bool accepted) {
        const TcxTypeTreeList* types = GetTypeTreeList();
        // A cancelled drop-down, or one closed with no type chosen, leaves the box as it was and
        // fires nothing.
        if (!accepted || types->GetSelectedTypeText().isEmpty())
            return;
        SetDisplay(types->GetSelectedTypeText());
        Fire(OnTypeChosen, types->GetSelectedTypeText(), types->GetSelectedType());
    };
}

TcxTypeTreeList* TNvTypeTreeListPopupEdit::GetTypeTreeList() const {
    return static_cast<TcxTypeTreeList*>(Popup());
}

void TNvTypeTreeListPopupEdit::SetTypeObject(TMetaDataType* type) {
    type_ = type;
    if (TcxTypeTreeList* types = GetTypeTreeList())
        Bind(*types);
}

void TNvTypeTreeListPopupEdit::Bind(TcxTypeTreeList& types) const {
    if (!type_)
        return;
    // A type without an owner serves as its own context.
    const TNvObject* owner = type_->GetOwnerObject();
    types.SetTypeContext(owner ? owner->ClassType() : type_->ClassType());
    types.SetDatabase(type_->GetDatabase());
}

} // namespace morvane
