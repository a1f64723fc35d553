#include "gui/frames/image_radio_group.h"

#include "widgets/guard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace morvane {

TfrmImageRadioGroup::TfrmImageRadioGroup(int columns, QWidget* parent)
    : TfrmBase(parent), columns_(columns), grid_(new QGridLayout(this)), buttons_(new QButtonGroup(this)) {
    grid_->setContentsMargins({});
    grid_->setVerticalSpacing(6);
    for (int column = 0; column < columns; ++column)
        grid_->setColumnStretch(column, 1);
    Connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RunGuarded(OnChange);
    });
}

void TfrmImageRadioGroup::AddItem(const QString& caption, const QIcon& image) {
    auto* button = new QRadioButton(caption, this);
    button->setIcon(image);
    button->setIconSize({22, 22});
    buttons_->addButton(button, Count());
    Arrange();
}

void TfrmImageRadioGroup::SetTrailingControl(QWidget* control) {
    const int last = Count() - 1;
    grid_->addWidget(control, last % RowCount() + 1, last / RowCount());
}

int TfrmImageRadioGroup::RowCount() const {
    return (Count() + columns_ - 1) / columns_;
}

void TfrmImageRadioGroup::Arrange() {
    const int rows = RowCount();
    for (int index = 0; index < Count(); ++index) {
        grid_->removeWidget(Button(index));
        grid_->addWidget(Button(index), index % rows, index / rows);
    }
}

int TfrmImageRadioGroup::Count() const {
    return int(buttons_->buttons().size());
}

int TfrmImageRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void TfrmImageRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = Button(index))
        button->setChecked(true);
}

QAbstractButton* TfrmImageRadioGroup::Button(int index) const {
    return buttons_->button(index);
}

void TfrmImageRadioGroup::showEvent(QShowEvent*) {
    if (ItemIndex() < 0)
        SetItemIndex(0);
}

} // namespace morvane
