#pragma once

#include <QComboBox>

#include <optional>

namespace morvane {

/// An editable drop-down whose entries are appended to its text in place of replacing it.
class TTagComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TTagComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

private:
    std::optional<QString> textBeforePopup_;
};

} // namespace morvane
