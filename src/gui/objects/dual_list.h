#pragma once

#include "gui/frames/frame_base.h"

#include <QVariantHash>

#include <optional>

namespace morvane {

class TNvObject;
class TNvObjectList;

/// Picks and orders items of a source list, such as the columns of an index. The choice reaches the selected list,
/// or without one the marks of the source objects, only through ApplySelection.
class TfrmDualList : public TfrmBase {
    Q_OBJECT

public:
    /// An entry on either side.
    struct TRow {
        QString Name;
        int ImageIndex = -1;
        /// The name is not one of the source list.
        bool IsVirtual = false;
        /// Whatever else a descendant keeps, such as a sort order.
        QVariantHash Values;
    };

    explicit TfrmDualList(QWidget* parent = nullptr);

    /// Both are borrowed. UpdateItems must follow.
    void SetLists(TNvObjectList* source, TNvObjectList* selected);
    void UpdateItems();
    void ApplySelection();
    bool IsChanged() const;

    /// The titles above the two lists.
    void SetListCaptions(const QString& available, const QString& selected);
    void SetAddingAllowed(bool allowed) { addingAllowed_ = allowed; }
    bool IsAddingAllowed() const { return addingAllowed_; }
    void AddVirtualItem(const QString& name);
    void RenameCurrentRow(const QString& name);
    void DeleteCurrentRow();
    QList<TRow> SelectedRows() const;
    /// The chosen row that has the focus.
    std::optional<TRow> CurrentRow() const;
    /// Keeps a value of a descendant, such as a sort order, in the chosen row that has the focus.
    void SetCurrentRowValue(const QString& key, const QVariant& value);
    bool HasRows() const { return SelectedRowCount() > 0; }
    int SelectedRowCount() const;
    /// How many chosen rows the user has highlighted.
    int HighlightedRowCount() const;
    QString GetSelectedItemsText() const;
    TNvObject* GetSelectedOwner() const;
    TNvObjectList* GetSourceList() const { return source_; }

    /// Shows a "Close window" button, for a frame that drops down from an editor.
    void SetOnClose(std::function<void()> handler);

    std::function<void()> OnItemAdded;
    std::function<void()> OnItemRemoved;
    std::function<bool(const TRow& row)> OnCanAdd;

protected:
    virtual void ListsAssigned() {}
    virtual bool IsVirtualObject(const TNvObject& /*object*/) const { return false; }
    virtual int GetVirtualImageIndex(const QString& /*name*/) const { return -1; }
    virtual void VirtualRowDblClick() { DeleteCurrentRow(); }
    virtual QString GetDisplayName(const TNvObject& object) const;
    virtual TRow RowFromSourceObject(const TNvObject& object) const;
    virtual TRow RowFromSelectedObject(const TNvObject& object) const;
    virtual void StoreRowToObject(const TRow& row, TNvObject& object) const;
    virtual bool RowMatchesObject(const TRow& row, const TNvObject& object) const;
    /// How a chosen row reads in the joined text of the choice.
    virtual QString GetRowText(const TRow& row) const { return row.Name; }
    virtual void CurrentRowChanged() {}
    /// Puts a control of a descendant below the two lists.
    void AddBelowLists(QWidget* control);
    /// Shows a value that the rows keep under the key in a column of the available list; call before UpdateItems.
    void AddAvailableColumn(const QString& key, const QString& caption);

private:
    class TAvailable;
    class TChosen;

    QLayout* NewButtons(std::initializer_list<TActionInfo> commands);
    void AddItems(bool all);
    void RemoveItems(bool all);
    bool IsCurrentRowVirtual() const;

    TAvailable* available_;
    TChosen* chosen_;
    TAction* close_;
    TNvObjectList* source_ = nullptr;
    TNvObjectList* selected_ = nullptr;
    bool addingAllowed_ = true;
};

} // namespace morvane
