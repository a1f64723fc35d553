/// The two-list pickers that choose the columns of an index or a foreign key.
#pragma once

#include "gui/objects/dual_list.h"

class QComboBox;
class QToolButton;

namespace morvane {

class TMetaIndex;

/// The included, non-key columns of an index; the available columns show their data types.
class TfrmIndexNonKeyColumns : public TfrmDualList {
    Q_OBJECT

public:
    explicit TfrmIndexNonKeyColumns(QWidget* parent = nullptr);

protected:
    void ListsAssigned() override;
    TRow RowFromSourceObject(const TNvObject& object) const override;
    TRow RowFromSelectedObject(const TNvObject& object) const override;
    bool RowMatchesObject(const TRow& row, const TNvObject& object) const override;
};

/// The key columns of an index, each with its sort order and, where the index allows it, expressions.
class TfrmIndexColumns : public TfrmIndexNonKeyColumns {
    Q_OBJECT

public:
    explicit TfrmIndexColumns(QWidget* parent = nullptr);

    bool SupportsSortOrder() const;
    /// Asks for an expression, and adds it as a chosen item that is no column.
    void AddExpression();
    /// Removes the current item when it is the only one highlighted and an expression.
    void RemoveExpression();

protected:
    void ListsAssigned() override;
    bool IsVirtualObject(const TNvObject& object) const override;
    int GetVirtualImageIndex(const QString& /*name*/) const override { return 203; }
    void VirtualRowDblClick() override;
    TRow RowFromSourceObject(const TNvObject& object) const override;
    TRow RowFromSelectedObject(const TNvObject& object) const override;
    void StoreRowToObject(const TRow& row, TNvObject& object) const override;
    bool RowMatchesObject(const TRow& row, const TNvObject& object) const override;
    QString GetRowText(const TRow& row) const override;
    void CurrentRowChanged() override;

private:
    const TMetaIndex* Index() const;

    QWidget* sortPanel_;
    QComboBox* clnSorting_;
    QToolButton* bAddExpression_;
    QToolButton* bRemoveExpression_;
};

/// The own or, in referenced mode, the referenced columns of a foreign key's pairs.
class TfrmForeignKeyColumns : public TfrmDualList {
    Q_OBJECT

public:
    explicit TfrmForeignKeyColumns(bool referenced, QWidget* parent = nullptr)
        : TfrmDualList(parent), referenced_(referenced) {}

    bool IsReferenced() const { return referenced_; }

protected:
    void ListsAssigned() override;
    QString GetDisplayName(const TNvObject& object) const override;

private:
    bool referenced_;
};

/// Shows the picker in a dialog; true on OK. Cancel puts back what the picker showed before.
bool ExecutePicker(QWidget* owner, const QString& caption, TfrmDualList& picker);

} // namespace morvane
