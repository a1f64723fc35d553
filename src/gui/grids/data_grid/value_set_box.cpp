#include "gui/grids/data_grid/value_set_box.h"

namespace morvane {

TValueSetBox::TValueSetBox(const QStringList& values, const QString& delimiter, QWidget* parent)
    : TCheckComboBox(parent), delimiter_(delimiter) {
    SetDelimiter(delimiter);
    for (const QString& value : values)
        AddItem(value);
}

void TValueSetBox::SetText(const QString& text) {
    const QStringList chosen = text.split(delimiter_, Qt::SkipEmptyParts);
    for (int index = 0; index < count(); ++index)
        SetChecked(index, chosen.contains(itemText(index)));
}

QString TValueSetBox::Text() const {
    return CheckedTexts().join(delimiter_);
}

} // namespace morvane
