#include "tools/blob/setup_blob_presentation.h"

#include "platform/errors.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvane {

TfrmSetupBlobPresentation::TfrmSetupBlobPresentation(const QString& fieldName, QWidget* parent)
    : QWidget(parent), header_(new QLabel(tr("Enable inline images for \"%1\" field").arg(fieldName))),
      common_(new QRadioButton(tr("&Display contents of this field in a common way"))),
      inline_(new QRadioButton(tr("This field &contains images and I want to display them directly in the grid"))),
      fit_(new QGroupBox(tr("Image fit"))), rowHeightLabel_(new QLabel(tr("&Row height"))), rowHeight_(new QSpinBox) {
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    header_->setWordWrap(true);
    common_->setChecked(true);
    inline_->setMinimumWidth(inline_->sizeHint().width());
    // In the order of the fit modes' numbers: original, fit width, fit height, fit visible.
    const char* const captions[] = {QT_TR_NOOP("&Original"), QT_TR_NOOP("Fit to cell &width"),
                                    QT_TR_NOOP("Fit to cell &height"), QT_TR_NOOP("Fit &visible")};
    auto* fitLayout = new QVBoxLayout(fit_);
    for (int mode = 0; mode < 4; ++mode) {
        fits_[mode] = new QRadioButton(tr(captions[mode]));
        fitLayout->addWidget(fits_[mode]);
    }
    fits_[0]->setChecked(true);
    rowHeight_->setRange(16, 2000);
    rowHeight_->setValue(70);
    rowHeightLabel_->setBuddy(rowHeight_);
    auto* height = new QFormLayout;
    height->addRow(rowHeightLabel_, rowHeight_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(common_);
    layout->addWidget(inline_);
    layout->addWidget(fit_);
    layout->addLayout(height);
    layout->addStretch();
    connect(common_, &QRadioButton::toggled, this, &TfrmSetupBlobPresentation::UpdateControls);
    UpdateControls();
}

QString TfrmSetupBlobPresentation::Title() const {
    return header_->text();
}

void TfrmSetupBlobPresentation::UpdateControls() {
    const bool on = inline_->isChecked();
    fit_->setEnabled(on);
    rowHeightLabel_->setEnabled(on);
    rowHeight_->setEnabled(on);
}

bool TfrmSetupBlobPresentation::GetShowInlineImage() const {
    return inline_->isChecked();
}

void TfrmSetupBlobPresentation::SetShowInlineImage(bool on) {
    (on ? inline_ : common_)->setChecked(true);
    UpdateControls();
}

TImageFitMode TfrmSetupBlobPresentation::GetFitMode() const {
    for (int mode = 0; mode < 4; ++mode)
        if (fits_[mode]->isChecked())
            return TImageFitMode(mode);
    return TImageFitMode::Original;
}

void TfrmSetupBlobPresentation::SetFitMode(TImageFitMode mode) {
    const int index = int(mode);
    if (index < 0 || index > 3)
        throw EError("Unknown type of fit mode");
    fits_[index]->setChecked(true);
}

int TfrmSetupBlobPresentation::GetRowHeight() const {
    return rowHeight_->value();
}

void TfrmSetupBlobPresentation::SetRowHeight(int height) {
    rowHeight_->setValue(height);
}

} // namespace morvane
