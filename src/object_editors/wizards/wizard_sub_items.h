/// The parts of a new object that are made with it, such as a table's columns, keys and indexes: one tab for each
/// list, with its commands. While the object is new, nothing reaches the database from here.
#pragma once

#include "gui/frames/frame_base.h"

#include <functional>

class QTabWidget;

namespace morvane {

class TfrmGridPresentation;
class TNvObject;
class TNvObjectList;

class TfrmWizardSubItems : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmWizardSubItems(QWidget* parent = nullptr);

    /// The lists of parts: those of sub-objects, or of parts of the owner's own statement.
    static bool IsSubItemList(const TNvObjectList& list);

    /// Shows a tab for each list of the object that passes the test.
    void SetObject(TNvObject& object, const std::function<bool(const TNvObjectList&)>& accept);
    void Refresh();
    QTabWidget& Tabs() const { return *tabs_; }
    TfrmGridPresentation* ListView(int index) const;

    /// A part was added, changed or dropped.
    std::function<void()> OnChange;

private:
    QTabWidget* tabs_;
    QList<TfrmGridPresentation*> views_;
};

} // namespace morvane
