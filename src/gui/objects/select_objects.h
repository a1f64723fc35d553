#pragma once

#include "gui/forms/dialog.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvane {

class TNvObject;

/// Offers objects, grouped by kind, with a box that filters them by name. Several are chosen by ticks, a single one
/// by selecting it.
class TfmSelectObjects : public TfmOKDialog {
    Q_OBJECT

public:
    TfmSelectObjects(const std::vector<TNvObject*>& objects, bool multiple, QWidget* owner = nullptr);

    /// In the order in which they were offered; the filter does not take back a tick.
    std::vector<TNvObject*> ChosenObjects() const;
    /// Ticks or selects the object that is shown under that name; false when there is none.
    bool Choose(const QString& name);

protected:
    bool CanAccept() const override;
    QWidget* GetInitialFocusControl() const override;
    QString GetStorageKey() const override;
    QString GetStorageSection() const override { return "SelectObjects"; }

private:
    void Fill(const std::vector<TNvObject*>& objects);
    void ApplyFilter();
    void TickShown(bool ticked);
    bool IsChosen(const QTreeWidgetItem& node) const;

    bool multiple_;
    QLineEdit* filter_;
    QTreeWidget* tree_;
    QList<std::pair<QTreeWidgetItem*, TNvObject*>> nodes_;
};

} // namespace morvane
