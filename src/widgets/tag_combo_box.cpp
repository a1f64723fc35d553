#include "widgets/tag_combo_box.h"

#include "widgets/guard.h"

namespace morvane {

TTagComboBox::TTagComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(NoInsert);
    setCompleter(nullptr);
    Connect(this, &QComboBox::activated, this, [this] {
        if (const std::optional<QString> text = std::exchange(textBeforePopup_, {}))
            setEditText(*text + itemText(currentIndex()));
    });
}

void TTagComboBox::showPopup() {
    textBeforePopup_ = currentText();
    QComboBox::showPopup();
}

void TTagComboBox::hidePopup() {
    QComboBox::hidePopup();
    // Not at once: a pick is announced only after the list has closed.
    Post(this, [this] { textBeforePopup_.reset(); });
}

} // namespace morvane
