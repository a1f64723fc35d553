/// The two-list pickers that choose the columns of an index or a foreign key.
#pragma once

#include "gui/objects/dual_list.h"

namespace morvane {

/// The included, non-key columns of an index.
class TfrmIndexNonKeyColumns : public TfrmDualList {
    Q_OBJECT

public:
    using TfrmDualList::TfrmDualList;
};

/// The key columns of an index, each with its sort order and, where the index allows it, expressions.
class TfrmIndexColumns : public TfrmIndexNonKeyColumns {
    Q_OBJECT

public:
    using TfrmIndexNonKeyColumns::TfrmIndexNonKeyColumns;

protected:
    bool IsVirtualObject(const TNvObject& object) const override;
    int GetVirtualImageIndex(const QString& /*name*/) const override { return 203; }
    TRow RowFromSelectedObject(const TNvObject& object) const override;
    void StoreRowToObject(const TRow& row, TNvObject& object) const override;
};

/// The own or, in referenced mode, the referenced columns of a foreign key's pairs.
class TfrmForeignKeyColumns : public TfrmDualList {
    Q_OBJECT

public:
    explicit TfrmForeignKeyColumns(bool referenced, QWidget* parent = nullptr)
        : TfrmDualList(parent), referenced_(referenced) {}

    bool IsReferenced() const { return referenced_; }

protected:
    QString GetDisplayName(const TNvObject& object) const override;

private:
    bool referenced_;
};

/// Shows the picker in a dialog; true on OK. Cancel puts back what the picker showed before.
bool ExecutePicker(QWidget* owner, const QString& caption, TfrmDualList& picker);

} // namespace morvane
