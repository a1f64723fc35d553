#include "pages/common/record_limit.h"

#include "core/localization/localizer.h"
#include "pages/common/controls.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QRadioButton>

namespace morvane {

namespace {

constexpr int kInitialCount = 100;

} // namespace

TfrmRecordLimit::TfrmRecordLimit(const QString& allCaption, const QString& onlyCaption, QWidget* parent)
    : QWidget(parent), all_(NewControl<QRadioButton>("rbAllRecords", allCaption)),
      only_(NewControl<QRadioButton>("rbOnlyRecords", onlyCaption)),
      count_(NewSpinBox("seRecordCount", 1, kInitialCount)) {
    QHBoxLayout* limited = NewRow();
    limited->addWidget(only_);
    limited->addWidget(count_);
    limited->addWidget(NewLabelFor(LookupLangString("langRecords", "record(s)"), count_));
    limited->addStretch();
    QVBoxLayout* column = NewColumn(this, 0, 4);
    column->addWidget(all_);
    column->addLayout(limited);

    const auto updateCount = [this] { SetControlEnabledWithLabel(count_, IsLimited()); };
    Connect(only_, &QRadioButton::toggled, this, updateCount);
    all_->setChecked(true);
    updateCount();
}

bool TfrmRecordLimit::IsLimited() const {
    return only_->isChecked();
}

int TfrmRecordLimit::Count() const {
    return count_->value();
}

void TfrmRecordLimit::SetLimit(bool limited, qint64 count) {
    // A count below 1 has always meant no limit.
    (limited && count > 0 ? only_ : all_)->setChecked(true);
    count_->setValue(int(std::min<qint64>(count, count_->maximum())));
}

} // namespace morvane
