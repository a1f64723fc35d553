/// The grid of privilege states behind the privilege pages of an object editor.
#pragma once

#include "gui/frames/frame_base.h"
#include "metadata/objects/meta_object.h"
#include "metadata/security/grant.h"
#include "object_editors/privileges/fixed_band_view.h"

namespace morvane {

class TMemoryTable;
class TMetaGrants;

/// Rows are pairs of a grantee and an object, columns the privileges that can be granted on the object. Every change
/// of a cell goes to the database at once as the grant objects' GRANT and REVOKE statements. A statement that the
/// database refuses is shown, and the grid is then filled again from the catalog.
class TfrmCustomGrants : public TfrmBase {
    Q_OBJECT

public:
    /// The text of a cell whose row lacks that privilege.
    static constexpr const char* kNotApplicable = "--";

    explicit TfrmCustomGrants(QWidget* parent = nullptr);
    ~TfrmCustomGrants() override;

    /// Makes the object the subject and rebuilds the columns and rows; the same object again changes nothing.
    void SetObject(TMetaObject* object);
    TMetaObject* GetSubject() const { return subject_; }
    /// Fills the rows anew from the database, keeping the focused row.
    void Refresh();
    virtual void SetDatabase(TMetaDatabase* database) { database_ = database; }
    TMetaDatabase* GetDatabase() const { return database_; }

    TMemoryTable& Rows() const { return *rows_; }
    TFixedBandView& View() const { return *view_; }
    /// The privileges that have a column, in column order.
    const std::vector<int>& PrivilegeColumns() const { return privileges_; }
    QString ColumnCaption(int privilege) const;
    /// The text of a privilege cell, by the row's position among all rows.
    QString CellText(int row, int privilege) const;
    int FindRow(const TMetaObject* rowObject) const;
    void FocusCell(int row, int privilege);
    int FocusedRow() const;
    /// -1 when the focus is not on a privilege column.
    int FocusedPrivilege() const;
    /// Moves the focused cell to the next state of the cycle.
    void ToggleFocusedCell();
    TPrivilegeState NextState(TPrivilegeState state) const;
    /// What the drop-down of a cell offers: none where the row lacks the privilege, and no grant option where the
    /// row's grantee may not hold it.
    std::vector<TPrivilegeState> OfferedStates(int row, int privilege) const;

    void SetFocusedCellState(TPrivilegeState state);
    /// Every privilege of the focused row.
    void SetRowState(TPrivilegeState state);
    /// The focused privilege of every row.
    void SetColumnState(TPrivilegeState state);

    /// Fires after every update of the actions.
    std::function<void(TfrmCustomGrants& frame)> OnActionsUpdated;

protected:
    /// The fields that describe a row, before the privilege fields: a group, a caption, a link and a picture.
    enum TDescription { dfGroup, dfCaption, dfLink, dfImage, dfFirstExtra };

    virtual QStringList ExtraDescriptionFields() const { return {}; }
    virtual void BuildPrivilegeColumns(TMetaObject& subject) = 0;
    virtual void AfterColumnsBuilt() {}
    virtual void FillGrid(TMetaObject* focusKey) = 0;
    virtual TMetaObject* GetFocusKey() const;
    virtual TMetaObject* GetGrantee(int row) const = 0;
    virtual TMetaObject* GetGrantedObject(int row) const = 0;
    virtual TMetaGrant* FindGrant(int row) const = 0;
    virtual TMetaGrant* AddGrant(int row) = 0;
    /// The row's object of its own, which the edit action opens.
    virtual TMetaObject* GetRowObject(int row) const = 0;
    virtual QString GetGroupCaption(int group) const = 0;
    /// Whether the row's object has the privilege; its cell holds "--" otherwise.
    virtual bool RowHasPrivilege(int row, int privilege) const;
    /// Joins the scripts of several rows' grants.
    virtual QString GetScriptSeparator() const { return "\r\n\r\n"; }

    /// Builds the privilege fields and columns; the states come from the database.
    void BuildColumns(TPrivilegeSet privileges);
    /// Opens an empty table; the links of the old rows are let go of.
    void ClearRows();
    /// Appends a row, with the states of the grant when there is one, or "--" for what the row lacks.
    void AppendRow(int group, TMetaObject& rowObject, const QString& caption, const QStringList& extra,
                   TMetaGrant* grant);
    /// Ends the fill: the grid shows the rows, nothing is applied, and the focus returns to the key.
    void EndFill(TMetaObject* focusKey);
    TMetaObject* LinkedObject(int row) const;
    TMetaGrants* grants_ = nullptr;
    /// The heading of the first column.
    QString captionTitle_;

private:
    class TModel;
    class TDelegate;

    void CreateActions();
    bool IsStateAvailable(TPrivilegeState state) const;
    bool CanSetCell(TPrivilegeState state) const;
    bool CanSetRow(TPrivilegeState state) const;
    bool CanSetColumn(TPrivilegeState state) const;
    bool CanHoldGrantOption(int row) const;
    void WriteCells(const std::vector<std::pair<int, int>>& cells, TPrivilegeState state);
    /// Brings the rows' grants in line with their cells; true when one of them changed.
    bool SynchronizeRow(int row);
    void ApplyChanges(const std::vector<int>& rows);
    void ApplyFailed(const QString& message);
    void DoUpdateActions() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TMetaObject* subject_ = nullptr;
    TMetaDatabase* database_ = nullptr;
    std::unique_ptr<TMemoryTable> rows_;
    std::vector<TNvObjectLink> links_;
    std::vector<int> privileges_;
    int availableStates_ = 0;
    TModel* model_;
    TFixedBandView* view_;
    bool busy_ = false;
};

} // namespace morvane
