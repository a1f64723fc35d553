/*
 * Builds a dialog with a row of controls per parameter and copies the values back when it closes
 * with OK. The constructor loads the rows from the caller's vector, and FormCloseQuery writes them
 * into the same vector through params_ and indexes_. The vector must therefore outlive the dialog
 * and keep its size and order while the dialog is open.
 */
#include "tools/sql/input_params_dialog.h"

#include "core/localization/localizer.h"
#include "widgets/guard.h"

#include <QScrollArea>

namespace morvane {

TfrmParamControls::TfrmParamControls(QWidget* parent) : TfrmBase(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    name_ = new QLabel("[Param Name]");
    name_->setObjectName("laParamName");
    null_ = new QCheckBox(LookupLangString("langNull", "Null"));
    null_->setObjectName("chNull");
    value_ = new QLineEdit;
    value_->setObjectName("edValue");
    name_->setBuddy(value_);
    layout->addWidget(name_);
    layout->addWidget(value_, 1);
    layout->addWidget(null_);
    Connect(null_, &QCheckBox::toggled, this, [this] { UpdateControls(); });
}

void TfrmParamControls::LoadFromParam(const TQueryParam& param) {
    name_->setText(param.Name);
    null_->setChecked(param.Value.IsNull());
    value_->setText(param.Value.IsNull() ? QString() : param.Value.ToText());
}

void TfrmParamControls::SaveToParam(TQueryParam& param) const {
    // The box decides and not the text: an unticked box with an empty field stores an empty text,
    // which differs from NULL.
    param.Value = null_->isChecked() ? TValue() : TValue(value_->text());
}

bool TfrmParamControls::IsValueEnabled() const {
    return !null_->isChecked();
}

void TfrmParamControls::UpdateControls() {
    value_->setEnabled(IsValueEnabled());
}

TfmInputParams::TfmInputParams(QWidget* owner, std::vector<TQueryParam>& params) : TfmOKDialog(owner), params_(params) {
    setWindowTitle(LookupLangString("langParameters", "Parameters"));
    auto* area = new QScrollArea;
    area->setObjectName("ScrollBox");
    area->setWidgetResizable(true);
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    for (int i = 0; i < int(params.size()); ++i) {
        if (params[i].Direction == pdOutput || params[i].Direction == pdResult)
            continue;
        auto* row = new TfrmParamControls;
        row->LoadFromParam(params[i]);
        row->UpdateControls();
        layout->addWidget(row);
        rows_ << row;
        // Rows and parameters count differently once an output is skipped: for output, input,
        // input the list holds 1, 2.
        indexes_ << i;
    }
    layout->addStretch();
    area->setWidget(rows);
    Client()->addWidget(area);
    if (!rows_.isEmpty())
        rows_.first()->ValueEdit()->setFocus();
}

bool TfmInputParams::FormCloseQuery() {
    if (!TfmOKDialog::FormCloseQuery())
        return false;
    // The base form may still refuse to close, so nothing is written before it agrees. Any result
    // other than OK leaves the caller's values as they were.
    if (ModalResult() == mrOk) {
        for (int row = 0; row < rows_.size(); ++row)
            rows_[row]->SaveToParam(params_[indexes_[row]]);
    }
    return true;
}

bool InputParams(std::vector<TQueryParam>& params, QWidget* owner) {
    TfmInputParams dialog(owner, params);
    return dialog.Execute();
}

} // namespace morvane
