/*
 * Exercises the object model: creation through class objects, notifiers, owning and non-owning
 * lists, named collections, and the indexes and references built on them. Much of it concerns the
 * end of an object: a destroyed object announces itself, and the lists, indexes and references
 * that know it have to let go without being told by the caller. TColumn serves as the item class
 * wherever a test needs a class derived from TNvItem.
 */
#include "core/errors.h"
#include "core/objects/item_collection.h"
#include "core/objects/name_index.h"
#include "core/objects/object_reference.h"
#include "core/objects/reorder.h"
#include "support/test_support.h"

namespace morvane {
namespace {

class TColumn : public TNvItem {
public:
    MORVANE_CLASS(TColumn, TNvItem)

    using TNvItem::TNvItem;
    // Creation has to call this once all constructors are done. A virtual call from a base
    // constructor would not reach this override, and Completed would stay false.
    void AfterConstruction() override { Completed = true; }

    bool Completed = false;
};

/// The class macro leaves access as it stood: the member after it stays protected.
class TSealedColumn : public TColumn {
public:
    using TColumn::TColumn;

protected:
    MORVANE_CLASS(TSealedColumn, TColumn)
    bool Hidden = true;
};

// Holds where outside code can name Hidden, so the assertion below stops compilation if the macro
// leaves public access behind it.
template <class T>
concept ShowsHidden = requires(T& object) {
    object.Hidden;
};
static_assert(!ShowsHidden<TSealedColumn>);

QStringList NamesOf(const TNvItemEnumerator& items) {
    QStringList names;
    for (const TNvItem* item : items)
        names << item->Name();
    return names;
}

TEST(Notifier, CallsTheNewestFirstAndLetsChangesWaitForTheNextRound) {
    TMultiNotifier notifier;
    std::string calls;
    // Only the addresses matter: they are the keys by which Add and Remove know a subscriber.
    const int a = 0, b = 0, d = 0;
    notifier.Add(&a, [&] { calls += 'A'; });
    notifier.Add(&b, [&] { calls += 'B'; });
    TSubscription c = notifier.Subscribe([&] {
        calls += 'C';
        notifier.Remove(&a);
        notifier.Add(&d, [&] { calls += 'D'; });
        c.Cancel();
    });
    // The first round gives CBA: a is still called although C has just removed it, and the new d
    // is not. The second round gives DB, since a and c are gone by then.
    notifier.Notify();
    notifier.Notify();
    EXPECT_EQ(calls, "CBADB");
}

TEST(Notifier, NeverCallsASubscriberThatDiedDuringTheNotification) {
    auto notifier = std::make_unique<TMultiNotifier>();
    TSubscription victim = notifier->Subscribe([] { FAIL(); });
    // Being newer, this subscriber runs first. It ends the victim's subscription before its turn,
    // then destroys the notifier inside its own Notify, which must not touch its members
    // afterwards. The killer's subscription also outlives the notifier and has to end without it.
    const TSubscription killer = notifier->Subscribe([&] {
        victim = {};
        notifier.reset();
    });
    notifier->Notify();
}

TEST(Classes, MakeCompleteObjectsAndKnowTheirAncestors) {
    const TOwned<TNvItem> item = TColumn::StaticClass()->Create<TNvItem>("id");
    EXPECT_EQ(item->Name(), "id");
    EXPECT_EQ(item->ClassName(), "TColumn");
    EXPECT_TRUE(As<TColumn>(item.get())->Completed);
    EXPECT_TRUE(item->InheritsFrom(TCoreObject::StaticClass()));
    EXPECT_FALSE(TNvItem::StaticClass()->InheritsFrom(TColumn::StaticClass()));
    EXPECT_THROW(TNvItemEnumerator::StaticClass()->Create<TPersistent>(), EOperationNotSupported);
    EXPECT_EQ(ErrorOf([&] { item->Assign(TCoreObject()); }), "Cannot assign a TCoreObject to a TColumn");
}

TEST(CoreObject, AnnouncesItsEndOnceWhileItIsStillWhole) {
    auto column = Create<TColumn>("id");
    QStringList seen;
    // The cast and the class name give TColumn only while that part of the object is alive, so the
    // notice has to go out before its destruction begins.
    column->GetNotifier().Add(this, [&](QObject* sender) { seen << As<TPersistent>(sender)->ClassName(); });
    column.reset();
    EXPECT_EQ(seen, QStringList{"TColumn"});
}

TEST(CoreObjectList, ADestroyedObjectLeavesEveryList) {
    TCoreObjectList owner, first, second;
    // The owner takes the object over and hands back a plain pointer, which the other lists hold
    // without owning it.
    TCoreObject* object = owner.Add(Create<TCoreObject>());
    first.Add(object);
    second.Add(object);
    // The object is in this list twice. Both entries have to go, but as one change: the expected
    // total of 2 is one for each list.
    second.Add(object);
    int changes = 0;
    const TSubscription one = first.GetNotifier().Subscribe([&] { ++changes; });
    const TSubscription two = second.GetNotifier().Subscribe([&] { ++changes; });
    owner.Remove(object);
    EXPECT_EQ(first.GetCount() + second.GetCount(), 0);
    EXPECT_EQ(changes, 2);

    {
        // An object on the stack leaves the list in the same way when its scope ends; a stale
        // pointer would remain otherwise.
        TCoreObject local;
        first.Add(&local);
    }
    EXPECT_EQ(first.GetCount(), 0);
}

TEST(CoreObjectList, SignalsOnceForABracketAndMovesWithinItsEnds) {
    TObjectListOf<TColumn> list(TColumn::StaticClass());
    int changes = 0;
    const TSubscription counting = list.GetNotifier().Subscribe([&] { ++changes; });
    {
        // Three additions and two moves fall inside the scope, and the list signals once when it
        // ends.
        TUpdateScope update(list);
        for (const char* name : {"a", "b", "c"})
            list.AddNew()->SetName(name);
        // Steps beyond the ends are cut to them: a moves by 9 to the back, giving b, c, a; then c
        // moves by -9 to the front, giving c, b, a.
        list.MoveBy(list.GetItem(0), 9);
        list.MoveBy(list.GetItem(1), -9);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.GetItem(0)->Name() + list.GetItem(1)->Name() + list.GetItem(2)->Name(), "cba");

    // Extract hands ownership to the caller, so the object survives the Clear that follows. Each
    // of the two calls signals once, which takes the count from 1 to 3.
    const TOwned<TCoreObject> kept = list.Extract(list.GetItem(0));
    list.Clear();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(As<TColumn>(kept.get())->Name(), "c");
    EXPECT_EQ(ErrorOf([&] { list.GetItem(0); }), "List index out of bounds (0)");
    EXPECT_EQ(ErrorOf([] { TCoreObjectList().AddNew(); }), "Operation not supported");
}

TEST(Collection, GeneratesTheFirstFreeNameAndCopiesItself) {
    TNvCollectionOf<TColumn> columns(true);
    for (int count = 0; count < 100; ++count)
        columns.AddNew();
    EXPECT_EQ(columns.GetItem(99)->Name(), "Item100");
    // This frees a number in the middle, and the next new item has to take it rather than Item101.
    // Numbers are padded to two digits.
    columns.Remove(columns.FindByName("Item02"));
    EXPECT_EQ(columns.AddNew()->Name(), "Item02");
    EXPECT_EQ(columns.FindByName("ITEM02"), nullptr);

    TNvCollectionOf<TColumn> copy;
    copy.Assign(columns);
    EXPECT_EQ(NamesOf(copy), NamesOf(columns));
    // The refusal has to come before the target is emptied, as the count of 100 afterwards shows.
    EXPECT_EQ(ErrorOf([&] { copy.Assign(TNvCollectionOf<TNvItem>()); }),
              "Cannot assign collection with different item class.");
    EXPECT_EQ(copy.GetCount(), 100);
}

TEST(IndexedItemList, KeepsItsIndexThroughRenamesAndDestruction) {
    TIndexedItemList list;
    TNvItem* a = list.Add(Create<TNvItem>("a"));
    auto b = Create<TNvItem>("b");
    list.Add(b.get());
    EXPECT_EQ(ErrorOf([&] { list.Add(Create<TNvItem>("a")); }), "Failed to insert to RBTree");

    // Taking a name already in use does not throw, and the item that had it first keeps it in the
    // index. The name b is gone at once, and the rename to c makes the second item findable again.
    b->SetName("a");
    EXPECT_EQ(list.FindByName("b"), nullptr);
    b->SetName("c");
    EXPECT_EQ(list.FindByName("a"), a);
    EXPECT_EQ(list.FindByName("c"), b.get());
    b.reset();
    EXPECT_EQ(list.FindByName("c"), nullptr);

    TNvItem* item = nullptr;
    const auto iterator = list.GetReverseIterator();
    // Only a is left to visit, since the destroyed item has dropped out of the order as well as
    // out of the name search.
    EXPECT_TRUE(iterator->Next(item) && item == a);
    EXPECT_FALSE(iterator->Next(item));
}

TEST(Reorder, ReportsTheMovesThatGiveTheWantedOrder) {
    struct TNames : IOrderable, TBaseReorderStrategy {
        TNames() : TBaseReorderStrategy(static_cast<IOrderable&>(*this)) {}
        QStringList OrderedNames() const override { return Names; }
        // Applies each reported move at once, so the wanted order comes out only if every index
        // refers to the list as the earlier moves left it.
        void ItemMoved(int from, int to) override { Names.move(from, to); }
        void EndReorder() override { ++Ends; }
        QStringList Names{"a", "b", "c", "d"};
        int Ends = 0;
    } list;
    const QStringList wanted{"d", "a", "c", "b"};
    ReorderWith(list, wanted);
    EXPECT_EQ(list.Names, wanted);
    EXPECT_THROW(ReorderWith(list, {"x"}), EListError);
    // The reorder that threw was ended too, so a strategy can rely on EndReorder to close what it
    // opened.
    EXPECT_EQ(list.Ends, 2);
}

TEST(ObjectReference, FindsTheObjectThatTookTheDeadOnesPlace) {
    // Finds its object again by name. The name has to be noted while the object is alive, because
    // the search runs when it can no longer be asked.
    struct TReference : TCoreObjectReference {
        TCoreObject* FindObject() override { return Items->FindByName(Name); }
        void RememberIdentity() override { Name = As<TNvItem>(HeldObject())->Name(); }
        TNvCollection* Items;
        QString Name;
    };
    TNvCollectionOf<TNvItem> items;
    TReference reference;
    reference.Items = &items;
    reference.SetObject(items.Add("orders"));
    // Asks for the object in the middle of the change, when the collection has nothing to offer.
    // That failed search must not be final: the item added later under the same name is found.
    const TSubscription asking = reference.GetChangedNotifier().Subscribe([&] { reference.GetObject(); });
    items.Clear();
    EXPECT_EQ(reference.GetObject(), nullptr);
    const TNvItem* again = items.Add("orders");
    EXPECT_EQ(reference.GetObject(), again);
}

TEST(NameIndex, KeepsTheFirstOfEqualObjects) {
    TNvItem first("a"), second("a");
    TBTree<TNvItem> tree([](const TNvItem* left, const TNvItem* right) { return left->Name() < right->Name(); });
    tree.Insert(&first);
    tree.Insert(&second);
    EXPECT_EQ(tree.Find(&second), &first);
    // Equality here means that neither name sorts before the other, not that the address is the
    // same. Removing the second item therefore takes out the first, the only one that was stored.
    tree.Remove(&second);
    EXPECT_EQ(tree.Find(&first), nullptr);
}

} // namespace
} // namespace morvane
