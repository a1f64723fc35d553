/// Trees of database objects and the pickers made of them: the object and database selectors of the database
/// windows, the pop-ups of property rows, the combo box of one kind, the tree of data types.
#pragma once

#include "gui/frames/frame_base.h"
#include "metadata/framework/nv_class.h"
#include "metadata/framework/object_link.h"
#include "widgets/popup_edit.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvane {

class TLinkLabel;
class TMetaDatabase;
class TMetaObject;

/// The objects of some classes below a root, each under the chain of its containers and grouped by kind.
/// Containers that hold none of them are left out.
class TcxMetaObjectTreeList : public QWidget {
    Q_OBJECT

public:
    explicit TcxMetaObjectTreeList(QWidget* parent = nullptr);

    void ClearObjectClasses() { classes_.clear(); }
    void AddObjectClass(TNvClassRef objectClass) { classes_.push_back(objectClass); }
    int ObjectClassCount() const { return int(classes_.size()); }
    TNvClassRef ObjectClass(int index) const { return classes_.at(index); }
    /// A server list, a server, a database or a namespace; the tree is built again.
    void SetRootObject(TNvObject* root);
    TNvObject* RootObject() const { return root_.GetObject(); }
    /// Servers, databases and namespaces may be chosen too, not only passed through.
    void SetContainersSelectable(bool selectable) { containersSelectable_ = selectable; }
    /// Only connected databases are offered.
    void SetOnlyConnected(bool only) { onlyConnected_ = only; }
    /// The objects inside other objects, such as the triggers of tables, are offered too, each under its owner; else
    /// only what lies in the servers, databases and namespaces. Takes effect at the next reload.
    void SetAllLevels(bool all) { allLevels_ = all; }
    bool ShowsAllLevels() const { return allLevels_; }
    /// False leaves an object, and what is under it, out.
    std::function<bool(TNvObject& object)> OnFilterObject;

    void Reload();
    /// Null unless a choosable object is focused.
    TNvObject* SelectedObject() const;
    /// The first choosable object in the tree's order, or null.
    TNvObject* FirstObject() const { return objects_.isEmpty() ? nullptr : objects_.first().data(); }
    /// False when the tree does not show the object.
    bool FocusObject(const TNvObject* object);
    QTreeWidget* Tree() const { return tree_; }
    /// Every node of the tree, containers and groups included.
    int NodeCount() const;

    /// The focus moved to an object, or to none.
    std::function<void(TNvObject* object)> OnSelect;
    /// Enter or a double-click on a choosable object asks to close with it; Escape without.
    std::function<void(bool accepted)> OnCloseRequest;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsWanted(const TNvObject& object) const;
    bool IsContainer(const TNvObject& object) const;
    bool Accepts(TNvObject& object) const;
    /// False when nothing was added.
    bool AddObject(QTreeWidgetItem* parent, TNvObject& object);
    void AddChildren(QTreeWidgetItem* parent, TNvObject& object, bool& any);
    TNvObject* ObjectOf(const QTreeWidgetItem* item) const;

    QTreeWidget* tree_;
    TNvObjectLink root_;
    std::vector<TNvClassRef> classes_;
    QList<QPointer<TNvObject>> objects_;
    bool containersSelectable_ = false;
    bool onlyConnected_ = false;
    bool allLevels_ = false;
};

/// A tree of objects with a "Refresh" link, as the pop-up of a selector or a property row.
class TfrmMetaObjectTreeList : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmMetaObjectTreeList(QWidget* parent = nullptr);

    TcxMetaObjectTreeList& TreeList() const { return *treeList_; }
    /// Reads the root's lists again from the database, then rebuilds.
    void RefreshFromDatabase();

private:
    TcxMetaObjectTreeList* treeList_;
    TLinkLabel* refresh_;
};

/// A one-line box whose drop-down button opens a pop-up: a tree list, made when it is first opened.
class TNvTreeListPopupEdit : public TPopupEdit {
    Q_OBJECT

public:
    using TPopupEdit::TPopupEdit;
};

/// Picks one object of given classes below a root, in a drop-down tree.
class TfrmSelectMetaObject : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmSelectMetaObject(QWidget* parent = nullptr);

    void ClearObjectClasses();
    void AddObjectClass(TNvClassRef objectClass);
    int ObjectClassCount() const;
    TNvClassRef ObjectClass(int index) const;
    void SetRootObject(TNvObject* root);
    TNvObject* RootObject() const;
    void SetOnFilterObject(std::function<bool(TNvObject&)> filter);
    /// Null clears the choice. Does not fire OnChange.
    void SetSelectedObject(TNvObject* object);
    TNvObject* GetSelectedObject() const { return selected_.GetObject(); }
    /// Builds the tree again, keeping the choice when it is still offered.
    void Reload();
    /// What the box shows while nothing is chosen.
    QString EmptyText() const;
    void SetEmptyText(const QString& text);
    TNvTreeListPopupEdit& Edit() const { return *edit_; }
    TcxMetaObjectTreeList& TreeList() const;

    /// The user chose an object.
    std::function<void(TfrmSelectMetaObject& selector, TNvObject* object)> OnChange;
    /// The shown object or its text changed.
    std::function<void()> OnDisplay;
    /// The drop-down is about to show, its tree built.
    std::function<void()> OnPopup;

private:
    void UpdateDisplay();
    void Accept();

    TNvTreeListPopupEdit* edit_;
    TfrmMetaObjectTreeList* list_;
    TNvObjectLink selected_;
};

/// Picks the server, database or namespace that a window works on, among those of the process.
class TfrmSelectDatabase : public TfrmSelectMetaObject {
    Q_OBJECT

public:
    explicit TfrmSelectDatabase(QWidget* parent = nullptr);

    /// Only connected databases are offered.
    void SetListConnectedChildren(bool onlyConnected);
    /// Servers can be chosen too.
    void SetServerMode(bool serverMode);
};

/// The objects of one class in a database, in a plain combo box.
class TfrmMetaObjectComboBox : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmMetaObjectComboBox(QWidget* parent = nullptr);

    void SetDatabase(TMetaDatabase* database, TNvClassRef objectClass);
    /// Leaves these out.
    void SetExcludedObjects(std::vector<const TNvObject*> excluded);
    void Reload();
    TNvObject* GetSelectedObject() const;
    void SetSelectedObject(const TNvObject* object);
    QComboBox* Box() const { return box_; }

    std::function<void(TNvObject* object)> OnChange;

private:
    QComboBox* box_;
    TLinkTo<TMetaDatabase> database_;
    TNvClassRef class_ = nullptr;
    std::vector<const TNvObject*> excluded_;
    QList<QPointer<TNvObject>> objects_;
};

/// The data types that an object of a class can take in a database: the recent ones, the dialect's types and the
/// database's domains. Usable as the pop-up of a type row.
class TcxTypeTreeList : public QWidget {
    Q_OBJECT

public:
    explicit TcxTypeTreeList(QWidget* parent = nullptr);

    void SetDatabase(TMetaDatabase* database);
    /// The class of the object that gets the type; a column may take a domain, a parameter too.
    void SetTypeContext(TNvClassRef objectClass);
    /// A domain that the list leaves out: a domain is never built on itself.
    void SetExcludedType(const TNvObject* type);
    /// The chosen domain, or null for a type of the dialect.
    TNvObject* GetSelectedType() const;
    /// The chosen type as a definition writes it; empty when a group is focused.
    QString GetSelectedTypeText() const;
    /// Ignores case; false when the tree has no such type.
    bool FocusType(const QString& name);
    QTreeWidget* Tree() const { return tree_; }

    std::function<void(const QString& typeText)> OnSelect;
    std::function<void(bool accepted)> OnCloseRequest;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();
    QTreeWidgetItem* AddGroup(const QString& caption);

    QTreeWidget* tree_;
    TLinkTo<TMetaDatabase> database_;
    TNvClassRef context_ = nullptr;
    const TNvObject* excluded_ = nullptr;
    QList<QPointer<TNvObject>> domains_;
};

} // namespace morvane
