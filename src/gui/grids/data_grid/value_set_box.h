/// The editor of a set column: its values to tick, read and written as the ticked values joined by the column's
/// delimiter, as the column holds them.
#pragma once

#include "widgets/check_combo_box.h"

namespace morvane {

class TValueSetBox : public TCheckComboBox {
public:
    TValueSetBox(const QStringList& values, const QString& delimiter, QWidget* parent = nullptr);
    /// Ticks the values that the text names; names that are not listed are dropped.
    void SetText(const QString& text);
    QString Text() const;

private:
    QString delimiter_;
};

} // namespace morvane
