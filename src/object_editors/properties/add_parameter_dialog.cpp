/*
 * Builds the three controls that edit a routine parameter and ties each of them to the parameter
 * in both directions. A change in a control runs inside Edit and writes to the parameter straight
 * away, while LoadFromObject carries the parameter's state back into the controls and
 * UpdateControlStates disables what may not change. CanAccept judges the text in the controls
 * rather than the parameter.
 */
#include "object_editors/properties/add_parameter_dialog.h"

#include "core/localization/localizer.h"
#include "gui/common/help.h"
#include "metadata/database/database.h"
#include "metadata/properties/data_type.h"
#include "metadata/routines/parameter.h"
#include "object_editors/properties/type_popup_edit.h"
#include "widgets/guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace morvane {

TfmAddParameter::TfmAddParameter(QWidget* owner, TMetaParameter& parameter, bool inPlace)
    : TfmAddTypedObject(owner, parameter, inPlace) {
    SetHelpContext(this, kHelpContext);
}

TMetaParameter& TfmAddParameter::Parameter() const {
    return *As<TMetaParameter>(&Object());
}

void TfmAddParameter::InitControls() {
    auto* form = new QFormLayout;
    Client()->addLayout(form);
    Client()->addStretch();
    edParamName_ = new QLineEdit(this);
    edParamName_->setObjectName("edParamName");
    dataType_ = new TNvTypeTreeListPopupEdit(this);
    dataType_->setObjectName("prxpeDataType");
    dataType_->SetTypeObject(Parameter().GetDataType());
    cbScope_ = new QComboBox(this);
    cbScope_->setObjectName("cbScope");
    // LoadFromObject selects by state index, so the items must keep the order of GetValueTexts.
    cbScope_->addItems(Parameter().GetScope()->GetValueTexts());
    // The object name given to the label is what UpdateControlStates finds it by, so the names
    // below and the names there must change together.
    const auto row = [this, form](const QString& caption, const char* name, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name);
        label->setBuddy(control);
        form->addRow(label, control);
    };
    row(LookupLangString("langParamName", "Parameter &name:"), "laParamName", edParamName_);
    row(LookupLangString("langDataTypeColon", "Data &type:"), "laDataType", dataType_);
    row(LookupLangString("langScopeColon", "S&cope:"), "laScope", cbScope_);

    Connect(edParamName_, &QLineEdit::textChanged, this,
            [this] { Edit([this] { Parameter().SetName(edParamName_->text().trimmed()); }); });
    dataType_->OnTypeChosen = [this](const QString& type, TNvObject*) {
        Edit([this, type] {
            // Choosing the current type again, in whatever case, leaves the type text alone, but
            // the sizes are reset either way.
            if (type.compare(Parameter().GetDataTypeName(), Qt::CaseInsensitive) != 0)
                Parameter().GetDataType()->SetTypeText(type);
            Parameter().GetDataType()->ResetSizes();
        });
    };
    Connect(cbScope_, &QComboBox::currentIndexChanged, this, [this] {
        Edit([this] {
            if (Parameter().CanChangeScope())
                Parameter().GetScope()->SetValueText(cbScope_->currentText());
        });
    });
}

QString TfmAddParameter::ChosenTypeName() const {
    return Parameter().GetDataTypeName();
}

void TfmAddParameter::LoadFromObject() {
    TfmAddTypedObject::LoadFromObject();
    // Filling the controls fires the signals connected in InitControls. The lock is held for the
    // whole fill and returns to its former value on every way out.
    const QScopedValueRollback lock(locked_, true);
    const TMetaParameter& parameter = Parameter();
    // Setting an equal text would still move the cursor to the end of the box, so only a different
    // name is written.
    if (edParamName_->text() != parameter.GetName())
        edParamName_->setText(parameter.GetName());
    // The picker shows the type with its sizes, as the routine's header writes it.
    if (dataType_->DisplayText().compare(parameter.GetDataTypeText(), Qt::CaseInsensitive) != 0)
        dataType_->SetDisplay(parameter.GetDataTypeText());
    // A negative state index selects the first item: max(0, -1) gives 0, where -1 itself would
    // leave the box with nothing selected.
    cbScope_->setCurrentIndex(std::max(0, parameter.GetScope()->GetStateIndex()));
}

void TfmAddParameter::UpdateControlStates() {
    TfmAddTypedObject::UpdateControlStates();
    const TMetaParameter& parameter = Parameter();
    for (const auto& [control, label, on] :
         {std::tuple<QWidget*, const char*, bool>(edParamName_, "laParamName", parameter.CanRename()),
          {dataType_, "laDataType", parameter.GetDataType()->IsBuiltIn() || parameter.IsNew()},
          {cbScope_, "laScope", parameter.CanChangeScope()}}) {
        control->setEnabled(on);
        findChild<QWidget*>(label)->setEnabled(on);
    }
}

// Blanks alone count as empty, for the name as for the type.
bool TfmAddParameter::CanAccept() const {
    return !edParamName_->text().trimmed().isEmpty() && !dataType_->DisplayText().trimmed().isEmpty();
}

} // namespace morvane
