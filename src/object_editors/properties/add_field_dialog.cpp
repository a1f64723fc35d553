/*
 * Ties the controls of the column dialog to a TMetaField in both directions. InitControls creates
 * the controls and connects them last; from then on a change goes through Edit straight into the
 * field or its data type. LoadFromObject copies the field back into the controls with locked_ set,
 * and UpdateControlStates enables those that the field and its type allow. Both use the controls
 * without a null check, so InitControls must have run before them.
 */
#include "object_editors/properties/add_field_dialog.h"

#include "core/localization/localizer.h"
#include "gui/common/help.h"
#include "metadata/database/database.h"
#include "metadata/properties/data_type.h"
#include "metadata/tables/field.h"
#include "object_editors/properties/type_popup_edit.h"
#include "widgets/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace morvane {
namespace {

// Returns the control it was given, so that creating and naming fit in one expression. The names
// matter to the code too: UpdateControlStates finds "laSize" and "laPrecision" by them and uses
// the result unchecked.
template <class T>
T* Named(T* control, const char* name) {
    control->setObjectName(name);
    return control;
}

// The buddy makes the letter after & in the caption a shortcut that moves the focus to the
// control.
QLabel* Buddy(const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption, control->parentWidget());
    label->setBuddy(control);
    return label;
}

} // namespace

TfmAddField::TfmAddField(QWidget* owner, TMetaField& field, bool inPlace) : TfmAddTypedObject(owner, field, inPlace) {
    SetHelpContext(this, kHelpContext);
}

// The constructor accepts only a TMetaField, so the result of the cast is used without a null
// check.
TMetaField& TfmAddField::Field() const {
    return *As<TMetaField>(&Object());
}

void TfmAddField::InitControls() {
    const auto lang = [](const char* key, const char* text) { return LookupLangString(key, text); };
    auto* form = new QFormLayout;
    Client()->addLayout(form);
    edFieldName_ = Named(new QLineEdit(this), "edFieldName");
    form->addRow(Buddy(lang("langFieldName", "Field &name"), edFieldName_), edFieldName_);
    fieldType_ = Named(new TNvTypeTreeListPopupEdit(this), "prxpeFieldDataType");
    fieldType_->SetTypeObject(Field().GetDataType());
    form->addRow(Buddy(lang("langFieldType", "Field &type"), fieldType_), fieldType_);
    edDefaultString_ = Named(new QComboBox(this), "edDefaultString");
    edDefaultString_->setEditable(true);
    edDefaultString_->setInsertPolicy(QComboBox::NoInsert);
    laDefaultValue_ = Buddy(lang("langDefaultValueAmp", "&Default value"), edDefaultString_);
    form->addRow(laDefaultValue_, edDefaultString_);

    auto* dimension = Named(new QGroupBox(lang("langParameters", " Parameters "), this), "gbDimension");
    auto* sizes = new QFormLayout(dimension);
    edSize_ = Named(new QSpinBox(dimension), "edSize");
    // Only a starting range; LoadFromObject sets the type's own limits where the size can be
    // edited.
    edSize_->setRange(1, 255);
    edPrecision_ = Named(new QSpinBox(dimension), "edPrecision");
    edPrecision_->setRange(0, 255);
    // The column takes a number once it is typed whole: "12" typed over a size passes through 1, which would cut
    // the precision down to 1 on its way.
    for (QSpinBox* spin : {edSize_, edPrecision_})
        spin->setKeyboardTracking(false);
    sizes->addRow(Named(Buddy(lang("langSizeAmp", "&Size"), edSize_), "laSize"), edSize_);
    sizes->addRow(Named(Buddy(lang("langPrecisionAmp", "&Precision"), edPrecision_), "laPrecision"), edPrecision_);
    auto* flagsBox = Named(new QGroupBox(lang("langFieldFlags", " Field flags "), this), "gbFlags");
    flags_ = new QGridLayout(flagsBox);
    chNotNull_ = Named(new QCheckBox(lang("langNotNullAmp", "N&ot null"), flagsBox), "chNotNull");
    chPrimary_ = Named(new QCheckBox(lang("langPrimaryKeyAmp", "P&rimary key"), flagsBox), "chPrimary");
    // Rows 0 and 1 of the grid are taken here, so controls that descendants add through Flags()
    // belong in row 2 or below.
    flags_->addWidget(chNotNull_, 0, 0);
    flags_->addWidget(chPrimary_, 1, 0);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(dimension);
    boxes->addWidget(flagsBox);
    Client()->addLayout(boxes);
    preview_ = Named(new QLabel(this), "pnlPreview");
    QFont bold = preview_->font();
    bold.setBold(true);
    preview_->setFont(bold);
    preview_->setTextFormat(Qt::PlainText);
    // The info colours of the palette, so that the preview reads as a note on a dark scheme too.
    preview_->setAutoFillBackground(true);
    preview_->setBackgroundRole(QPalette::ToolTipBase);
    preview_->setForegroundRole(QPalette::ToolTipText);
    preview_->setMargin(5);
    Client()->addWidget(preview_);

    // Connected after the starting ranges and the type object are set, so that setting them up
    // does not count as an edit.
    Connect(edFieldName_, &QLineEdit::textChanged, this,
            [this] { Edit([this] { Field().SetName(edFieldName_->text().trimmed()); }); });
    fieldType_->OnTypeChosen = [this](const QString& type, TNvObject*) {
        Edit([this, type] {
            // Choosing the current type again changes nothing, even in other letter case:
            // "VARCHAR" over "varchar" does not reach SetTypeText.
            if (type.compare(Field().GetDataTypeName(), Qt::CaseInsensitive) != 0)
                Field().GetDataType()->SetTypeText(type);
        });
    };
    Connect(edSize_, &QSpinBox::valueChanged, this,
            [this] { Edit([this] { Field().GetDataType()->SetSize(edSize_->value()); }); });
    Connect(edPrecision_, &QSpinBox::valueChanged, this,
            [this] { Edit([this] { Field().GetDataType()->SetScale(edPrecision_->value()); }); });
    Connect(edDefaultString_, &QComboBox::editTextChanged, this,
            [this] { Edit([this] { StoreDefault(edDefaultString_->currentText()); }); });
    for (QCheckBox* box : {chNotNull_, chPrimary_}) {
        Connect(box, &QCheckBox::toggled, this, [this] {
            Edit([this] {
                // Both boxes share this handler, and the key is written first. The field is then
                // asked whether it is in the key, and if so the NOT NULL box is not written:
                // checking the primary key with that box empty must not make a key column
                // nullable.
                Field().SetInPrimaryKey(chPrimary_->isChecked());
                if (!Field().IsInPrimaryKey())
                    Field().SetNotNull(chNotNull_->isChecked());
            });
        });
    }
}

void TfmAddField::NormalizeAfterEdit() {
    Field().GetDataType()->ResetSizes();
}

QString TfmAddField::ChosenTypeName() const {
    return Field().GetDataTypeName();
}

// Blank text means that there is no default, not that the default is an empty string: "  " stores
// kNoDefault, and " 0 " stores "0". FillDefault does the reverse and shows a missing default as
// empty text.
void TfmAddField::StoreDefault(const QString& text) {
    Field().SetDefaultValue(text.trimmed().isEmpty() ? kNoDefault : text.trimmed());
}

void TfmAddField::FillDefault() {
    const QString text = Field().HasDefault() ? Field().GetDefaultValue() : QString();
    // Setting the text moves the cursor to its end, so a text that already matches is left alone.
    // LoadFromObject treats the name the same way.
    if (edDefaultString_->currentText() != text)
        edDefaultString_->setEditText(text);
}

void TfmAddField::LoadFromObject() {
    TfmAddTypedObject::LoadFromObject();
    // Setting the controls fires the same signals as the user's edits. Setting chNotNull_, for
    // one, fires the handler shared with chPrimary_ while that box still shows its earlier state.
    // The rollback restores the previous value of locked_, so a lock already held outside stays in
    // force.
    const QScopedValueRollback lock(locked_, true);
    TMetaField& field = Field();
    const TMetaDataType& type = *field.GetDataType();
    if (edFieldName_->text() != field.GetName())
        edFieldName_->setText(field.GetName());
    if (fieldType_->DisplayText().compare(field.GetDataTypeName(), Qt::CaseInsensitive) != 0)
        fieldType_->SetDisplay(field.GetDataTypeName());
    // The range goes before the value, because a spin box clamps to the range in force: a size of
    // 400 set under 1 to 255 would show as 255.
    if (type.HasEditableSize())
        edSize_->setRange(type.GetMinSize(), std::min(type.GetMaxSize(), std::numeric_limits<int>::max()));
    edSize_->setValue(type.GetSize());
    if (type.HasEditableScale())
        edPrecision_->setRange(type.GetMinScale(), type.GetMaxScale());
    edPrecision_->setValue(type.GetScale());
    FillDefault();
    chNotNull_->setChecked(field.IsNotNull());
    chPrimary_->setChecked(field.IsInPrimaryKey());
    const QStringList choices = field.SupportsDefault() ? type.GetDefaultValueChoices() : QStringList();
    QStringList shown;
    for (int index = 0; index < edDefaultString_->count(); ++index)
        shown << edDefaultString_->itemText(index);
    // The list is rebuilt only when the choices differ. Clearing it empties the edit text, and
    // adding items to an empty box selects the first one, so the text is saved before and put back
    // after.
    if (shown != choices) {
        const QString text = edDefaultString_->currentText();
        edDefaultString_->clear();
        edDefaultString_->addItems(choices);
        edDefaultString_->setEditText(text);
    }
    preview_->setText(DescribeType());
}

QString TfmAddField::DescribeType() const {
    return Field().GetDataTypeText();
}

void TfmAddField::UpdateControlStates() {
    TfmAddTypedObject::UpdateControlStates();
    const TMetaField& field = Field();
    const TMetaDataType& type = *field.GetDataType();
    edFieldName_->setEnabled(field.IsNew() || field.CanRename());
    fieldType_->setEnabled(!field.IsComputed());
    edDefaultString_->setEnabled(field.SupportsDefault());
    laDefaultValue_->setEnabled(field.SupportsDefault());
    for (QWidget* control : {static_cast<QWidget*>(edSize_), findChild<QWidget*>("laSize")})
        control->setEnabled(type.HasEditableSize());
    for (QWidget* control : {static_cast<QWidget*>(edPrecision_), findChild<QWidget*>("laPrecision")})
        control->setEnabled(type.HasEditableScale());
    // A key column's NOT NULL box is disabled, in line with the handler that does not write it.
    chNotNull_->setEnabled(field.CanChangeNullability() && !field.IsInPrimaryKey());
    // A column already in the key keeps this box enabled even if it could not be added now, so
    // that it can still be taken out.
    chPrimary_->setEnabled(field.CanBePrimaryKey() || field.IsInPrimaryKey());
}

// Reads the controls, not the field, and trims as the name handler does, so a name of spaces alone
// is refused. It asks only that both texts are present, not that the name is unique or the type
// known.
bool TfmAddField::CanAccept() const {
    return !edFieldName_->text().trimmed().isEmpty() && !fieldType_->DisplayText().trimmed().isEmpty();
}

} // namespace morvane
