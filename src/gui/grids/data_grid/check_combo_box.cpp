/*
 * Keeps a tick for each value in an item model and shows the ticked ones, joined, in a read-only
 * line edit. The ticks are the only state: Text is computed from them, and each change of an item
 * rewrites the line.
 */
#include "gui/grids/data_grid/check_combo_box.h"

#include <QLineEdit>
#include <QStandardItemModel>

namespace morvane {

TCheckComboBox::TCheckComboBox(const QStringList& values, QString delimiter, QWidget* parent)
    : QComboBox(parent), delimiter_(std::move(delimiter)) {
    auto* items = new QStandardItemModel(this);
    for (const QString& value : values) {
        auto* item = new QStandardItem(value);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, even an unticked one.
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        items->appendRow(item);
    }
    setModel(items);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    connect(items, &QStandardItemModel::itemChanged, this, [this] { lineEdit()->setText(Text()); });
}

// Names must match exactly, spaces included.
void TCheckComboBox::SetText(const QString& text) {
    const QStringList chosen = text.split(delimiter_, Qt::SkipEmptyParts);
    auto* items = static_cast<QStandardItemModel*>(model());
    for (int row = 0; row < items->rowCount(); ++row)
        items->item(row)->setCheckState(chosen.contains(items->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
    // Needed when no tick changed, as itemChanged then stays silent.
    lineEdit()->setText(Text());
}

// Follows the list's order, not that of the text set: "c;a" comes back as "a;c".
QString TCheckComboBox::Text() const {
    QStringList chosen;
    const auto* items = static_cast<const QStandardItemModel*>(model());
    for (int row = 0; row < items->rowCount(); ++row)
        if (items->item(row)->checkState() == Qt::Checked)
            chosen += items->item(row)->text();
    return chosen.join(delimiter_);
}

} // namespace morvane
