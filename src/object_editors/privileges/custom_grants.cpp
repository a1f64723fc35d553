/*
 * Shows and edits privilege states in a two-level grid, with group rows above and rows of one
 * grantee and one object below. A memory table holds the cell texts, the model arranges its
 * records into the tree, and the delegate paints the states and offers them in a drop-down. A
 * subclass fills the table through BuildColumns, ClearRows, AppendRow and EndFill, in that order.
 * Drop-down, Space, double click and actions all end in WriteCells, which changes the table first
 * and then has the grants send their statements. A row is known by its record position, which is
 * also its position in links_, so table and links must grow and empty together.
 */
#include "object_editors/privileges/custom_grants.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/messages.h"
#include "gui/manager/form_manager.h"
#include "metadata/database/database.h"
#include "platform/data/memory_table.h"
#include "platform/errors.h"
#include "settings/option_groups/gui_settings.h"
#include "widgets/guard.h"
#include "widgets/palettes.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace morvane {
namespace {

// The least width of a privilege column, in pixels; a longer heading widens it in EndFill.
constexpr int kPrivilegeColumnWidth = 70;
// The internal id of a group row's index. A data row's index holds the position of its group
// instead, so the two kinds are told apart by this value alone.
constexpr quintptr kGroupNode = ~quintptr(0);

// One command that puts a state into cells. Name is also the key by which BuildColumns finds the
// action again to show or hide it, so it must be unique among the frame's actions.
struct TStateAction {
    const char* Name;
    const char* Caption;
    int Image;
    TPrivilegeState State;
};

// Each of the three tables has one entry per state. They must keep the same length, because
// BuildColumns walks them through one list of pointers to arrays of one type.
constexpr TStateAction kCellActions[] = {{"acGrant", "Grant", 210, gsGranted},
                                         {"acGrantWGO", "Grant with Grant Option", 212, gsGrantOption},
                                         {"acRevoke", "Revoke", 213, gsNotGranted},
                                         {"acDeny", "Deny", 211, gsDenied}};
constexpr TStateAction kRowActions[] = {{"acGrantAll", "Grant All", 214, gsGranted},
                                        {"acGrantAllWGO", "Grant All with Grant Option", 215, gsGrantOption},
                                        {"acRevokeAll", "Revoke All", 216, gsNotGranted},
                                        {"acDenyAll", "Deny All", 217, gsDenied}};
constexpr TStateAction kColumnActions[] = {{"acGrantOnAll", "Grant On All", 218, gsGranted},
                                           {"acGrantOnAllWGO", "Grant On All With Grant Option", 221, gsGrantOption},
                                           {"acRevokeOnAll", "Revoke On All", 220, gsNotGranted},
                                           {"acDenyOnAll", "Deny On All", 219, gsDenied}};

// Derives the language key from the English caption by dropping the spaces, so "Grant On All"
// gives "langGrantOnAll". Letter case is kept: "Grant with Grant Option" gives
// "langGrantwithGrantOption". Rewording a caption therefore changes its key as well.
QString LangKey(const char* caption) {
    return "lang" + QString(caption).remove(u' ');
}

} // namespace

/// Groups the rows of the memory table under their group field; the privilege cells follow the descriptive columns.
class TfrmCustomGrants::TModel : public QAbstractItemModel {
public:
    // The frame is still under construction here, so its reference may be stored but not read.
    explicit TModel(TfrmCustomGrants& frame) : QAbstractItemModel(&frame), frame_(frame) {}

    /// Reads the grouping anew from the table.
    void Rebuild() {
        // The reset also makes the view drop its current index, so the focus is lost with each
        // rebuild and callers have to set it again.
        beginResetModel();
        groups_.clear();
        groupOfRow_.clear();
        TMemoryTable& table = frame_.Rows();
        // An inactive table yields no rows, which is how SetObject empties the grid with a table
        // that has not been opened. Groups come in the order of their first record: group values
        // 5, 7, 5 give the groups 5 with rows 0 and 2, and 7 with row 1, and groupOfRow_ becomes
        // 0, 1, 0.
        for (qint64 row = 0; table.Active() && row < table.RecordCount(); ++row) {
            table.SetRecordIndex(row);
            const int group = int(table.Value(dfGroup).ToInteger());
            auto found = std::ranges::find(groups_, group, &TGroup::Id);
            if (found == groups_.end())
                found = groups_.insert(groups_.end(), TGroup{group, {}});
            found->Rows.push_back(int(row));
            groupOfRow_.push_back(int(found - groups_.begin()));
        }
        endResetModel();
    }

    // Reports the whole row as changed, from the first column to the last. The table must have
    // been posted before, since the view answers by reading the cells again.
    void CellChanged(int row) {
        const QModelIndex first = RowIndex(row, 0);
        emit dataChanged(first, first.siblingAtColumn(columnCount({}) - 1));
    }

    // Turns a record position into a tree index, whose row counts within the group. With the group
    // values 5, 7, 5, record 2 becomes row 1 under group 0. A position out of range gives an
    // invalid index.
    QModelIndex RowIndex(int row, int column) const {
        if (row < 0 || row >= int(groupOfRow_.size()))
            return {};
        const TGroup& group = groups_[groupOfRow_[row]];
        return createIndex(int(std::ranges::find(group.Rows, row) - group.Rows.begin()), column,
                           quintptr(groupOfRow_[row]));
    }

    /// -1 for a group row.
    int RowOf(const QModelIndex& index) const {
        if (!index.isValid() || index.internalId() == kGroupNode)
            return -1;
        // The way back from RowIndex: the internal id picks the group, and the index's row picks
        // the record position stored there.
        return groups_[index.internalId()].Rows[index.row()];
    }

    // The caption column plus the extra fields. Group, link and picture are fields of the table
    // without a column of their own.
    int DescriptiveColumns() const { return 1 + int(frame_.ExtraDescriptionFields().size()); }
    /// -1 for a descriptive column.
    int PrivilegeOf(int column) const {
        // With two extra fields there are three descriptive columns, so column 3 is the first
        // entry of privileges_ and column 2 gives -1.
        const int index = column - DescriptiveColumns();
        return index >= 0 && index < int(frame_.privileges_.size()) ? frame_.privileges_[index] : -1;
    }
    // The inverse of PrivilegeOf; a privilege without a column gives -1.
    int ColumnOf(int privilege) const {
        const auto found = std::ranges::find(frame_.privileges_, privilege);
        return found == frame_.privileges_.end() ? -1 : DescriptiveColumns() + int(found - frame_.privileges_.begin());
    }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override {
        if (!parent.isValid())
            return row < int(groups_.size()) ? createIndex(row, column, kGroupNode) : QModelIndex();
        // The parent of a data row is a group row, so its row number is the group's position and
        // serves as the child's internal id. parent() relies on this to find the way back.
        return createIndex(row, column, quintptr(parent.row()));
    }

    QModelIndex parent(const QModelIndex& child) const override {
        if (!child.isValid() || child.internalId() == kGroupNode)
            return {};
        return createIndex(int(child.internalId()), 0, kGroupNode);
    }

    int rowCount(const QModelIndex& parent) const override {
        if (!parent.isValid())
            return int(groups_.size());
        // Children hang below column 0 of a group row, as tree views expect; the other columns and
        // the data rows have none.
        return parent.internalId() == kGroupNode && parent.column() == 0 ? int(groups_[parent.row()].Rows.size()) : 0;
    }

    int columnCount(const QModelIndex&) const override { return DescriptiveColumns() + int(frame_.privileges_.size()); }

    /// A privilege cell opens its drop-down of states, unless its row lacks the privilege.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // An index that cannot be edited gets no drop-down from a click or F2. Commands do not
        // pass through these flags, so WriteCells repeats the test for "--".
        Qt::ItemFlags flags = QAbstractItemModel::flags(index);
        const int row = RowOf(index);
        const int privilege = PrivilegeOf(index.column());
        if (row >= 0 && privilege >= 0 && frame_.CellText(row, privilege) != kNotApplicable)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    // Announces all headings, since both the column that lost the focus and the one that gained it
    // are drawn differently.
    void FocusedColumnChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount({}) - 1); }

    // Reads the view's current index, so the frame's view_ must be set before this model is
    // attached to it.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::TextAlignmentRole && PrivilegeOf(section) >= 0)
            return int(Qt::AlignCenter);
        // The heading of the focused column stands out, so that the row's actions name a visible privilege.
        if (role == Qt::FontRole && section == frame_.view_->currentIndex().column() && PrivilegeOf(section) >= 0) {
            QFont font = frame_.font();
            font.setBold(true);
            return font;
        }
        if (role == Qt::ForegroundRole && section == frame_.view_->currentIndex().column() && PrivilegeOf(section) >= 0)
            return frame_.palette().brush(QPalette::Highlight);
        if (role != Qt::DisplayRole)
            return {};
        if (const int privilege = PrivilegeOf(section); privilege >= 0)
            return frame_.ColumnCaption(privilege);
        // value() gives an empty string for a section beyond the extra fields instead of failing.
        return section == 0 ? frame_.captionTitle_ : frame_.ExtraDescriptionFields().value(section - 1);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.internalId() == kGroupNode) {
            if (index.column() != 0)
                return {};
            if (role == Qt::DisplayRole)
                return frame_.GetGroupCaption(groups_[index.row()].Id);
            if (role == Qt::FontRole) {
                QFont font = frame_.font();
                font.setBold(true);
                return font;
            }
            return {};
        }
        const int row = RowOf(index);
        const int privilege = PrivilegeOf(index.column());
        TMemoryTable& table = frame_.Rows();
        // Moves the record position that all readers of the table share. CellText below sets the
        // same row, so later reads in this method stay on it.
        table.SetRecordIndex(row);
        if (privilege >= 0) {
            const QString text = frame_.CellText(row, privilege);
            // The picture alone tells the state, so hint and accessible text spell it out; an
            // empty cell is described as not granted.
            if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
                return text.isEmpty() ? TMetaGrant::GetStateCaption(gsNotGranted) : text;
            if (role == Qt::UserRole)
                return text;
            // No display text is given for a privilege cell, so the base class draws none and the
            // delegate can add the picture or "--". The raw text travels under the user role.
            return {};
        }
        // The describing cells keep the grid colour of the settings, the privilege cells the plain background.
        if (role == Qt::BackgroundRole)
            return QBrush(ToQColor(TColor(GetGUIProperties().Grids()->GridColor)));
        if (role == Qt::ForegroundRole)
            return frame_.palette().brush(QPalette::WindowText);
        if (index.column() == 0) {
            if (role == Qt::DisplayRole)
                return table.Value(dfCaption).ToText();
            if (role == Qt::DecorationRole)
                return ObjectImage(int(table.Value(dfImage).ToInteger()));
            return {};
        }
        // Extra columns start at column 1 and their fields at dfFirstExtra, so column 2 reads the
        // field dfFirstExtra + 1.
        return role == Qt::DisplayRole ? table.Value(dfFirstExtra + index.column() - 1).ToText() : QVariant();
    }

private:
    // A group value with the record positions of its rows, in ascending order.
    struct TGroup {
        int Id;
        std::vector<int> Rows;
    };

    TfrmCustomGrants& frame_;
    std::vector<TGroup> groups_;
    // For each record position, the position of its group in groups_.
    std::vector<int> groupOfRow_;
};

/// Draws a privilege cell as the picture of its state, and "--" where the row lacks the privilege.
class TfrmCustomGrants::TDelegate : public QStyledItemDelegate {
public:
    TDelegate(TfrmCustomGrants& frame, QObject* parent) : QStyledItemDelegate(parent), frame_(frame) {}

    /// The states that the row may take, with their pictures; the choice is applied once the editor has closed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // Row and privilege are taken as plain numbers, because the handler below runs later and a
        // model index should not be kept that long.
        const int row = frame_.model_->RowOf(index);
        const int privilege = frame_.model_->PrivilegeOf(index.column());
        if (row < 0 || privilege < 0)
            return nullptr;
        auto* box = new QComboBox(parent);
        box->setObjectName("cbState");
        // Only the pictures show, as in the cells, and a cell that is not granted has none; the captions are the
        // items' hints.
        for (const TPrivilegeState state : frame_.OfferedStates(row, privilege)) {
            box->addItem(MenuImage(TMetaGrant::GetStateImageIndex(state)), QString(), int(state));
            box->setItemData(box->count() - 1, TMetaGrant::GetStateCaption(state), Qt::ToolTipRole);
            box->setItemData(box->count() - 1, TMetaGrant::GetStateCaption(state), Qt::AccessibleTextRole);
        }
        // Closing without the commit signal keeps a pick from also going through setModelData. The
        // cast is needed because this method is const and the signal is not. The combo box can
        // still be read after the signal, since the view deletes its editors later.
        Connect(box, &QComboBox::activated, box, [this, box, row, privilege](int item) {
            emit const_cast<TDelegate*>(this)->closeEditor(box);
            Apply(row, privilege, TPrivilegeState(box->itemData(item).toInt()));
        });
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        const TPrivilegeState state = TMetaGrant::StateFromCaption(index.data(Qt::UserRole).toString());
        // A state that is not on offer is not found, and -1 then becomes item 0, so the first
        // offered state is preselected.
        box->setCurrentIndex(std::max(0, box->findData(int(state))));
    }

    /// The list closed without a pick: the cell takes the chosen item's state, and no grant without a chosen item.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        const auto* box = static_cast<QComboBox*>(editor);
        const int row = frame_.model_->RowOf(index);
        const int privilege = frame_.model_->PrivilegeOf(index.column());
        if (row >= 0 && privilege >= 0)
            Apply(row, privilege, box->currentIndex() < 0 ? gsNotGranted : TPrivilegeState(box->currentData().toInt()));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant text = index.data(Qt::UserRole);
        // Group rows and descriptive cells have no user-role value, so the base drawing is all
        // they get.
        if (!text.isValid())
            return;
        const QString state = text.toString();
        if (state == kNotApplicable) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::PlaceholderText));
            painter->drawText(option.rect, Qt::AlignCenter, state);
            painter->restore();
            return;
        }
        const QIcon icon = MenuImage(TMetaGrant::GetStateImageIndex(TMetaGrant::StateFromCaption(state)));
        if (icon.isNull())
            return;
        // The picture shrinks in low rows to leave a pixel above and below: a height of 14 gives a
        // side of 12, and 18 or more gives 16.
        const int side = std::min(16, option.rect.height() - 2);
        const QRect box(option.rect.center() - QPoint(side / 2, side / 2), QSize(side, side));
        icon.paint(painter, box);
    }

private:
    /// The editor is still closing, so the state is written once it has gone.
    void Apply(int row, int privilege, TPrivilegeState state) const {
        // The cell is focused first because SetFocusedCellState writes to whichever cell has the
        // focus, and that may have moved before the posted call runs.
        Post(&frame_, [&frame = frame_, row, privilege, state] {
            frame.FocusCell(row, privilege);
            frame.SetFocusedCellState(state);
        });
    }

    TfrmCustomGrants& frame_;
};

TfrmCustomGrants::TfrmCustomGrants(QWidget* parent)
    : TfrmBase(parent), rows_(std::make_unique<TMemoryTable>()), model_(new TModel(*this)),
      view_(new TFixedBandView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setObjectName("tvGrants");
    // The view creates its selection model here, so the connection to currentChanged further down
    // must come after this line.
    view_->setModel(model_);
    view_->setItemDelegate(new TDelegate(*this, view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click on the focused cell, or F2, opens its drop-down; a double click steps to the next state instead.
    view_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    view_->setAllColumnsShowFocus(false);
    view_->setUniformRowHeights(true);
    view_->header()->setStretchLastSection(false);
    view_->installEventFilter(this);
    // Only a data cell toggles: a double click on a group row opens or closes the group.
    Connect(view_, &QTreeView::doubleClicked, this, [this] {
        if (FocusedRow() >= 0)
            ToggleFocusedCell();
    });
    // A new focus changes the marked heading and also what the actions apply to, so both are
    // brought up to date.
    Connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        model_->FocusedColumnChanged();
        UpdateFrameActions();
    });
    UseContextMenuFor(view_);
    UseContextMenuFor(&view_->FixedBand());
    CreateActions();
}

// Defined here because the header only declares TMemoryTable, and the unique pointer needs the
// full type to delete it.
TfrmCustomGrants::~TfrmCustomGrants() = default;

void TfrmCustomGrants::CreateActions() {
    TActionList& actions = FrameActions();
    // Builds an action from a table entry and two member functions, one to run and one to tell
    // whether it is enabled. The state is copied into both closures, so a single pair of functions
    // serves all four states of a table.
    const auto stateAction = [this, &actions](const TStateAction& info, auto apply, auto enabled) {
        actions.Add({info.Name,
                     LookupLangString(LangKey(info.Caption), info.Caption),
                     [this, apply, state = info.State] { (this->*apply)(state); },
                     [this, enabled, state = info.State] { return (this->*enabled)(state); },
                     MenuImage(info.Image),
                     {},
                     0,
                     {},
                     LookupLangString(LangKey(info.Caption), info.Caption)});
    };
    for (const TStateAction& info : kCellActions)
        stateAction(info, &TfrmCustomGrants::SetFocusedCellState, &TfrmCustomGrants::CanSetCell);
    for (const TStateAction& info : kRowActions)
        stateAction(info, &TfrmCustomGrants::SetRowState, &TfrmCustomGrants::CanSetRow);
    for (const TStateAction& info : kColumnActions)
        stateAction(info, &TfrmCustomGrants::SetColumnState, &TfrmCustomGrants::CanSetColumn);
    actions.Add({"acEditObject", LookupLangString("langEditObject", "Edit object"),
                 [this] {
                     // Asked for again when the action runs, since a group row or a missing object
                     // gives null.
                     if (TMetaObject* object = GetRowObject(FocusedRow()))
                         GetFormManager().OpenObjectEditor(*object);
                 },
                 [this] { return GetFormManager().CanOpenObjectEditor() && GetRowObject(FocusedRow()); }});
    actions.Add({"acExpandAll", LookupLangString("langExpandAll", "Expand All"), [this] { view_->ExpandAllRows(); },
                 [] { return true; }});
    actions.Add({"acCollapseAll", LookupLangString("langCollapseAll", "Collapse All"),
                 [this] { view_->CollapseAllRows(); }, [] { return true; }});
}

// The database's capabilities hold one bit per state, at the state's number: a state numbered 2 is
// tested with the mask 4. Without a database the mask is zero and no state is available.
bool TfrmCustomGrants::IsStateAvailable(TPrivilegeState state) const {
    return availableStates_ & (1 << state);
}

bool TfrmCustomGrants::CanSetCell(TPrivilegeState state) const {
    const int row = FocusedRow();
    const int privilege = FocusedPrivilege();
    if (row < 0 || privilege < 0 || !IsStateAvailable(state) || !RowHasPrivilege(row, privilege))
        return false;
    const QString text = CellText(row, privilege);
    if (text == kNotApplicable)
        return false;
    // Setting the state that the cell already has is not offered. The row and column commands skip
    // this comparison, because their other cells may still differ.
    return TMetaGrant::StateFromCaption(text) != state && (state != gsGrantOption || CanHoldGrantOption(row));
}

bool TfrmCustomGrants::CanSetRow(TPrivilegeState state) const {
    const int row = FocusedRow();
    if (row < 0 || !IsStateAvailable(state))
        return false;
    // The other states need just a focused row, so they are enabled from a descriptive column too.
    // WriteCells passes over the cells that cannot take the state.
    if (state != gsGrantOption)
        return true;
    // The grant option of a whole row is offered from a cell that could take it.
    const int privilege = FocusedPrivilege();
    return privilege >= 0 && RowHasPrivilege(row, privilege) && CellText(row, privilege) != kNotApplicable &&
           CanHoldGrantOption(row);
}

// Judged by the focused cell alone; SetColumnState then decides for each row whether it takes
// part.
bool TfrmCustomGrants::CanSetColumn(TPrivilegeState state) const {
    const int row = FocusedRow();
    return FocusedPrivilege() >= 0 && IsStateAvailable(state) && row >= 0 &&
           CellText(row, FocusedPrivilege()) != kNotApplicable && (state != gsGrantOption || CanHoldGrantOption(row));
}

void TfrmCustomGrants::DoUpdateActions() {
    TfrmBase::DoUpdateActions();
    // The edit command names the row's own object.
    if (TAction* edit = FrameActions().Find("acEditObject")) {
        const TMetaObject* object = GetRowObject(FocusedRow());
        edit->setText(object ? object->GetDescriptionText(acEdit) : LookupLangString("langEditObject", "Edit object"));
        edit->setIcon(object ? ObjectImage(object->GetImageIndex()) : QIcon());
    }
    // Without a subject the callback stays silent, so a listener is not called while the frame is
    // empty.
    if (subject_)
        Fire(OnActionsUpdated, *this);
}

bool TfrmCustomGrants::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        RunGuarded([this] { ToggleFocusedCell(); });
        // Reports the key as handled even when nothing could be toggled; otherwise the view would
        // treat Space as its own selection key.
        return true;
    }
    return TfrmBase::eventFilter(watched, event);
}

void TfrmCustomGrants::SetObject(TMetaObject* object) {
    // A call that arrives while the grid is being rebuilt is dropped. The rollback object clears
    // busy_ again even when the fill throws.
    if (object == subject_ || busy_)
        return;
    const QScopedValueRollback busy(busy_, true);
    subject_ = object;
    // The key is read before the rows and links are cleared, as the focused row is looked up
    // through them. If the new subject has a row for the same object, the focus returns to it.
    TMetaObject* key = subject_ ? GetFocusKey() : nullptr;
    privileges_.clear();
    links_.clear();
    rows_ = std::make_unique<TMemoryTable>();
    // The new table is not open yet, so this leaves the model without groups and the view holds no
    // index into the old rows.
    model_->Rebuild();
    if (object) {
        // Set before the columns are built, because BuildColumns takes the available states and
        // the captions from the database.
        database_ = object->GetDatabase();
        BuildPrivilegeColumns(*object);
        AfterColumnsBuilt();
        FillGrid(key);
    } else {
        database_ = nullptr;
        grants_ = nullptr;
    }
    UpdateFrameActions();
}

void TfrmCustomGrants::Refresh() {
    if (!subject_)
        return;
    // The fill starts the view anew, so the focused privilege is put back by hand.
    const int privilege = FocusedPrivilege();
    // The key is evaluated before the fill starts, while the old rows still exist.
    FillGrid(GetFocusKey());
    if (privilege >= 0 && FocusedRow() >= 0)
        FocusCell(FocusedRow(), privilege);
    UpdateFrameActions();
}

TMetaObject* TfrmCustomGrants::GetFocusKey() const {
    return GetRowObject(FocusedRow());
}

QString TfrmCustomGrants::ColumnCaption(int privilege) const {
    // Without a database the standard caption is used, so headings can be named before one is set.
    return database_ ? database_->GetPrivilegeCaption(privilege) : GetStandardPrivilegeCaption(privilege);
}

void TfrmCustomGrants::BuildColumns(TPrivilegeSet privileges) {
    availableStates_ = database_ ? database_->GetCapabilities() : 0;
    model_->Rebuild();
    rows_ = std::make_unique<TMemoryTable>();
    // The order of these four fields must match TDescription and the values in AppendRow: "Type"
    // is read as dfGroup and "Data" as dfLink. The extra fields and then the privileges follow.
    rows_->AddField({"Type", ftInteger});
    rows_->AddField({"Caption", ftString, 128});
    rows_->AddField({"Data", ftInteger});
    rows_->AddField({"ImageIndex", ftInteger});
    for (const QString& extra : ExtraDescriptionFields())
        rows_->AddField({extra, ftString, 64});
    privileges_.clear();
    // Columns follow the numeric order of the privileges, and CellText finds a field by the
    // position in privileges_, so the list and the table's fields must be extended together.
    for (int privilege = 0; privilege < kPrivilegeCount; ++privilege) {
        if (privileges[privilege] && privilege != pvUnknown) {
            privileges_.push_back(privilege);
            rows_->AddField({ColumnCaption(privilege), ftString, 30});
        }
    }
    // Needed once more, since the number of columns has changed and the view must learn of it
    // before the fixed columns are set.
    model_->Rebuild();
    view_->SetFixedColumns(model_->DescriptiveColumns());
    for (const auto* group : {&kCellActions, &kRowActions, &kColumnActions}) {
        // Commands for states that this database does not know are hidden rather than disabled.
        for (const TStateAction& info : *group)
            FrameActions().Find(info.Name)->setVisible(IsStateAvailable(info.State));
    }
}

// Emptying the links along with the table keeps record 0 and link 0 the same row. The fields must
// have been added by BuildColumns before the table is opened here.
void TfrmCustomGrants::ClearRows() {
    if (!rows_->Active())
        rows_->Open();
    rows_->EmptyTable();
    links_.clear();
}

void TfrmCustomGrants::AppendRow(int group, TMetaObject& rowObject, const QString& caption, const QStringList& extra,
                                 TMetaGrant* grant) {
    // The link field takes the position that the new link is about to get: the third row stores 2.
    TRow values{qint64(group), caption, qint64(links_.size()), qint64(rowObject.GetImageIndex())};
    for (const QString& text : extra)
        values.push_back(text);
    // The link goes in before the privileges are asked for, so an override that finds its objects
    // through LinkedObject already sees this row.
    links_.emplace_back(&rowObject);
    const int row = int(links_.size()) - 1;
    for (const int privilege : privileges_) {
        if (!RowHasPrivilege(row, privilege))
            values.push_back(QString(kNotApplicable));
        else
            values.push_back(grant ? grant->GetStateText(privilege) : QString());
    }
    if (grant)
        grant->RememberApplied();
    rows_->AppendRecord(std::move(values));
}

void TfrmCustomGrants::EndFill(TMetaObject* focusKey) {
    // The model learns of the appended rows here, so expanding, measuring and focusing must wait
    // until after it.
    model_->Rebuild();
    view_->ExpandAllRows();
    for (int column = 0; column < model_->columnCount({}); ++column) {
        // A heading that needs 55 pixels gets 70, one that needs 96 gets 96. Descriptive columns
        // follow their content, and the first one is then raised to at least 180.
        if (model_->PrivilegeOf(column) >= 0)
            view_->setColumnWidth(column, std::max(kPrivilegeColumnWidth, view_->header()->sectionSizeHint(column)));
        else
            view_->resizeColumnToContents(column);
    }
    view_->setColumnWidth(0, std::max(view_->columnWidth(0), 180));
    // A key that is null or has no row falls back to the first row. With no rows at all, no cell
    // is focused.
    const int row = std::max(0, FindRow(focusKey));
    // Without privilege columns the caption is focused; otherwise the focused privilege, or the
    // first column when there is none.
    if (row < int(links_.size()))
        FocusCell(row, privileges_.empty() ? -1 : FocusedPrivilege() >= 0 ? FocusedPrivilege() : privileges_.front());
}

TMetaObject* TfrmCustomGrants::LinkedObject(int row) const {
    if (row < 0 || row >= int(links_.size()))
        return nullptr;
    // A link to something other than a metadata object gives null, as does an empty link.
    return dynamic_cast<TMetaObject*>(links_[row].GetObject());
}

// Compares by identity and returns the first match, so an object with several rows leads to the
// topmost. A null object is turned away at once, as it would otherwise match an empty link.
int TfrmCustomGrants::FindRow(const TMetaObject* rowObject) const {
    if (!rowObject)
        return -1;
    for (int row = 0; row < int(links_.size()); ++row) {
        if (links_[row].GetObject() == rowObject)
            return row;
    }
    return -1;
}

bool TfrmCustomGrants::RowHasPrivilege(int row, int privilege) const {
    const TMetaObject* object = GetGrantedObject(row);
    // A row without a granted object has no privileges, so all its cells show "--".
    return object && object->GetPrivilegeSet()[privilege];
}

QString TfrmCustomGrants::CellText(int row, int privilege) const {
    const auto found = std::ranges::find(privileges_, privilege);
    if (row < 0 || row >= rows_->RecordCount() || found == privileges_.end())
        return {};
    rows_->SetRecordIndex(row);
    // Four descriptive fields come first, so with two extra fields the second privilege is field 4
    // + 2 + 1 = 7. The lookup leaves the table positioned on the row.
    const int field = dfFirstExtra + int(ExtraDescriptionFields().size()) + int(found - privileges_.begin());
    return rows_->Value(field).IsNull() ? QString() : rows_->Value(field).ToText();
}

void TfrmCustomGrants::FocusCell(int row, int privilege) {
    // A privilege without a column leads to the caption cell. An unknown row gives an invalid
    // index and the focus stays where it is.
    const int column = privilege >= 0 ? model_->ColumnOf(privilege) : 0;
    const QModelIndex index = model_->RowIndex(row, std::max(column, 0));
    if (index.isValid())
        view_->setCurrentIndex(index);
}

int TfrmCustomGrants::FocusedRow() const {
    return model_->RowOf(view_->currentIndex());
}

int TfrmCustomGrants::FocusedPrivilege() const {
    // The row is tested first because a group row also has a current column, which could be taken
    // for a privilege.
    return model_->RowOf(view_->currentIndex()) >= 0 ? model_->PrivilegeOf(view_->currentIndex().column()) : -1;
}

// The grantee decides, given the object that the privilege is for; a row without a grantee cannot
// hold the option.
bool TfrmCustomGrants::CanHoldGrantOption(int row) const {
    const TMetaObject* grantee = GetGrantee(row);
    return grantee && grantee->CanHoldGrantOption(GetGrantedObject(row));
}

std::vector<TPrivilegeState> TfrmCustomGrants::OfferedStates(int row, int privilege) const {
    std::vector<TPrivilegeState> states;
    if (CellText(row, privilege) == kNotApplicable)
        return states;
    // This order is the order of the drop-down, and its first entry is the fallback selection in
    // setEditorData.
    for (const TPrivilegeState state : {gsNotGranted, gsGranted, gsGrantOption, gsDenied}) {
        if (IsStateAvailable(state) && (state != gsGrantOption || CanHoldGrantOption(row)))
            states.push_back(state);
    }
    return states;
}

TPrivilegeState TfrmCustomGrants::NextState(TPrivilegeState state) const {
    // Without this the loop below would look for a set bit in an empty mask and not end.
    if (!availableStates_)
        return state;
    const bool option = CanHoldGrantOption(FocusedRow());
    int next = state;
    do {
        // Steps through the state numbers 0 to 3 and wraps around, passing over what the database
        // lacks. With the mask 11, which is bits 0, 1 and 3, state 1 tries 2, finds it missing and
        // gives 3, and 3 leads to 0. If the current state is the sole one available, the cycle
        // comes back to it.
        next = (next + 1) % 4;
        if (next == gsGrantOption && !option)
            next = (next + 1) % 4;
    } while (!(availableStates_ & (1 << next)));
    return TPrivilegeState(next);
}

void TfrmCustomGrants::ToggleFocusedCell() {
    const int row = FocusedRow();
    const int privilege = FocusedPrivilege();
    if (row < 0 || privilege < 0)
        return;
    const QString text = CellText(row, privilege);
    // The cycle has no meaning for a cell with "--", so such a cell keeps its text.
    if (text != kNotApplicable)
        SetFocusedCellState(NextState(TMetaGrant::StateFromCaption(text)));
}

void TfrmCustomGrants::SetFocusedCellState(TPrivilegeState state) {
    // Checked here as well as in the action, because the drop-down and the double click call this
    // directly.
    if (FocusedRow() >= 0 && FocusedPrivilege() >= 0)
        WriteCells({{FocusedRow(), FocusedPrivilege()}}, state);
}

void TfrmCustomGrants::SetRowState(TPrivilegeState state) {
    const int row = FocusedRow();
    if (row < 0 || (state == gsGrantOption && !CanHoldGrantOption(row)))
        return;
    std::vector<std::pair<int, int>> cells;
    for (const int privilege : privileges_)
        cells.emplace_back(row, privilege);
    // Cells with "--" are included in the list; WriteCells sorts them out.
    WriteCells(cells, state);
}

void TfrmCustomGrants::SetColumnState(TPrivilegeState state) {
    const int privilege = FocusedPrivilege();
    if (privilege < 0)
        return;
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < int(links_.size()); ++row) {
        // Unlike the row command, this leaves out single rows: when the grant option is set, rows
        // whose grantee cannot hold it keep their state while the others change.
        if (GetGrantee(row) && GetGrantedObject(row) && (state != gsGrantOption || CanHoldGrantOption(row)))
            cells.emplace_back(row, privilege);
    }
    WriteCells(cells, state);
}

// Writes all cells before anything is sent, so a command on many cells leads to one call of
// ApplyChanges. Cells that lack the privilege or have the state already are skipped, and if none
// is left, nothing is sent.
void TfrmCustomGrants::WriteCells(const std::vector<std::pair<int, int>>& cells, TPrivilegeState state) {
    std::vector<int> changedRows;
    const int extras = int(ExtraDescriptionFields().size());
    for (const auto& [row, privilege] : cells) {
        const QString text = CellText(row, privilege);
        if (text == kNotApplicable || !RowHasPrivilege(row, privilege) || TMetaGrant::StateFromCaption(text) == state)
            continue;
        rows_->SetRecordIndex(row);
        rows_->Edit();
        const int field = dfFirstExtra + extras + int(std::ranges::find(privileges_, privilege) - privileges_.begin());
        rows_->SetValue(field, TMetaGrant::GetStateCaption(state));
        // Posted before the model reports the change, because the repaint reads the table and
        // moves its record position.
        rows_->Post();
        model_->CellChanged(row);
        // A row is listed once however many of its cells changed: "Grant All" on row 4 gives the
        // list 4 and so takes the single-row path in ApplyChanges.
        if (std::ranges::find(changedRows, row) == changedRows.end())
            changedRows.push_back(row);
    }
    if (!changedRows.empty())
        ApplyChanges(changedRows);
    UpdateFrameActions();
}

// Compares every applicable cell with the grant and copies the differences to it; sending them is
// left to ApplyChanges. A row without a grantee or an object is left alone.
bool TfrmCustomGrants::SynchronizeRow(int row) {
    if (!GetGrantee(row) || !GetGrantedObject(row))
        return false;
    TMetaGrant* grant = FindGrant(row);
    bool changed = false;
    for (const int privilege : privileges_) {
        const QString text = CellText(row, privilege);
        if (text == kNotApplicable)
            continue;
        const TPrivilegeState state = TMetaGrant::StateFromCaption(text);
        // A grant is created at the first cell that needs one, so a row with nothing granted does
        // not get an empty grant. ApplyChanges looks the grant up again, so FindGrant must return
        // what AddGrant has made.
        if (state != gsNotGranted && !grant)
            grant = AddGrant(row);
        if (grant && grant->GetPrivilegeState(privilege) != state) {
            grant->SetPrivilegeState(privilege, state);
            changed = true;
        }
    }
    return changed;
}

void TfrmCustomGrants::ApplyChanges(const std::vector<int>& rows) {
    try {
        // A single row is sent by its own grant and the grid is not filled again, as the cells
        // already show the new states and the focus stays put.
        if (rows.size() == 1) {
            if (SynchronizeRow(rows.front()))
                FindGrant(rows.front())->ApplyChanges();
            return;
        }
        QStringList scripts;
        for (const int row : rows) {
            // Several rows are collected into one script and sent together, after which the grid
            // is filled anew.
            if (SynchronizeRow(row))
                scripts << FindGrant(row)->GetChangeScript();
        }
        // Empty scripts would leave bare separators: three rows of which one has nothing to send
        // are joined with one separator, not two.
        scripts.removeAll(QString());
        if (!scripts.isEmpty() && database_)
            database_->ExecScriptOnHost(scripts.join(GetScriptSeparator()));
        Refresh();
    } catch (const EError& error) {
        ApplyFailed(error.Message());
    }
}

void TfrmCustomGrants::ApplyFailed(const QString& message) {
    // The grid must not claim a state that the database does not have.
    ShowErrorMessage(message);
    Refresh();
}

} // namespace morvane
