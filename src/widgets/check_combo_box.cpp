/*
 * Turns a combo box into a list of check boxes by keeping the entries in an own item model and
 * handling the popup's mouse and key events itself. Clicks and keys end in Toggle, which changes
 * the item's check state; the model's change signal then refreshes the tooltip and the line and
 * calls OnChange. The painted line comes from the ticked entries, not from the combo box's current
 * entry.
 */
#include "widgets/check_combo_box.h"

#include "widgets/guard.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace morvane {

TCheckComboBox::TCheckComboBox(QWidget* parent) : QComboBox(parent), items_(new QStandardItemModel(this)) {
    setModel(items_);
    // Mouse events arrive at the viewport and key events at the view itself, so both need the
    // filter. Qt asks the filter installed last first, which puts this one ahead of the combo
    // box's own.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    Connect(items_, &QStandardItemModel::itemChanged, this, [this] {
        setToolTip(DisplayText());
        update();
        if (!quiet_ && OnChange)
            OnChange();
    });
}

void TCheckComboBox::AddItem(const QString& text, bool checked) {
    // The former value is put back at the end rather than false, so a surrounding quiet section
    // stays quiet.
    const bool wasQuiet = std::exchange(quiet_, true);
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    items_->appendRow(item);
    quiet_ = wasQuiet;
    setToolTip(DisplayText());
}

void TCheckComboBox::ClearItems() {
    const bool wasQuiet = std::exchange(quiet_, true);
    items_->clear();
    quiet_ = wasQuiet;
    setToolTip({});
    update();
}

bool TCheckComboBox::IsChecked(int index) const {
    const QStandardItem* item = items_->item(index);
    return item && item->checkState() == Qt::Checked;
}

// An index without an entry is ignored. A change made here by code reaches OnChange just like one
// made by the user.
void TCheckComboBox::SetChecked(int index, bool checked) {
    if (QStandardItem* item = items_->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QStringList TCheckComboBox::CheckedTexts() const {
    QStringList texts;
    for (int index = 0; index < items_->rowCount(); ++index) {
        if (IsChecked(index))
            texts << items_->item(index)->text();
    }
    return texts;
}

// With "A" and "C" ticked and the default delimiter this gives "A, C".
QString TCheckComboBox::DisplayText() const {
    const QStringList texts = CheckedTexts();
    return texts.isEmpty() ? emptyText_ : texts.join(delimiter_);
}

void TCheckComboBox::SetDelimiter(const QString& delimiter) {
    delimiter_ = delimiter;
    update();
}

void TCheckComboBox::SetEmptyText(const QString& text) {
    emptyText_ = text;
    update();
}

void TCheckComboBox::Toggle(int index) {
    SetChecked(index, !IsChecked(index));
}

void TCheckComboBox::showPopup() {
    // From here on hidePopup refuses to close the list while the pointer is over it.
    keepOpen_ = true;
    QComboBox::showPopup();
}

void TCheckComboBox::hidePopup() {
    // A click on an entry ticks it; the list closes on a click elsewhere or on Escape.
    if (keepOpen_ && view()->underMouse())
        return;
    keepOpen_ = false;
    QComboBox::hidePopup();
}

bool TCheckComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QModelIndex index = view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A release on blank space ticks nothing, but it is consumed too, because the combo box
        // would otherwise choose an entry and close the list.
        if (index.isValid())
            Toggle(index.row());
        return true;
    }
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a current entry the row is -1, for which SetChecked does nothing.
            Toggle(view()->currentIndex().row());
            return true;
        }
        if (key == Qt::Key_Escape) {
            // The base method is called directly, since the override would only decide again by
            // the position of the pointer.
            keepOpen_ = false;
            QComboBox::hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TCheckComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    // The style option arrives with the current entry's icon and text; both are replaced, and the
    // joined texts are shortened to the width of the edit field so that they do not run under the
    // arrow.
    initStyleOption(&option);
    option.currentIcon = {};
    option.currentText = fontMetrics().elidedText(
        DisplayText(), Qt::ElideRight,
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace morvane
