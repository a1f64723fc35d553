/// A combo box of values to tick; its text is the ticked values joined by a delimiter, as a set column holds them.
#pragma once

#include <QComboBox>

namespace morvane {

class TCheckComboBox : public QComboBox {
public:
    TCheckComboBox(const QStringList& values, QString delimiter, QWidget* parent = nullptr);
    /// Ticks the values that the text names; names that are not listed are dropped.
    void SetText(const QString& text);
    QString Text() const;

private:
    QString delimiter_;
};

} // namespace morvane
