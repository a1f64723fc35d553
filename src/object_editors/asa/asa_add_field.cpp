#include "object_editors/asa/asa_add_field.h"

#include "asa/tables/asa_field.h"
#include "asa/types/asa_data_type.h"
#include "asa/types/asa_default_kind.h"
#include "core/localization/localizer.h"
#include "gui/manager/form_manager.h"
#include "widgets/edits.h"
#include "widgets/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace morvane {
namespace {

/// None for a text that names no kind.
TASADefaultKind DefaultKindFromName(const QString& name) {
    return TASADefaultKind(std::max<qsizetype>(0, DefaultKindNames().indexOf(name)));
}

} // namespace

TfmASAAddField::TfmASAAddField(QWidget* owner, TASAField& field, bool inPlace) : TfmAddField(owner, field, inPlace) {}

TASAField& TfmASAAddField::ASAField() const {
    return *As<TASAField>(&Field());
}

void TfmASAAddField::InitControls() {
    TfmAddField::InitControls();
    const auto lang = [](const char* key, const char* text) { return LookupLangString(key, text); };
    cbAutoincrement_ = new QCheckBox(lang("langAutoincrementAmp", "&Autoincrement"), this);
    cbAutoincrement_->setObjectName("cbAutoincrement");
    Flags()->addWidget(cbAutoincrement_, 2, 0);

    // The kind of default stands above the user's own default, the formula below it.
    auto* form = qobject_cast<QFormLayout*>(Client()->itemAt(0)->layout());
    cbDefaultValueKind_ = new QComboBox(this);
    cbDefaultValueKind_->setObjectName("cbDefaultValueKind");
    auto* kindLabel = new QLabel(lang("langDefaultValueAmp", "&Default value"), this);
    kindLabel->setObjectName("laDefaultValue");
    kindLabel->setBuddy(cbDefaultValueKind_);
    form->insertRow(2, kindLabel, cbDefaultValueKind_);
    laDefaultValue_->setText(lang("langUserDefualtValue", "User default &value"));
    laDefaultValue_->setObjectName("laUserDefualtValue");
    auto* formula = new TButtonEdit(this);
    formula->setObjectName("edFormula");
    formula->OnButtonClick = [this, formula] {
        QString text = formula->text();
        const auto& edit = GetFormManager().Factories.EditText;
        if (edit && edit(text, LookupLangString("langFormula", "Formula"), false, hkPlainText))
            formula->setText(text);
    };
    edFormula_ = formula;
    auto* formulaLabel = new QLabel(lang("langFormulaAmp", "For&mula"), this);
    formulaLabel->setObjectName("laFormula");
    formulaLabel->setBuddy(edFormula_);
    form->addRow(formulaLabel, edFormula_);
    meComment_ = new QPlainTextEdit(this);
    meComment_->setObjectName("meComment");
    meComment_->setMaximumHeight(70);
    auto* commentLabel = new QLabel(lang("langCommentAmp", "&Comment"), this);
    commentLabel->setObjectName("laComment");
    commentLabel->setBuddy(meComment_);
    Client()->insertWidget(Client()->count() - 1, commentLabel);
    Client()->insertWidget(Client()->count() - 1, meComment_);

    Connect(cbAutoincrement_, &QCheckBox::toggled, this, [this] {
        Edit([this] {
            ASAField().SetDefaultKind(cbAutoincrement_->isChecked() ? dkAutoIncrement : dkNone);
            if (cbAutoincrement_->isChecked())
                PrimaryBox()->setChecked(true);
        });
    });
    Connect(cbDefaultValueKind_, &QComboBox::currentTextChanged, this, [this] {
        Edit([this] {
            if (!cbAutoincrement_->isChecked())
                ASAField().SetDefaultKind(DefaultKindFromName(cbDefaultValueKind_->currentText()));
        });
    });
    Connect(edFormula_, &QLineEdit::textChanged, this, [this] {
        Edit([this] {
            ASAField().SetComputed(!edFormula_->text().trimmed().isEmpty());
            // Kept as typed: trimming while the user types would swallow each blank.
            ASAField().SetFormula(edFormula_->text());
        });
    });
    Connect(meComment_, &QPlainTextEdit::textChanged, this,
            [this] { Edit([this] { ASAField().SetComment(meComment_->toPlainText()); }); });
}

quint32 TfmASAAddField::AllowedKinds() const {
    if (cbAutoincrement_->isChecked())
        return 0;
    const auto* type = dynamic_cast<const TASADataType*>(ASAField().GetDataType());
    const quint32 allowed = type ? type->GetAllowedDefaultKinds() : DefaultKinds(dkNone, dkExpression);
    // The box stands for AUTOINCREMENT; GLOBAL AUTOINCREMENT is a kind of the list.
    return allowed & ~DefaultKinds(dkAutoIncrement);
}

void TfmASAAddField::FillDefaultKinds() {
    const QSignalBlocker blocker(cbDefaultValueKind_);
    const QStringList names = DefaultKindNames();
    cbDefaultValueKind_->clear();
    for (int kind = 0; kind < int(names.size()); ++kind) {
        if (AllowedKinds() & (1U << kind))
            cbDefaultValueKind_->addItem(names[kind]);
    }
    cbDefaultValueKind_->setCurrentText(names.value(ASAField().GetDefaultKind()));
}

void TfmASAAddField::LoadFromObject() {
    TfmAddField::LoadFromObject();
    const QSignalBlocker autoBlocker(cbAutoincrement_);
    const auto* type = dynamic_cast<const TASADataType*>(ASAField().GetDataType());
    const bool counts = type && (type->GetAllowedDefaultKinds() & DefaultKinds(dkAutoIncrement));
    cbAutoincrement_->setChecked(counts && ASAField().GetDefaultKind() == dkAutoIncrement);
    FillDefaultKinds();
    if (edFormula_->text() != ASAField().GetFormula()) {
        const QSignalBlocker formulaBlocker(edFormula_);
        edFormula_->setText(ASAField().GetFormula());
    }
    if (meComment_->toPlainText() != ASAField().GetComment()) {
        const QSignalBlocker commentBlocker(meComment_);
        meComment_->setPlainText(ASAField().GetComment());
    }
}

void TfmASAAddField::StoreDefault(const QString& text) {
    // A blank typed first would otherwise end the expression and disable the box under the user's hands; the
    // statement trims what was typed.
    if (ASAField().GetDefaultKind() == dkExpression)
        ASAField().SetDefaultValue(text);
    else
        TfmAddField::StoreDefault(text);
}

void TfmASAAddField::UpdateControlStates() {
    TfmAddField::UpdateControlStates();
    TASAField& field = ASAField();
    for (QWidget* control : {static_cast<QWidget*>(edFormula_), findChild<QWidget*>("laFormula")})
        control->setEnabled(field.CanHaveFormula());
    for (QWidget* control : {static_cast<QWidget*>(meComment_), findChild<QWidget*>("laComment")})
        control->setEnabled(field.IsCommentable());
    const auto* type = dynamic_cast<const TASADataType*>(field.GetDataType());
    const bool counts = type && (type->GetAllowedDefaultKinds() & DefaultKinds(dkAutoIncrement));
    if (!counts && field.GetDefaultKind() == dkAutoIncrement) {
        // The box clears for a type that counts nothing, and the kind that it stands for goes with it.
        const QSignalBlocker quiet(cbAutoincrement_);
        cbAutoincrement_->setChecked(false);
        field.SetDefaultKind(dkNone);
        FillDefaultKinds();
    }
    cbAutoincrement_->setEnabled(!field.IsComputed() && counts);
    const bool kinds = field.SupportsDefault() || field.GetDefaultKind() != dkNone;
    cbDefaultValueKind_->setEnabled(kinds && AllowedKinds() != 0 && !cbAutoincrement_->isChecked());
    findChild<QWidget*>("laDefaultValue")->setEnabled(cbDefaultValueKind_->isEnabled());
    const bool userDefault = !field.IsComputed() && cbDefaultValueKind_->isEnabled() &&
                             cbDefaultValueKind_->currentText() == DefaultKindNames().value(dkExpression);
    edDefaultString_->setEnabled(userDefault);
    laDefaultValue_->setEnabled(userDefault);
}

} // namespace morvane
