/*
 * Keeps loading apart from editing for the connection frames, and backs their drop-downs with
 * recent lists. While LoadOptions fills the controls a flag makes Changed ignore their signals; at
 * other times Changed first refreshes the control states and then fires OnChange.
 */
#include "gui/connection/connection_part.h"

#include "core/settings/app_settings.h"
#include "core/system/registry_routines.h"
#include "widgets/guard.h"

#include <QComboBox>
#include <QScopedValueRollback>

namespace morvane {

void TfrmConnectionPart::AfterConstruction() {
    TfrmBase::AfterConstruction();
    UpdateControlStates();
}

void TfrmConnectionPart::LoadOptions(const TConnectionOptions& options) {
    // Controls that are made only on initialization must exist before values are put into them.
    Initialize();
    // The old value comes back even when loading throws, so later edits are not lost.
    const QScopedValueRollback loading(loading_, true);
    LoadFromOptions(options);
    // Changed was muted during the load, so the states must be refreshed here.
    UpdateControlStates();
}

void TfrmConnectionPart::Changed() {
    if (loading_)
        return;
    RunGuarded([this] {
        UpdateControlStates();
        Fire(OnChange);
    });
}

void MakeHistoryBox(QComboBox& box) {
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setCompleter(nullptr);
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SetHistory(QComboBox& box, const QStringList& items) {
    const QSignalBlocker quiet(box);
    // Clearing the box and adding a first item both alter the edit text, so it is kept and put
    // back.
    const QString text = box.currentText();
    box.clear();
    box.addItems(items);
    box.setEditText(text);
}

namespace {

QString RecentListKey(const QString& list) {
    // Without settings the key is empty, which both callers take as having no list.
    return CommonAppSettings() ? CommonAppSettings()->GetRecentsKey() + "\\" + list : QString();
}

} // namespace

QStringList LoadRecentList(const QString& list) {
    const QString key = RecentListKey(list);
    return key.isEmpty() ? QStringList() : LoadMRUList(key);
}

void AddToRecentList(const QString& list, const QString& item) {
    const QString key = RecentListKey(list);
    if (key.isEmpty())
        return;
    QStringList items = LoadMRUList(key);
    SaveMRUList(items, item, key);
}

} // namespace morvane
