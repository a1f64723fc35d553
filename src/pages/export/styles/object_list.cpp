/*
 * Reports focus changes of a list through a callback; refilling the list reports just once, at the
 * end.
 */
#include "pages/export/styles/object_list.h"

#include "widgets/guard.h"
#include "widgets/icons.h"

namespace morvane {

TfrmTreeListObject::TfrmTreeListObject(QWidget* parent) : QListWidget(parent) {
    Connect(this, &QListWidget::currentRowChanged, this, [this] { Fire(OnFocusChange); });
}

void TfrmTreeListObject::SetNodes(const QStringList& texts, int focusedIndex) {
    {
        const QSignalBlocker quiet(this);
        clear();
        for (const QString& text : texts)
            addItem(new QListWidgetItem(ThemeIcon("format-text-color"), text));
        // Of three nodes, index 7 focuses the last; an empty list gives -1, no focus.
        setCurrentRow(std::min(std::max(focusedIndex, 0), count() - 1));
    }
    Fire(OnFocusChange);
}

} // namespace morvane
