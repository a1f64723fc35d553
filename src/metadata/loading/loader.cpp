/*
 * Turns one catalog query into updates of the object tree. Load gets the query text and opens it,
 * then hands the rows to LoadSingleObject or to a TListFiller. The filler opens the lists it can
 * already reach, walks the rows to find or add their items, and at the end settles the opened
 * lists and closes them. Rows record positions and failures in its hashes, and settling reads
 * these to delete and sort. Errors are caught at two levels, around a single row and around the
 * whole query.
 */
#include "metadata/loading/loader.h"

#include "core/tasks/clean_up.h"
#include "metadata/connection/connection_errors.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/host.h"
#include "metadata/host/query_manager.h"
#include "metadata/loading/query_info.h"

#include <algorithm>

namespace morvane {

namespace {

/// False when the step failed.
bool Attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const ELostConnection&) {
        throw;
    } catch (const EError& error) {
        if (const auto& report = GetDBACoreClassManager().GetQueryManager().OnQueryError)
            report(error.Message());
        return false;
    }
}

/// Hands the rows of one query to the lists that it describes.
class TListFiller {
public:
    TListFiller(const TQueryInfoList& query, TEngQuery& rows, const TMetaDatabase& database)
        : query_(query), rows_(rows) {
        for (int level = 0; level < query.GetLevelCount(); ++level) {
            const TNvClassRef levelClass = query.GetLevelClass(level);
            const auto& kind = query.GetItemClass()->Prototype<TMetaObject>();
            // Counted back from the items: with three levels, level 0 has distance 3 and the
            // items' own level has 1.
            const int distance = query.GetLevelCount() - level;
            keys_.push_back(
                {rows.FieldIndex(kind.GetIdentityNameKeys(distance)),
                 database.UsesObjectIds(levelClass) ? rows.FieldIndex(kind.GetIdentityOIDKeys(distance)) : -1});
        }
    }

    void Run() {
        const auto fill = [this] {
            // Lists are opened before the first row, so that one without rows is settled too and
            // loses its vanished items.
            query_.ForEachList([this](TMetaObjectList& list) { Open(list); });
            for (; !rows_.Eof(); rows_.Next())
                LoadRow();
            for (TMetaObjectList* list : lists_)
                Settle(*list);
            // Set last, so that an exception in a step above leaves 0 for EndRefresh.
            loadedFlags_ = query_.GetFlags();
        };
        RunThenCleanUp(fill, [this] { CloseLists(); });
    }

private:
    /// The columns that identify the object of one level; -1 for none.
    struct TKeyColumns {
        int Name;
        int ObjectId;
    };

    using TIdIndex = QHash<qint64, TMetaObject*>;

    void Open(TMetaObjectList& list) {
        // A list is begun once, however many rows lead to it, to match its one EndRefresh in
        // CloseLists.
        if (opened_.contains(&list))
            return;
        opened_ << &list;
        lists_.push_back(&list);
        list.BeginRefresh();
        list.ResetLoadedState();
    }

    void CloseLists() {
        // Ending a refresh runs handlers, which may destroy the lists that are still to come.
        for (const auto& link : std::vector<TLinkTo<TMetaObjectList>>(lists_.begin(), lists_.end())) {
            if (TMetaObjectList* list = link.GetObject())
                list->EndRefresh(loadedFlags_);
        }
    }

    TIdIndex& IdIndex(const TMetaObjectList& list) {
        auto index = idIndexes_.find(&list);
        if (index == idIndexes_.end()) {
            index = idIndexes_.insert(&list, {});
            for (TMetaObject* item : list.Items())
                index->insert(item->GetObjectId(), item);
        }
        return *index;
    }

    // Text that is empty or not a number gives 0, which the callers take as no identifier.
    qint64 RowId(int level) const { return rows_.FieldAsString(keys_[level].ObjectId).toLongLong(); }

    // Looks by identifier, then by name, then by old name. For a row "orders" with identifier 42,
    // an item indexed under 42 wins whatever its name. Failing that, an item named "orders" is
    // taken if it has no identifier yet; if it has 7, the result is null and LoadRow adds a new
    // item.
    TMetaObject* FindItem(const TMetaObjectList& list, int level) {
        const qint64 id = RowId(level);
        if (TMetaObject* item = id != 0 ? IdIndex(list).value(id) : nullptr)
            return item;
        const QString name = rows_.FieldAsString(keys_[level].Name);
        TMetaObject* item = list.FindObject(name);
        if (!item && id == 0)
            return FindRenamed(list, name);
        // Under an identifier of its own, a namesake is another object: this one was dropped and made anew.
        return item && (id == 0 || !item->HasObjectId()) ? item : nullptr;
    }

    /// The item that the catalog still knows under that name.
    TMetaObject* FindRenamed(const TMetaObjectList& list, const QString& name) {
        // Built once per list. An item renamed from "a" to "b" in the tree is found here while the
        // rows still say "a".
        auto renamed = renamedItems_.find(&list);
        if (renamed == renamedItems_.end()) {
            renamed = renamedItems_.insert(&list, {});
            for (TMetaObject* item : list.Items()) {
                if (item->IsRenamed())
                    renamed->insert(item->GetOldName(), item);
            }
        }
        return renamed->value(name);
    }

    /// Null when the row belongs to a container that is not in the tree.
    TMetaObjectList* FindList() {
        TMetaObjectList* list = query_.GetRootList();
        // With one level the loop does not run and the root list is the answer. With three, the
        // row must match an item at levels 0 and 1.
        for (int level = 0; list && level + 1 < query_.GetLevelCount(); ++level) {
            const TMetaObject* container = FindItem(*list, level);
            list = container ? query_.GetChildList(*container, level + 1) : nullptr;
        }
        return list;
    }

    void LoadRow() {
        TMetaObjectList* list = FindList();
        if (!list)
            return;
        Open(*list);
        const int level = query_.GetLevelCount() - 1;
        TMetaObject* item = FindItem(*list, level);
        if (!item)
            item = As<TMetaObject>(list->AddNew());
        // Entered before the load, so that a further row with this identifier finds the item
        // instead of adding another.
        if (const qint64 id = RowId(level))
            IdIndex(*list).insert(id, item);
        const bool loaded = item->IsBeingEdited() || Attempt([&] { item->LoadFromRow(rows_, query_.GetFlags()); });
        // With rfDetails a failed load does not mark the item for removal; it takes a position
        // like a loaded one.
        if (!loaded && !(query_.GetFlags() & rfDetails))
            failed_ << item;
        else if (!positions_.contains(item))
            positions_.insert(item, int(positions_.size()));
    }

    bool IsGone(const TMetaObject& item) const {
        if (item.IsBeingEdited())
            return false;
        if (item.IsAuxiliaryObject() || failed_.contains(&item))
            return true;
        // An item that no row named stays if the filter leaves it out, since the query says
        // nothing about it.
        return !positions_.contains(&item) && !item.IsRenameLocked() && query_.Covers(item);
    }

    /// Removes what the catalog no longer has, and puts the rest into the catalog's order.
    void Settle(TMetaObjectList& list) {
        list.DeleteIf([this](const TNvObject& item) { return IsGone(*As<const TMetaObject>(&item)); });
        const auto covered = [this](const TMetaObject* item) { return query_.Covers(*item); };
        // Deletion comes first, so this test sees the survivors. If one of them lies outside the
        // filter, the rows give no place for it and the list keeps its order.
        if (!query_.GetItemClass()->Prototype<TMetaObject>().IsLoadable() ||
            !std::ranges::all_of(list.Items(), covered))
            return;
        // Positions run from 0 to last - 1, so an item without a row, such as one being edited,
        // sorts behind the others.
        const int last = int(positions_.size());
        list.Sort([&](const TNvObject& first, const TNvObject& second) {
            return positions_.value(&first, last) - positions_.value(&second, last);
        });
    }

    const TQueryInfoList& query_;
    TEngQuery& rows_;
    std::vector<TKeyColumns> keys_;
    std::vector<TMetaObjectList*> lists_;
    QSet<const TMetaObjectList*> opened_;
    QHash<const TMetaObjectList*, TIdIndex> idIndexes_;
    QHash<const TMetaObjectList*, QHash<QString, TMetaObject*>> renamedItems_;
    /// The items that a row named, with the order of their rows.
    QHash<const TNvObject*, int> positions_;
    QSet<const TNvObject*> failed_;
    /// Stays 0 when the load fails, so that the lists do not count as loaded.
    TRefreshFlags loadedFlags_ = 0;
};

void LoadSingleObject(TMetaObject& object, TEngQuery& rows, TRefreshFlags flags) {
    // No row for the object: it was dropped, here or over another connection.
    if (rows.Eof())
        object.MarkNotInCatalog();
    // Several rows may load into the same object; a row that fails is reported and the next one is
    // still tried.
    for (; !rows.Eof() && !object.IsBeingEdited(); rows.Next())
        Attempt([&] { object.LoadFromRow(rows, flags); });
}

} // namespace

void TSQLMetadataLoader::Load(const TQueryInfoList& query, TMetaDatabase& database) {
    const TDBACoreClassManager& manager = GetDBACoreClassManager();
    if (!manager.IsClassSupported(query.GetItemClass()) || !database.IsConnected())
        return;
    const QString text = manager.GetQueryManager().GetQueryText({.ItemClass = query.GetItemClass(),
                                                                 .Object = &query.GetRootObject(),
                                                                 .Database = &database,
                                                                 .Detail = bool(query.GetFlags() & rfDetails),
                                                                 .Filter = query.GetFilter(),
                                                                 .ContainerClass = query.GetContainerClass()});
    // Leaving here, or above, opens no list, so the lists keep their items and loaded state.
    if (text.isEmpty())
        return;
    Attempt([&] {
        const std::unique_ptr<TEngQuery> rows = database.OpenQuery(text);
        if (query.IsSingleObject())
            LoadSingleObject(query.GetRootObject(), *rows, query.GetFlags());
        else
            TListFiller(query, *rows, database).Run();
    });
}

} // namespace morvane
