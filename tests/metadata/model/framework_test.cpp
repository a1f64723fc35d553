/*
 * Checks the object framework on small trees built in memory, without a database. MakeNode builds
 * a node with named children, and the tests then rename, move, remove or filter those children and
 * compare what lists, unions, links, paths and commands report afterwards. Removal from a list
 * destroys the item, so several tests read through links or unions to see that nothing still
 * points at it.
 */
#include "metadata/framework/command.h"
#include "metadata/framework/environment_info.h"
#include "metadata/framework/keeper.h"
#include "metadata/framework/name_list.h"
#include "metadata/framework/union.h"
#include "metadata/model/test_dialect.h"
#include "platform/text/format.h"

namespace morvane {
namespace {

// Children is null until AfterConstruction has run, so nodes are made through Create, as MakeNode
// does. The child list is given TNode as its item class, which lets a tree grow to any depth.
class TNode : public TNvObject {
public:
    MORVANE_NV_CLASS(TNode, TNvObject)

    void AfterConstruction() override { Children = CreateChildList(TNvObjectList::StaticClass(), StaticClass()); }

    TNode* AddChild(const QString& name) const {
        // The list decides the class of the new item, here TNode, which is why the cast on return
        // holds. The list owns the child, and the caller gets a plain pointer.
        TNvObject* child = Children->AddNew();
        child->SetName(name);
        return As<TNode>(child);
    }

    TNvObjectList* Children = nullptr;
};

TOwned<TNode> MakeNode(const QStringList& childNames) {
    TOwned<TNode> node = Create<TNode>();
    for (const QString& name : childNames)
        node->AddChild(name);
    return node;
}

TEST(ObjectList, TenChangesInOneUpdateGiveOneReport) {
    const auto node = MakeNode({});
    std::vector<TNvObject*> reports;
    // The address of reports serves as the key of this handler. The item passed in is the one that
    // changed, or null when the report stands for the list as a whole.
    node->Children->AddListChangeHandler(&reports, [&](TNvObjectList*, TNvObject* item) { reports.push_back(item); });
    {
        // The inner block ends the update scope before the next AddNew. Ten additions inside it
        // come out as one null report, and the eleventh, made outside, is reported by itself.
        TUpdateScope update(*node->Children);
        for (int index = 0; index < 10; ++index)
            node->Children->AddNew();
    }
    TNvObject* added = node->Children->AddNew();
    EXPECT_THAT(reports, testing::ElementsAre(nullptr, added));
}

TEST(ObjectList, LookupsFollowRenamesMovesAndRemovalsInShortAndLongLists) {
    // The same expectations run on 3 and on 200 items, so a lookup has to give equal answers
    // whatever the length of the list.
    for (const int count : {3, 200}) {
        const auto node = MakeNode({});
        const auto other = MakeNode({});
        TNvObjectList& list = *node->Children;
        for (int index = 0; index < count; ++index)
            node->AddChild(Format("n%d", index));
        TNvObject* item = list.FindByName("n1");
        item->SetName("renamed");
        EXPECT_EQ(list.FindByName("n1"), nullptr);
        EXPECT_EQ(list.IndexOfName("renamed"), 1);
        node->AddChild("renamed");
        EXPECT_EQ(list.FindByName("renamed"), item) << "the first of two namesakes";
        EXPECT_FALSE(list.IsNameUnique(*item));

        // Adding an item to a second list takes it out of the first. With 3 items the namesake
        // stood at index 3, and once the item at index 1 has left it stands at 2, which is count -
        // 1.
        other->Children->Add(item);
        EXPECT_EQ(item->GetOwnerList(), other->Children);
        EXPECT_EQ(list.IndexOfName("renamed"), count - 1);
        list.Remove(list.FindByName("n2"));
        EXPECT_EQ(list.FindByName("n2"), nullptr);
    }
}

TEST(ObjectList, UniqueNamesCountPastTwoDigits) {
    const auto node = MakeNode({"Table"});
    // The loop adds Table01 to Table99. Numbers are padded to two digits, and the next free name
    // simply grows to Table100.
    for (int number = 1; number < 100; ++number)
        node->AddChild(node->Children->MakeUniqueName("Table"));
    EXPECT_EQ(node->Children->GetItem(1)->GetName(), "Table01");
    EXPECT_EQ(node->Children->MakeUniqueName("Table"), "Table100");

    TNameList names = {"Name", "NAME01"};
    QString name = "name";
    // Comparison ignores case, so "name" clashes with "Name" and "name01" with "NAME01". The free
    // name is written back into the argument.
    EXPECT_TRUE(names.AddUnique(name));
    EXPECT_EQ(name, "name02");
}

TEST(ObjectList, NameFilterIncludesThenExcludes) {
    const auto node = MakeNode({"ORDERS", "orders", "ORDERS_OLD", "ITEMS"});
    // ORD* lets in ORDERS, orders and ORDERS_OLD, as case does not matter, and *_OLD then takes
    // the last one out. The filter hides items without removing them, so a reset shows four again.
    node->ApplyNameFilter({.Include = {"ORD*"}, .Exclude = {"*_OLD"}});
    const auto visible = [](const TNvObject& item) { return TNvEnvironmentInfo().IsVisible(&item); };
    EXPECT_EQ(node->Children->GetNames(TNameForm::Name, visible), QStringList({"ORDERS", "orders"}));
    node->ResetNameFilter();
    EXPECT_EQ(node->Children->CountItems(visible), 4);
}

TEST(ObjectList, MovesKeepTheOrderAndAKeeperBringsTheItemsBack) {
    const auto node = MakeNode({"a", "b", "c", "d"});
    const auto other = MakeNode({"x"});
    const TNvObjectKeeper keeper = CreateObjectKeeper(*node->Children);
    // Taking a to index 2 gives b, c, a, d. MoveBack then shifts d one place towards the front.
    node->Children->Move(0, 2);
    node->Children->GetItem(3)->MoveBack();
    EXPECT_EQ(node->Children->GetNamesText(), "b, c, d, a");
    node->Children->MoveItemsTo(*other->Children, 1, 2);
    EXPECT_EQ(other->Children->GetNamesText(), "x, c, d");
    node->Children->RestoreFromKeeper(keeper);
    EXPECT_EQ(node->Children->GetNamesText(), "a, b, c, d");
}

TEST(HandlerList, HandlersMayComeAndGoWhileItFires) {
    TNotifyEventList handlers;
    std::string calls;
    // The variables are used for their addresses, which tell the handlers apart.
    const int first = 0, second = 0, late = 0;
    handlers.Add(&first, [&](TNvObject*) { calls += '1'; });
    handlers.Add(&second, [&](TNvObject*) {
        calls += '2';
        handlers.Remove(&second);
        handlers.Add(&late, [&](TNvObject*) { calls += 'L'; });
    });
    handlers.Fire(nullptr);
    handlers.Fire(nullptr);
    // Handlers fire from the newest to the oldest. The first round gives "21", since a handler
    // added during a round waits for the next one, and the second round gives "L1".
    EXPECT_EQ(calls, "21L1");
}

TEST(ObjectTree, APathLeadsBackToItsObject) {
    const auto root = MakeNode({"other"});
    TNode* top = root->AddChild("top");
    // Without an owner, top becomes the first step of the path, so root is not part of it. The
    // search from root finds the leaf all the same.
    top->SetOwner(nullptr);
    TNode* leaf = top->AddChild("middle")->AddChild("leaf");
    const QString path = leaf->GetObjectPath();
    // \6 stands between class and name, \7 between steps. A search ignores what follows \r, and a
    // step whose class does not match finds nothing.
    EXPECT_EQ(path, "TNode\6top\7TNode\6middle\7TNode\6leaf");
    EXPECT_EQ(root->FindByPath(path + "\rignored"), leaf);
    EXPECT_EQ(root->FindByPath("TOther\6top"), nullptr);
    EXPECT_EQ(GetPathClassName(path), "TNode");
    EXPECT_EQ(leaf->GetFullName(npQualified), "top.middle.leaf");
}

TEST(ObjectTree, UnionsAndLinksLetGoOfWhatIsDestroyed) {
    const auto root = MakeNode({});
    TNode* first = root->AddChild("first");
    first->AddChild("a");
    root->AddChild("empty");
    TNode* last = root->AddChild("last");
    TNvObject* b = last->AddChild("b");
    last->AddChild("c");
    root->CollectGrandChildren();
    // The reference is taken before the removal and read after it, so the union has to stay the
    // same object while its contents change.
    const TNvUnion& all = *root->GetUnionList().GetItem(0);
    EXPECT_EQ(all.GetNamesText(), "a, b, c");
    EXPECT_EQ(all.GetItem(1), b);

    const TNvObjectLink link(b);
    TNvLinkList links;
    links.Add(b);
    links.Add(b);
    links.Add(first);
    root->Children->Remove(last);
    EXPECT_EQ(all.GetNamesText(), "a");
    EXPECT_EQ(link.GetObject(), nullptr);
    EXPECT_THAT(links.Items(), testing::ElementsAre(first));
}

// Removes its targets from their lists. Refusing mixed owners keeps it from being offered when the
// targets do not share one owner.
class TRemoveCommand : public TNvObjectCommand {
public:
    MORVANE_NV_CLASS(TRemoveCommand, TNvObjectCommand)

protected:
    bool AllowsMixedOwners() const override { return false; }
    void Execute() override {
        // The target is destroyed by this call and must not be used after it.
        ForEachTarget([](TNvObject& target) { target.GetOwnerList()->Remove(&target); });
    }
};

TEST(Commands, ApplyToTargetsOfOneOwnerUnlessVetoed) {
    const auto manager = CreateTestClassManager();
    const auto node = MakeNode({"a", "b"});
    TNvCommandRegistry registry;
    registry.Register(Create<TRemoveCommand>());
    TNvCommandContext context;
    EXPECT_TRUE(registry.CollectCommands(&context).empty());
    context.GetTargets().Add(node->Children->GetItem(0));
    // The node is not a sibling of its own child, so the command is no longer collected.
    context.GetTargets().Add(node.get());
    EXPECT_TRUE(registry.CollectCommands(&context).empty());

    context.GetTargets().Remove(node.get());
    context.GetTargets().Add(node->Children->GetItem(1));
    TNvCustomCommand* command = registry.CollectCommands(&context).at(0);
    // A check that returns false stops Run before Execute, and both children stay.
    manager->OnCheckCommand = [](TNvCustomCommand&) { return false; };
    EXPECT_FALSE(command->Run());
    EXPECT_EQ(node->Children->GetCount(), 2);
    manager->OnCheckCommand = nullptr;
    EXPECT_TRUE(command->Run());
    EXPECT_TRUE(node->Children->IsEmpty());
}

} // namespace
} // namespace morvane
