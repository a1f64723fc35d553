/*
 * Edits a data type in place by name, size and precision, and previews the script text that
 * results. Each edit passes through Changed, which alters the attached type, normalizes its sizes,
 * marks the frame modified and reloads it. The controls are filled with the signals of the number
 * boxes blocked, so that showing a value is not taken for an edit. With no data type attached,
 * edits and refreshes do nothing.
 */
#include "object_editors/properties/data_type_editor.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/manager/form_manager.h"
#include "metadata/database/database.h"
#include "metadata/properties/data_type.h"
#include "object_editors/properties/type_popup_edit.h"
#include "widgets/guard.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace morvane {

TfrmDataTypeEditor::TfrmDataTypeEditor(QWidget* parent)
    : TfrmCustomObjectProperties(parent), peFieldType_(new TNvTypeTreeListPopupEdit(this)), edSize_(new QSpinBox(this)),
      edPrecision_(new QSpinBox(this)), pnlPreview_(new QLabel(this)), laSize_(new QLabel(this)),
      laPrecision_(new QLabel(this)), laFieldType_(new QLabel(this)) {
    SetTitleVisible(false);
    auto* top = new QFormLayout;
    laFieldType_->setText(LookupLangString("langFieldType", "Field &type"));
    laFieldType_->setBuddy(peFieldType_);
    peFieldType_->setObjectName("peFieldType");
    top->addRow(laFieldType_, peFieldType_);
    Client()->addLayout(top);
    pnlPreview_->setObjectName("pnlPreview");
    pnlPreview_->setAlignment(Qt::AlignCenter);
    // Plain text keeps angle brackets in a type's text from being read as markup.
    pnlPreview_->setTextFormat(Qt::PlainText);
    pnlPreview_->setAutoFillBackground(true);
    pnlPreview_->setBackgroundRole(QPalette::ToolTipBase);
    pnlPreview_->setForegroundRole(QPalette::ToolTipText);
    pnlPreview_->setMargin(6);
    QFont bold = pnlPreview_->font();
    bold.setBold(true);
    pnlPreview_->setFont(bold);
    Client()->addWidget(pnlPreview_);
    auto* dimension = new QGroupBox(LookupLangString("langParameters", " Parameters "), this);
    dimension->setObjectName("gbDimension");
    auto* sizes = new QFormLayout(dimension);
    for (auto [spin, label, name, caption] :
         {std::tuple(edSize_, laSize_, "edSize", LookupLangString("langSizeAmp", "&Size")),
          std::tuple(edPrecision_, laPrecision_, "edPrecision", LookupLangString("langPrecisionAmp", "&Precision"))}) {
        spin->setObjectName(name);
        spin->setAlignment(Qt::AlignRight);
        // These bounds only serve until UpdateControlStates sets those of the attached type.
        spin->setRange(spin == edSize_ ? 1 : 0, 255);
        // The type takes a number once it is typed whole: "12" typed over a size passes through 1, which would cut
        // the precision down to 1 on its way.
        spin->setKeyboardTracking(false);
        label->setText(caption);
        label->setBuddy(spin);
        sizes->addRow(label, spin);
    }
    Client()->addWidget(dimension);
    Client()->addStretch();
    peFieldType_->OnTypeChosen = [this](const QString& type, TNvObject*) { RunGuarded([&] { SetTypeName(type); }); };
    // Connected after the loop has set the ranges. A new spin box stands at 0, so a minimum of 1
    // moves its value and emits valueChanged, which would otherwise arrive here as an edit.
    Connect(edSize_, &QSpinBox::valueChanged, this,
            [this] { Changed([this](TMetaDataType& type) { type.SetSize(edSize_->value()); }); });
    Connect(edPrecision_, &QSpinBox::valueChanged, this,
            [this] { Changed([this](TMetaDataType& type) { type.SetScale(edPrecision_->value()); }); });
}

TMetaDataType* TfrmDataTypeEditor::GetDataType() const {
    return dynamic_cast<TMetaDataType*>(Object());
}

void TfrmDataTypeEditor::AttachObject() {
    peFieldType_->SetTypeObject(GetDataType());
}

// The order matters: the sizes are normalized after the change, and the reload comes last so that
// the boxes and the preview show the numbers the type ended up with, not those typed.
void TfrmDataTypeEditor::Changed(const std::function<void(TMetaDataType& type)>& change) {
    TMetaDataType* type = GetDataType();
    if (!type)
        return;
    change(*type);
    type->ResetSizes();
    MarkModified();
    Reload();
}

void TfrmDataTypeEditor::SetTypeName(const QString& name) {
    // A blank name or the type's present name is ignored, so choosing the same type again neither
    // resets its sizes nor marks it modified.
    if (name.trimmed().isEmpty() || (GetDataType() && SameText(name.trimmed(), GetDataType()->GetName())))
        return;
    Changed([&name](TMetaDataType& type) { type.SetTypeText(name.trimmed()); });
}

void TfrmDataTypeEditor::FillControls() {
    const TMetaDataType* type = GetDataType();
    if (!type)
        return;
    // Without the blockers, setValue would come back through valueChanged into Changed, which
    // would mark the type modified and reload the frame in the middle of filling it.
    const QSignalBlocker sizeBlocker(edSize_), precisionBlocker(edPrecision_);
    peFieldType_->SetDisplay(type->GetName());
    edSize_->setValue(type->GetSize());
    edPrecision_->setValue(type->GetScale());
    pnlPreview_->setText(type->GetScriptText());
}

void TfrmDataTypeEditor::UpdateControlStates() {
    const TMetaDataType* type = GetDataType();
    if (!type)
        return;
    const QSignalBlocker sizeBlocker(edSize_), precisionBlocker(edPrecision_);
    // The dialect decides whose type is edited here; a column's, for one, is edited through the column.
    const auto& inPlace = GetFormManager().Factories.Properties.EditsDataTypeInPlace;
    // With no hook registered, no type is editable and all the controls are disabled.
    const bool editable = inPlace && inPlace(*type);
    for (QWidget* control : {static_cast<QWidget*>(peFieldType_), static_cast<QWidget*>(laFieldType_)})
        control->setEnabled(editable && type->CanRename());
    for (QWidget* control : {static_cast<QWidget*>(edSize_), static_cast<QWidget*>(laSize_)})
        control->setEnabled(editable && type->HasEditableSize());
    for (QWidget* control : {static_cast<QWidget*>(edPrecision_), static_cast<QWidget*>(laPrecision_)})
        control->setEnabled(editable && type->HasEditableScale());
    // The bounds are taken over only for a number the type lets the user edit; otherwise the box
    // keeps the bounds it had.
    if (type->HasEditableSize())
        edSize_->setRange(type->GetMinSize(), type->GetMaxSize());
    if (type->HasEditableScale())
        edPrecision_->setRange(type->GetMinScale(), type->GetMaxScale());
    // Set again now that the bounds are right, because a spin box clips to the bounds in force: a
    // size of 4000 set under a maximum of 255 would still show 255.
    edSize_->setValue(type->GetSize());
    edPrecision_->setValue(type->GetScale());
}

} // namespace morvane
