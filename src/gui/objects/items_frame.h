/// The frames that show the objects of one list: the tables of a database, the columns of a table, the items of a
/// creation wizard. They own the list commands and leave the view to the presentations.
#pragma once

#include "core/system/clipboard.h"
#include "gui/frames/frame_base.h"
#include "metadata/framework/command.h"
#include "metadata/framework/nv_object_list.h"
#include "metadata/framework/object_link.h"

class QAction;
class QLabel;
class QMimeData;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvane {

class TBehaviourManager;
class TDragNvObject;
class TMemoryTable;

/// The list commands, their enabling and the subscription to the list. Changes to the database go through the form
/// manager's behaviour manager. The main window's Copy and Paste reach the frame as its clipboard commands.
class TfrmItems : public TfrmBase, public IObjectSelectionSource, public IClipboardRoutines {
    Q_OBJECT

public:
    explicit TfrmItems(QWidget* parent = nullptr);
    ~TfrmItems() override;

    TNvObjectList* GetObjectList() const { return list_.GetObject(); }
    /// Nothing when it is the same list. The list is read from the database when it was never loaded.
    void SetObjectList(TNvObjectList* list);
    bool IsReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool readOnly);
    /// The list belongs to an object that is still being created: nothing goes to the database.
    bool IsCreationMode() const { return creationMode_; }
    void SetEditingAllowed(bool allowed) { editingAllowed_ = allowed; }

    virtual int GetItemCount() const;
    virtual int GetSelectedCount() const = 0;
    /// In the order of the view.
    virtual std::vector<TNvObject*> GetSelectedObjects() const = 0;
    /// With exactly one object selected, that one.
    TNvObject* GetSelectedObject() const;
    virtual bool FocusObject(const TNvObject* object) = 0;
    virtual int GetFocusedIndex() const = 0;
    virtual void SetFocusedIndex(int index) = 0;
    void SelectAll() override {}

    // The commands; each answers whether it did something.
    TNvObject* NewObject();
    bool EditObject();
    bool DropSelected();
    void DropObjects(const std::vector<TNvObject*>& objects, bool cascade);
    bool RestoreDroppedObject();
    bool RenameObject();
    bool ToggleObjectEnabled();
    bool DescribeObject();
    /// Puts the selected object on the clipboard by its path, with its name as plain text.
    void CopyToClipboard();
    /// The behaviour manager makes copies of the objects on the clipboard in the list.
    void PasteFromClipboard();
    bool MoveSelected(int step);
    bool ShowReorderDialog();
    /// Reads the list again where it is in the database, else shows it again; the selection stays.
    void RefreshItems();
    /// Brackets changes of the list: the view shows them when the outermost bracket ends.
    void BeginUpdate();
    void EndUpdate();
    /// The name of the single selected object, or empty.
    QString GetSelectedName() const;
    /// Reads the list's owner again; true in creation mode, where there is nothing to read.
    bool RefreshOwnerObject();

    bool CanEditObject() const;
    bool CanDropObjects() const;
    bool CanRenameObject() const;
    /// One object is selected, it can be found again by its path, and the frame is active.
    bool CanCopy() const override;
    /// The clipboard holds objects of a class that the list takes.
    bool CanPaste() const override;

    // The rest of the clipboard commands.
    bool CanCut() const override { return false; }
    bool CanRedo() const override { return false; }
    bool CanSelectAll() const override { return false; }
    bool CanUndo() const override { return false; }
    void Cut() override {}
    void Copy() override { CopyToClipboard(); }
    void Paste() override { PasteFromClipboard(); }
    void Undo() override {}
    void Redo() override {}

    /// The statements that create the selected objects, each with its comment, read again from the database first.
    /// The selected objects are the list's marked ones afterwards.
    QString GetSelectedScripts();
    /// The list's own script of the selected objects, which are the list's marked ones afterwards.
    QString GetListScript();

    /// The object commands that the context menu offers after Paste, for the selected objects; null offers none.
    void SetCommandRegistry(const TNvCommandRegistry* registry) { commandRegistry_ = registry; }
    void FillSelectedObjects(TNvLinkList& objects) const override;

    /// Where the view keeps its layout; empty without an owner of the list.
    QString GetPlacementKey() const;

    std::function<void()> OnChange;
    std::function<void()> OnSelectionChange;
    std::function<void()> OnObjectOperation;

protected:
    /// Shows the list's items again.
    virtual void Rebuild() = 0;
    virtual void ListChanged() {}
    virtual void BeforeListChange() {}
    virtual QString GetPlacementSuffix() const;
    virtual bool ApplyAfterRename() const { return true; }
    virtual void BeginUpdateHook() {}
    virtual void EndUpdateHook() {}
    bool CanRebuildAfterUpdate() const;
    virtual bool AutoRefreshOnAssign() const { return true; }
    /// After a paste of objects.
    virtual void ObjectsPasted() { RefreshItems(); }
    /// After DropObjects, also one that failed.
    virtual void ObjectsDropped();
    void DoSelectionChanged();
    void DoUpdateActions() override;
    void AddActionButton(TAction* action, QMenu* menu) override;

private:
    void UpdateCaptions();
    /// Where New puts the object; null when there is nowhere.
    TNvObject* NewObjectOwner() const;
    static void Show(QAction& action, bool visible, bool enabled);
    /// Marks the selected objects, and no other of the list; false without a selection.
    bool MarkSelected(const std::vector<TNvObject*>& selected);
    void Subscribe();
    void Unsubscribe();
    bool IsOrderable() const;
    TBehaviourManager& Behaviour() const;

    TLinkTo<TNvObjectList> list_;
    bool readOnly_ = false;
    bool creationMode_ = false;
    bool editingAllowed_ = true;
    /// Until the first list is shown.
    bool initial_ = true;
    int updateCount_ = 0;
    /// The list changed while an update was open.
    bool changedInUpdate_ = false;
    const TNvCommandRegistry* commandRegistry_ = nullptr;
    std::unique_ptr<TNvCommandContext> commandContext_;
    TAction* new_;
    TAction* edit_;
    TAction* drop_;
    TAction* restore_;
    TAction* rename_;
    TAction* enable_;
    TAction* describe_;
    TAction* copy_;
    TAction* paste_;
    TAction* refresh_;
    TAction* moveUp_;
    TAction* moveDown_;
    TAction* reorder_;
};

/// One column of a presentation: its name, caption and the text it shows of an object.
struct TItemColumn {
    QString Name;
    QString Caption;
    std::function<QString(const TNvObject& object)> Text;
    /// A column of boxes: whether the object's box is ticked, and what ticking or clearing it does.
    std::function<bool(const TNvObject& object)> Ticked;
    std::function<void(TNvObject& object, bool ticked)> Tick;
};

/// The columns that a presentation shows; the first is the name.
class TItemsController {
public:
    virtual ~TItemsController() = default;
    virtual std::vector<TItemColumn> Columns() const;
    /// The columns for the items of that list: a table's columns show their type, keys, nullability and default.
    virtual std::vector<TItemColumn> ColumnsOf(const TNvObjectList* list) const;
    /// Each object under the chain of its containers, up to the list's owner.
    virtual bool IsTreeMode() const { return false; }
};

/// The server variables with their value, default and limits.
class TMetaVariablesController : public TItemsController {
public:
    std::vector<TItemColumn> Columns() const override;
};

/// The objects that one depends on, or that depend on it: each under its containers.
class TDependenciesController : public TItemsController {
public:
    std::vector<TItemColumn> Columns() const override;
    bool IsTreeMode() const override { return true; }
};

/// The rows of the objects, kept in a memory table ("Name", "ItemIndex") that a view shows.
class TfrmDataItems : public TfrmItems {
    Q_OBJECT

public:
    explicit TfrmDataItems(QWidget* parent = nullptr);
    ~TfrmDataItems() override;

    TMemoryTable& Rows() const { return *rows_; }
    /// False when no item bears the name.
    bool LocateByName(const QString& name);

protected:
    void Rebuild() override;
    /// The objects to show, in their order.
    virtual std::vector<TNvObject*> ItemsToShow() const;
    virtual void RowsRebuilt() {}
    TNvObject* ItemOfRow(int row) const;

private:
    std::unique_ptr<TMemoryTable> rows_;
    QList<QPointer<TNvObject>> items_;
};

/// Shows the rows in a tree view with columns: a double-click edits, a hint tells the object's properties.
class TfrmPresentation : public TfrmDataItems {
    Q_OBJECT

public:
    explicit TfrmPresentation(std::unique_ptr<TItemsController> controller = {}, QWidget* parent = nullptr);
    ~TfrmPresentation() override;

    QTreeWidget* View() const { return view_; }
    TItemsController& Controller() const { return *controller_; }

    int GetSelectedCount() const override;
    std::vector<TNvObject*> GetSelectedObjects() const override;
    bool FocusObject(const TNvObject* object) override;
    int GetFocusedIndex() const override;
    void SetFocusedIndex(int index) override;
    void SelectAll() override;
    /// When the view lets several objects be selected.
    bool CanSelectAll() const override;

    std::function<void(TNvObject* object)> OnItemDblClick;
    std::function<void(const QMouseEvent& event)> OnItemMouseDown;

    // Dragging objects between views. The target is the object at the point, or the list.
    void SetDragEnabled(bool enabled) { dragEnabled_ = enabled; }
    /// The drag of the selected objects, or what the start hook gives.
    std::unique_ptr<QMimeData> CreateDragObject() const;
    /// Objects dragged from another view, dropped on an item.
    bool CanDropAt(const QMimeData* data, const QPoint& point) const;
    /// False when nothing was dropped; else the list is read again.
    bool DropAt(const QMimeData* data, const QPoint& point);
    std::function<std::unique_ptr<QMimeData>()> OnStartDrag;
    std::function<bool(const TDragNvObject& drag, TNvObject& target)> OnDragOver;
    std::function<void(const TDragNvObject& drag, TNvObject& target)> OnDragDrop;

protected:
    void RowsRebuilt() override;
    /// The header follows the columns of the list shown.
    void ShowCaptions(const std::vector<TItemColumn>& columns);
    void ObjectsDropped() override { RefreshItems(); }
    void SavePlacement() const;
    void RestorePlacement();
    TNvObject* ObjectOfNode(const QTreeWidgetItem* node) const;
    void BoxClicked(QTreeWidgetItem* node, int column);
    /// In tree mode, the container that an object hangs under; null puts it at the top.
    virtual TNvObject* ContainerOf(const TNvObject& object) const;
    virtual QString ContainerCaption(const TNvObject& container) const { return container.GetDisplayName(); }

private:
    QTreeWidgetItem* NodeOfObject(const TNvObject* object) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The object at the point, or the list; null away from the items.
    TNvObject* DropTargetAt(const QPoint& point) const;
    /// The mouse, held down on an item, has moved more than a few pixels to another.
    bool StartsDrag(const QPoint& point) const;
    QTreeWidgetItem* ContainerNode(TNvObject& container, QHash<TNvObject*, QTreeWidgetItem*>& nodes);

    std::unique_ptr<TItemsController> controller_;
    QTreeWidget* view_;
    bool placementRestored_ = false;
    bool dragEnabled_ = true;
    QPoint mouseDownPoint_;
};

/// A presentation of columns; in tree mode each object hangs under the chain of its containers.
class TfrmColumnPresentation : public TfrmPresentation {
    Q_OBJECT

public:
    using TfrmPresentation::TfrmPresentation;
};

/// The objects that belong to one user, each under its database.
class TfrmOwnObjectsPresentation : public TfrmColumnPresentation {
    Q_OBJECT

public:
    explicit TfrmOwnObjectsPresentation(QWidget* parent = nullptr);

protected:
    TNvObject* ContainerOf(const TNvObject& object) const override;
    QString ContainerCaption(const TNvObject& container) const override;
};

/// A flat grid of the objects, with a footer that counts them and, when asked, several selected at once.
class TfrmGridPresentation : public TfrmPresentation {
    Q_OBJECT

public:
    explicit TfrmGridPresentation(std::unique_ptr<TItemsController> controller = {}, QWidget* parent = nullptr);

    void SetMultiSelect(bool multiSelect);
    void SetShowFooter(bool show);

protected:
    void RowsRebuilt() override;

private:
    QLabel* footer_;
};

} // namespace morvane
