/*
 * Lets the user pick a database object or a data type from a tree, a pop-up or a combo box. The
 * object tree walks down from a root, keeps the branches that lead to a wanted object and numbers
 * those objects, so that a node finds its object again. The pop-up selectors hold their choice
 * apart from the tree's current node and take a new one from it when the pop-up closes with
 * acceptance. The combo box fills itself from a temporary object tree, while the type tree answers
 * with a name. Classes and filters are read while a tree is built, so they come before the root or
 * need a reload.
 */
#include "gui/objects/meta_tree_lists.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/manager/form_manager.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/database/server_manager.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/framework/nv_object_list.h"
#include "metadata/objects/refresh.h"
#include "metadata/routines/parameter.h"
#include "metadata/routines/routine.h"
#include "metadata/schema/domain.h"
#include "metadata/tables/field.h"
#include "settings/option_groups/dba_settings.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace morvane {
namespace {

/// A database goes by its alias where it has one: the name of a built-in database is the path of its file.
QString ShownName(const TNvObject& object) {
    const auto* database = dynamic_cast<const TMetaDatabase*>(&object);
    return database && !database->GetAlias().isEmpty() ? database->GetAlias() : object.GetDisplayName();
}

// Holds the position of the node's object in objects_, or -1 for a node that cannot be chosen.
// Each node must set it: an unset value reads as 0 and would pass for the first object.
constexpr int kObjectRole = Qt::UserRole;

// Decides three things: which objects are searched for children, which may be chosen as
// containers, and which lists get no folder of their own.
bool IsContainerKind(const TNvObject& object) {
    return dynamic_cast<const TMetaServer*>(&object) || dynamic_cast<const TMetaDatabase*>(&object) ||
           dynamic_cast<const TMetaNameSpace*>(&object) || dynamic_cast<const TMetaServers*>(&object);
}

/// Enter asks a pop-up tree to close with its choice, when it has one, and Escape without.
bool HandleCloseKeys(QEvent* event, bool canAccept, const std::function<void(bool)>& onClose) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool accept = (key == Qt::Key_Return || key == Qt::Key_Enter) && canAccept;
    // Enter without a choice is left to the tree: with canAccept false, accept is false and the
    // key is not Escape, so the event passes on.
    if (!accept && key != Qt::Key_Escape)
        return false;
    RunGuarded([&] { Fire(onClose, accept); });
    return true;
}

} // namespace

TcxMetaObjectTreeList::TcxMetaObjectTreeList(QWidget* parent)
    : QWidget(parent), tree_(NewControl<QTreeWidget>("tlObjects", this)) {
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    // The tree has the keyboard focus, so its keys are caught there and not in this widget's own
    // handlers.
    tree_->installEventFilter(this);
    NewColumn(this)->addWidget(tree_);
    Connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { Fire(OnSelect, SelectedObject()); });
    Connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A double-click on a folder or an unwanted container has no object and only does what the
        // tree itself does with it.
        if (SelectedObject())
            RunGuarded([&] { Fire(OnCloseRequest, true); });
    });
}

void TcxMetaObjectTreeList::SetRootObject(TNvObject* root) {
    root_.SetObject(root);
    Reload();
}

// A subclass of a wanted class counts too. The list of servers is not selectable as a container;
// it is wanted only when its class was added. Without classes and selectable containers nothing is
// wanted, and the tree stays empty.
bool TcxMetaObjectTreeList::IsWanted(const TNvObject& object) const {
    if (containersSelectable_ && IsContainerKind(object) && !dynamic_cast<const TMetaServers*>(&object))
        return true;
    return std::ranges::any_of(classes_, [&](TNvClassRef kind) { return object.ClassType()->InheritsFrom(kind); });
}

bool TcxMetaObjectTreeList::IsContainer(const TNvObject& object) const {
    return allLevels_ || IsContainerKind(object);
}

// A refusal cuts off the whole branch, because AddObject asks this before it looks at the
// children. The root itself is not asked.
bool TcxMetaObjectTreeList::Accepts(TNvObject& object) const {
    if (const auto* database = dynamic_cast<const TMetaDatabase*>(&object);
        database && onlyConnected_ && !database->IsConnected())
        return false;
    return !OnFilterObject || OnFilterObject(object);
}

void TcxMetaObjectTreeList::Reload() {
    // Taken before clear(), which drops the current node. The guarded pointer turns null if the
    // object is destroyed during the rebuild, and FocusObject accepts null.
    const QPointer<TNvObject> focused = SelectedObject();
    tree_->clear();
    objects_.clear();
    if (TNvObject* root = RootObject()) {
        bool any = false;
        AddChildren(nullptr, *root, any);
    }
    tree_->expandAll();
    FocusObject(focused);
}

// Answers whether the object or anything below it was kept. The node is attached only at the end,
// so a container without wanted objects never appears: a database whose tables are all refused is
// deleted here, and its server too if nothing else keeps it.
bool TcxMetaObjectTreeList::AddObject(QTreeWidgetItem* parent, TNvObject& object) {
    if (!Accepts(object))
        return false;
    const bool wanted = IsWanted(object);
    auto* item = new QTreeWidgetItem(QStringList{ShownName(object)});
    item->setIcon(0, ObjectImage(object.GetImageIndex()));
    // The size before the append is the new object's position: the first wanted object gets 0, the
    // next 1. A wanted object also starts with any true, so its node is never deleted and objects_
    // keeps no entry without a node.
    item->setData(0, kObjectRole, wanted ? int(objects_.size()) : -1);
    if (wanted)
        objects_.append(&object);
    bool any = wanted;
    if (IsContainer(object))
        AddChildren(item, object, any);
    if (!any) {
        delete item;
        return false;
    }
    // The node can still become current, by setCurrentItem for example; its -1 then makes
    // SelectedObject answer null.
    if (!wanted)
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    parent ? parent->addChild(item) : tree_->addTopLevelItem(item);
    return true;
}

// A null parent stands for the top level. The flag any is only ever raised here, so the caller's
// earlier finds survive.
void TcxMetaObjectTreeList::AddChildren(QTreeWidgetItem* parent, TNvObject& object, bool& any) {
    if (auto* list = dynamic_cast<TNvObjectList*>(&object)) {
        // The |= calls AddObject for each item; a short-circuiting || would stop adding after the
        // first success.
        for (TNvObject* item : list->Items<TNvObject>())
            any |= AddObject(parent, *item);
        return;
    }
    for (TNvObjectList* list : object.GetChildLists()) {
        if (list->IsUnion())
            continue;
        // Containers hang directly under their owner; other objects under a node of their kind.
        const bool direct = !list->IsEmpty() && IsContainerKind(*list->GetItem(0));
        // The first item speaks for the whole list. For containers, group is the parent itself and
        // may be null, so the code below must neither decorate nor delete it. An empty list gets a
        // folder that is deleted again, as nothing is listed in it.
        auto* group = direct ? parent : new QTreeWidgetItem(QStringList{list->GetClassLocalizedCaption()});
        if (!direct) {
            group->setIcon(0, ThemeIcon("folder"));
            group->setData(0, kObjectRole, -1);
            group->setFlags(group->flags() & ~Qt::ItemIsSelectable);
        }
        // Kept apart from any: a find in an earlier list would otherwise keep an empty folder for
        // this one.
        bool listed = false;
        for (TNvObject* item : list->Items<TNvObject>())
            listed |= AddObject(group, *item);
        any |= listed;
        if (direct)
            continue;
        if (!listed)
            delete group;
        else
            parent ? parent->addChild(group) : tree_->addTopLevelItem(group);
    }
}

TNvObject* TcxMetaObjectTreeList::ObjectOf(const QTreeWidgetItem* item) const {
    const int index = item ? item->data(0, kObjectRole).toInt() : -1;
    return index >= 0 && index < objects_.size() ? objects_[index].data() : nullptr;
}

TNvObject* TcxMetaObjectTreeList::SelectedObject() const {
    return ObjectOf(tree_->currentItem());
}

// Counts folders and unselectable containers as well, also inside collapsed branches.
int TcxMetaObjectTreeList::NodeCount() const {
    int count = 0;
    for (QTreeWidgetItemIterator each(tree_); *each; ++each)
        ++count;
    return count;
}

// Finds the object's position first and then the node that carries it: an object at position 3
// belongs to the node whose role is 3. On false, also for null, the current node stays as it was.
bool TcxMetaObjectTreeList::FocusObject(const TNvObject* object) {
    const qsizetype index = object ? objects_.indexOf(const_cast<TNvObject*>(object)) : -1;
    if (index < 0)
        return false;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->data(0, kObjectRole).toInt() == index) {
            tree_->setCurrentItem(*it);
            tree_->scrollToItem(*it);
            return true;
        }
    }
    return false;
}

// True swallows the key, so the tree does not act on it as well.
bool TcxMetaObjectTreeList::eventFilter(QObject* watched, QEvent* event) {
    return watched == tree_ && HandleCloseKeys(event, SelectedObject() != nullptr, OnCloseRequest);
}

TfrmMetaObjectTreeList::TfrmMetaObjectTreeList(QWidget* parent)
    : TfrmBase(parent), treeList_(new TcxMetaObjectTreeList(this)),
      refresh_(NewControl<TLinkLabel>("laRefresh", LookupLangString("langRefresh", "Refresh"), this)) {
    refresh_->OnClick = [this] { RefreshFromDatabase(); };
    QVBoxLayout* column = NewColumn(this, 4, 4);
    column->addWidget(refresh_, 0, Qt::AlignRight);
    column->addWidget(treeList_, 1);
}

// A root that cannot refresh, or no root at all, skips the database; the tree is rebuilt from the
// objects in memory either way.
void TfrmMetaObjectTreeList::RefreshFromDatabase() {
    TNvObject* root = treeList_->RootObject();
    if (auto* refreshable = dynamic_cast<IRefreshable*>(root))
        refreshable->RefreshChildren();
    treeList_->Reload();
}

// The factory given to the edit reads list_ when it is called, so it must not run before list_ is
// set. It hands over the one existing frame, whose tree thus keeps its contents between openings.
TfrmSelectMetaObject::TfrmSelectMetaObject(QWidget* parent)
    : TfrmBase(parent), edit_(new TNvTreeListPopupEdit([this](QWidget* frame) {
          list_->setParent(frame);
          return list_;
      })),
      list_(new TfrmMetaObjectTreeList(this)) {
    // Until the pop-up takes it, the list is a child of this widget and would show up inside it.
    list_->hide();
    edit_->setObjectName("peMetaObject");
    edit_->setParent(this);
    NewColumn(this)->addWidget(edit_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The tree only asks to close. The choice is taken over when the edit reports through OnClosed
    // that the pop-up was accepted.
    TreeList().OnCloseRequest = [this](bool accepted) { edit_->ClosePopup(accepted); };
    edit_->OnPopup = [this] {
        // Changing a widget's parent hides it, so it must be shown explicitly after the factory
        // has moved it.
        list_->show();
        // The user may have browsed to another node and left with Escape; this leads back to the
        // chosen object if the tree has it.
        TreeList().FocusObject(GetSelectedObject());
        Fire(OnPopup);
    };
    edit_->OnClosed = [this](bool accepted) {
        if (accepted)
            Accept();
    };
    SetEmptyText(LookupLangString("langNoObjectSelected", "(none)"));
}

// The classes, the root and the filter live in the tree alone; the methods below pass them on and
// keep no copy.
TcxMetaObjectTreeList& TfrmSelectMetaObject::TreeList() const {
    return list_->TreeList();
}

void TfrmSelectMetaObject::ClearObjectClasses() {
    TreeList().ClearObjectClasses();
}

void TfrmSelectMetaObject::AddObjectClass(TNvClassRef objectClass) {
    TreeList().AddObjectClass(objectClass);
}

int TfrmSelectMetaObject::ObjectClassCount() const {
    return TreeList().ObjectClassCount();
}

TNvClassRef TfrmSelectMetaObject::ObjectClass(int index) const {
    return TreeList().ObjectClass(index);
}

void TfrmSelectMetaObject::SetRootObject(TNvObject* root) {
    TreeList().SetRootObject(root);
}

TNvObject* TfrmSelectMetaObject::RootObject() const {
    return TreeList().RootObject();
}

// Does not rebuild: nodes already shown stay until the next Reload or SetRootObject.
void TfrmSelectMetaObject::SetOnFilterObject(std::function<bool(TNvObject&)> filter) {
    TreeList().OnFilterObject = std::move(filter);
}

// The object need not be in the tree, as the display is drawn from selected_. OnDisplay fires but
// OnChange does not, so code can set the object without being told of its own change.
void TfrmSelectMetaObject::SetSelectedObject(TNvObject* object) {
    selected_.SetObject(object);
    TreeList().FocusObject(object);
    UpdateDisplay();
}

void TfrmSelectMetaObject::Reload() {
    TreeList().Reload();
    // The tree's own reload returns to its last current node, which may differ from the chosen
    // object. The choice itself is kept even when the object is no longer listed.
    TreeList().FocusObject(GetSelectedObject());
    UpdateDisplay();
}

QString TfrmSelectMetaObject::EmptyText() const {
    return edit_->EmptyText();
}

void TfrmSelectMetaObject::SetEmptyText(const QString& text) {
    edit_->SetEmptyText(text);
}

void TfrmSelectMetaObject::UpdateDisplay() {
    const TNvObject* object = GetSelectedObject();
    edit_->SetDisplay(object ? ShownName(*object) : QString(), object ? ObjectImage(object->GetImageIndex()) : QIcon());
    Fire(OnDisplay);
}

// Closing on nothing or on the same object reports no change. The new object is stored and
// displayed before OnChange, so a handler that asks for the selected object already gets the new
// one.
void TfrmSelectMetaObject::Accept() {
    TNvObject* chosen = TreeList().SelectedObject();
    if (!chosen || chosen == GetSelectedObject())
        return;
    selected_.SetObject(chosen);
    UpdateDisplay();
    Fire(OnChange, *this, chosen);
}

TfrmSelectDatabase::TfrmSelectDatabase(QWidget* parent) : TfrmSelectMetaObject(parent) {
    AddObjectClass(TMetaDatabase::StaticClass());
    // Servers and namespaces then serve only as the way to the databases, which are wanted by
    // their class.
    TreeList().SetContainersSelectable(false);
    SetEmptyText(LookupLangString("langNoDatabaseSelected", "(no database)"));
    // Comes last because it builds the tree, with the class and the mode set above.
    SetRootObject(&GetServerManager().GetServers());
}

// With true, a server whose databases are all disconnected disappears too, unless servers are
// themselves wanted.
void TfrmSelectDatabase::SetListConnectedChildren(bool onlyConnected) {
    TreeList().SetOnlyConnected(onlyConnected);
    Reload();
}

// Starts again from an empty class list, so repeated calls add no duplicates. In server mode a
// server stays listed even without a database to show, because it is itself wanted.
void TfrmSelectDatabase::SetServerMode(bool serverMode) {
    ClearObjectClasses();
    AddObjectClass(TMetaDatabase::StaticClass());
    if (serverMode)
        AddObjectClass(TMetaServer::StaticClass());
    Reload();
}

TfrmMetaObjectComboBox::TfrmMetaObjectComboBox(QWidget* parent)
    : TfrmBase(parent), box_(NewControl<QComboBox>("cbObjects", this)) {
    NewColumn(this)->addWidget(box_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The activated signal comes from the user's choice, not from setCurrentIndex, so refilling
    // the box does not fire OnChange.
    Connect(box_, &QComboBox::activated, this, [this] { Fire(OnChange, GetSelectedObject()); });
}

void TfrmMetaObjectComboBox::SetDatabase(TMetaDatabase* database, TNvClassRef objectClass) {
    database_.SetObject(database);
    class_ = objectClass;
    Reload();
}

void TfrmMetaObjectComboBox::SetExcludedObjects(std::vector<const TNvObject*> excluded) {
    excluded_ = std::move(excluded);
    Reload();
}

// The collector is a tree that is never shown; it supplies the objects in tree order without
// folders. The box and objects_ are filled in step, so that a row of one is a position in the
// other. Without a database or class both stay empty.
void TfrmMetaObjectComboBox::Reload() {
    const QPointer<TNvObject> selected = GetSelectedObject();
    box_->clear();
    objects_.clear();
    TcxMetaObjectTreeList collector;
    if (TMetaDatabase* database = database_.GetObject(); database && class_) {
        collector.AddObjectClass(class_);
        collector.OnFilterObject = [this](TNvObject& object) { return std::ranges::count(excluded_, &object) == 0; };
        // Set last, since this builds the collector's tree and the class and filter must be in
        // place by then.
        collector.SetRootObject(database);
    }
    for (QTreeWidgetItemIterator it(collector.Tree()); *it; ++it) {
        collector.Tree()->setCurrentItem(*it);
        if (TNvObject* object = collector.SelectedObject()) {
            box_->addItem(ObjectImage(object->GetImageIndex()), object->GetFullName(npQualified));
            objects_.append(object);
        }
    }
    // Adding to an empty box makes its first row current. This restores the earlier object, or
    // clears the choice when that object is no longer listed.
    SetSelectedObject(selected);
}

TNvObject* TfrmMetaObjectComboBox::GetSelectedObject() const {
    const int index = box_->currentIndex();
    return index >= 0 && index < objects_.size() ? objects_[index].data() : nullptr;
}

void TfrmMetaObjectComboBox::SetSelectedObject(const TNvObject* object) {
    box_->setCurrentIndex(int(objects_.indexOf(const_cast<TNvObject*>(object))));
}

TcxTypeTreeList::TcxTypeTreeList(QWidget* parent) : QWidget(parent), tree_(NewControl<QTreeWidget>("tlTypes", this)) {
    tree_->setHeaderHidden(true);
    tree_->setUniformRowHeights(true);
    tree_->installEventFilter(this);
    NewColumn(this)->addWidget(tree_);
    Connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { Fire(OnSelect, GetSelectedTypeText()); });
    Connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!GetSelectedTypeText().isEmpty())
            RunGuarded([&] { Fire(OnCloseRequest, true); });
    });
}

void TcxTypeTreeList::SetDatabase(TMetaDatabase* database) {
    database_.SetObject(database);
    Rebuild();
}

void TcxTypeTreeList::SetTypeContext(TNvClassRef objectClass) {
    context_ = objectClass;
    Rebuild();
}

void TcxTypeTreeList::SetExcludedType(const TNvObject* type) {
    excluded_ = type;
    Rebuild();
}

// Folders are the only nodes without a parent, and GetSelectedTypeText tells them from types by
// that. A type added at the top level could not be chosen.
QTreeWidgetItem* TcxTypeTreeList::AddGroup(const QString& caption) {
    auto* group = new QTreeWidgetItem(tree_, {caption});
    group->setIcon(0, ThemeIcon("folder"));
    group->setFlags(group->flags() & ~Qt::ItemIsSelectable);
    return group;
}

void TcxTypeTreeList::Rebuild() {
    // The nodes are about to be deleted, so the choice is carried over by its text.
    const QString focused = GetSelectedTypeText();
    tree_->clear();
    domains_.clear();
    const TMetaDatabase* database = database_.GetObject();
    if (!database)
        return;
    const TRecentTypeInfoCollection& recent = *GetDBAProperties().RecentTypes();
    if (recent.GetCount() > 0) {
        QTreeWidgetItem* group = AddGroup(LookupLangString("langRecentTypes", "Recent"));
        for (const TRecentTypeInfo* type : recent)
            new QTreeWidgetItem(group, {type->TypeName});
    }
    QTreeWidgetItem* types = AddGroup(LookupLangString("langDataTypes", "Data types"));
    for (const QString& name : GetDBACoreClassManager().GetDataTypeNames())
        new QTreeWidgetItem(types, {database->TypeNamesInLowerCase() ? name.toLower() : name});
    // A domain is a type only where a column, a parameter, a function's return value or another domain takes it.
    const bool takesDomains = !context_ || context_->InheritsFrom(TMetaField::StaticClass()) ||
                              context_->InheritsFrom(TMetaParameter::StaticClass()) ||
                              context_->InheritsFrom(TMetaFunction::StaticClass()) ||
                              context_->InheritsFrom(TMetaDomain::StaticClass());
    // Null when the context takes no domains. The loop below then runs over an empty vector, so no
    // item is created with a null group.
    QTreeWidgetItem* domains = takesDomains ? AddGroup(LookupLangString("langDomains", "Domains")) : nullptr;
    // A dialect keeps its domains in the database or in each namespace.
    std::vector<TNvObject*> containers{const_cast<TMetaDatabase*>(database)};
    if (database->GetNameSpaces())
        std::ranges::copy(database->GetNameSpaces()->Items(), std::back_inserter(containers));
    for (TNvObject* container : takesDomains ? containers : std::vector<TNvObject*>()) {
        for (TNvObjectList* list : container->GetChildLists()) {
            if (list->IsUnion() || !list->HoldsKind(TMetaDomain::StaticClass()))
                continue;
            // The behaviour decides whether the domains are read from the database here.
            GetFormManager().GetBehaviourManager().EnsureLoaded(*list);
            for (TNvObject* domain : list->Items()) {
                if (domain == excluded_)
                    continue;
                auto* item = new QTreeWidgetItem(domains, {domain->GetName()});
                item->setIcon(0, ObjectImage(domain->GetImageIndex()));
                // Only domains carry this value, a position in domains_; GetSelectedType
                // recognises the other nodes by its absence.
                item->setData(0, Qt::UserRole, int(domains_.size()));
                domains_.append(domain);
            }
        }
    }
    if (domains && domains->childCount() == 0)
        delete domains;
    tree_->expandAll();
    FocusType(focused);
}

// Null for a data type or a recent name, even though a type is chosen then; GetSelectedTypeText
// answers for those.
TNvObject* TcxTypeTreeList::GetSelectedType() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    const QVariant index = item ? item->data(0, Qt::UserRole) : QVariant();
    return index.isValid() ? domains_.value(index.toInt()).data() : nullptr;
}

QString TcxTypeTreeList::GetSelectedTypeText() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    return item && item->parent() ? item->text(0) : QString();
}

// Ignores case, so a name is found again when the dialect shows it in lower case. The first match
// wins: a type that is listed both as recent and as a data type gets focus under the recent ones,
// which are added first.
bool TcxTypeTreeList::FocusType(const QString& name) {
    if (name.isEmpty())
        return false;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->parent() && (*it)->text(0).compare(name, Qt::CaseInsensitive) == 0) {
            tree_->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

bool TcxTypeTreeList::eventFilter(QObject* watched, QEvent* event) {
    return watched == tree_ && HandleCloseKeys(event, !GetSelectedTypeText().isEmpty(), OnCloseRequest);
}

} // namespace morvane
