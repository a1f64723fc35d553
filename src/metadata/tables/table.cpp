/*
 * Sets up the child lists of a table, writes its create script, and puts the scripts of several
 * objects into an order that runs from the top. A table script places fields and inline
 * constraints between the parentheses and appends the remaining children as statements of their
 * own; the options decide which lists take part. For a set of objects, a depth-first sort puts
 * what is used before its user. Foreign keys that still point ahead, as in a cycle, are taken out
 * of their table and written after all the tables.
 */
#include "metadata/tables/table.h"

#include "core/localization/localizer.h"
#include "core/sql/sql_names.h"
#include "metadata/data/data_container.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/host/host.h"
#include "metadata/loading/dependencies.h"
#include "metadata/objects/script_text.h"
#include "metadata/options/connection_options.h"

#include <QSet>

#include <functional>

namespace morvane {

const TKindFacts& TMetaTable::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kTableDisplay, okTable, 1, "TABLE", &TMetaTables::StaticClass};
    return kFacts;
}

void TMetaTable::SetUpChildLists() {
    Inherited::SetUpChildLists();
    // The index list moves the later ones along: with it, foreign keys go to position 2 and checks
    // to 3, without it to 1 and 2. Inherited set-up comes first because it settles whether
    // GetIndexes() is null.
    const int afterIndexes = GetIndexes() ? 2 : 1;
    EnsureChildList(foreignKeys_, SupportsForeignKeys(), afterIndexes);
    // The bool adds 0 or 1, so checks take the place of the foreign keys where the dialect has
    // none.
    EnsureChildList(checks_, SupportsChecks(), afterIndexes + SupportsForeignKeys());
    EnsureChildList(references_, SupportsForeignKeys());
}

void TMetaTable::SetIndexes(const TMetaIndexes& indexes) {
    // Handing the table its own list must neither copy the list onto itself nor mark the table as
    // modified.
    if (&indexes == GetIndexes())
        return;
    MarkModified();
    AssignList(GetIndexes(), &indexes);
}

// Null does not mean that the table has no primary key, as the key can also be marked on the
// fields without an index.
TMetaIndex* TMetaTable::GetPrimaryKeyIndex() const {
    const auto isKey = [](const TNvObject& index) { return As<const TMetaIndex>(&index)->IsPrimaryKey(); };
    return GetIndexes() ? As<TMetaIndex>(GetIndexes()->FindItem(isKey)) : nullptr;
}

QString TMetaTable::GetPrimaryKeyFieldsText(bool asInScripts, const QString& separator) const {
    return GetPrimaryKeyNames(asInScripts ? TNameForm::Script : TNameForm::Name).join(separator);
}

void TMetaTable::MarkPrimaryKeyDropped() {
    // Refreshed first, so that the search below sees the indexes with their details.
    RefreshIndexes(rfDetails);
    if (TMetaIndex* key = GetPrimaryKeyIndex()) {
        key->SetDropping(true);
        key->AfterMarkDropped(false);
    }
}

void TMetaTable::SetPrimaryKeyColumns(const QStringList& names) {
    QStringList columns;
    for (const QString& name : names) {
        TMetaField* field = FindField(name);
        if (!field)
            return;
        // A primary key admits no nulls, so its columns are made NOT NULL along with it.
        field->SetNotNull(true);
        // The statement runs after any pending rename, so it takes the new names.
        columns << QuoteName(field->GetName());
    }
    if (columns.isEmpty())
        return;
    // Built from the current names for the same reason as the columns. For DBA.orders with id and
    // line, the statement adds PRIMARY KEY(id, line).
    const QString table = QualifyName(QuoteName(GetQualifierName()), QuoteName(GetName()));
    AddScriptModification(Terminated(Format("ALTER TABLE %s\r\n  ADD PRIMARY KEY(%s)", table, columns.join(", "))));
}

QString TMetaTable::GetCreateScriptEx(const TTableScriptOptions& options) const {
    const QString tail = GetTableTail();
    // A tail that begins with its own blank or line break is added as it stands; any other tail is
    // set off by one blank.
    const QString statement = Format("CREATE %sTABLE %s (\r\n%s\r\n)%s", GetCreateModifier(),
                                     GetDisplayNameFor(npQualified) + GetNameSuffix(), GetTableElements(options),
                                     FirstCharOf(tail).isSpace() ? tail : Prefixed(" ", tail));
    return JoinParagraphs({Terminated(statement), options.ChildStatements ? GetChildStatements(options) : QString()});
}

bool TMetaTable::IsWanted(const TMetaObjectList* list, const TTableScriptOptions& options) const {
    // A null list, one that the dialect lacks, is never wanted. Lists other than these three have
    // no option here and pass.
    return list && (list != GetIndexes() || options.Indexes) && (list != checks_ || options.Checks) &&
           (list != foreignKeys_ || options.ForeignKeys);
}

QString TMetaTable::GetTableElements(const TTableScriptOptions& options) const {
    const auto define = [this](TNvObject& item) {
        const TMetaField& field = *As<TMetaField>(&item);
        return field.IsDropping() ? std::nullopt : std::optional(GetFieldDefinition(field));
    };
    QStringList elements = {GetFields()->BuildNamesText(define)};
    if (options.PrimaryKey)
        elements << GetPrimaryKeyClause();
    // The element type is spelled out because the three pointers differ in type and need a common
    // base. Null entries are fine, as IsWanted turns them down.
    for (const TMetaObjectList* list : std::initializer_list<TMetaObjectList*>{GetIndexes(), checks_, foreignKeys_}) {
        if (IsWanted(list, options))
            elements << list->GetInlineDefinitions(true);
    }
    return JoinStrings(elements, ",\r\n  ");
}

QString TMetaTable::GetPrimaryKeyClause() const {
    // A composite key on a and b without an index gives PRIMARY KEY (a, b). A key that has an
    // index is defined by the index list, and a clause here would state it twice.
    return HasCompositePrimaryKey() && !HasPrimaryKeyIndex() ? Format("PRIMARY KEY (%s)", GetPrimaryKeyFieldsText(true))
                                                             : QString();
}

QString TMetaTable::GetChildStatements(const TTableScriptOptions& options) const {
    QStringList statements;
    for (const TMetaObjectList* list : GetChildMetaLists()) {
        // The fields are already between the parentheses of CREATE TABLE.
        if (list == GetFields() || !IsWanted(list, options))
            continue;
        for (const TMetaObject* child : list->GetOwnItems()) {
            // An inline definition means that the child belongs inside CREATE TABLE, so only
            // children without one get a statement: a plain index does, a primary key index with
            // an inline definition does not. A disabled child is left out unless it is new.
            if (!child->IsDropping() && (child->IsEnabled() || child->IsNew()) &&
                child->GetInlineDefinition().isEmpty() && IncludesChildStatement(*child))
                statements << child->GenerateScript();
        }
    }
    return JoinParagraphs(statements);
}

QString TMetaTable::GetEmptyStatement(bool cascade) const {
    return CreateDataContainer()->GetEmptyStatementDefault(GetDisplayNameFor(npQualified), cascade);
}

void TMetaTable::EmptyTable(bool cascade) {
    // Without a host nothing is run. A transaction is used only if both the table and the host
    // settings call for it.
    if (THost* host = GetHost())
        host->ExecStatementAutoConnect(GetEmptyStatement(cascade),
                                       EmptiesInTransaction() && host->UseTransactionsForScripts());
}

bool TMetaTable::CanUseDataTransactions() const {
    return GetDBACoreClassManager().GetOptionFacts().AllowsExplicitTransactions() && !IsHostTunneled();
}

bool TMetaTable::CheckWarnings(QString& message) const {
    if (HasPrimaryKey())
        return true;
    // The text is a question for the user, and false means that it has to be answered. With a
    // primary key the message is left untouched.
    message = LookupLangString("langPrimaryKeyIsNotDefinedForTableInformation",
                               "It is recommended to define a primary key constraint for each table in the database. "
                               "Do you really want to create this table without a primary key?");
    return false;
}

namespace {

using TUsedObjects = QHash<const TMetaObject*, QList<TMetaObject*>>;

/// What each object other than a table uses, as the catalog tells it. Where the catalog cannot tell, the objects keep
/// their order and the script is written all the same.
TUsedObjects ReadUsedObjects(const std::vector<TMetaObject*>& objects) {
    const auto isTable = [](const TMetaObject* object) { return dynamic_cast<const TMetaTable*>(object) != nullptr; };
    // The first object speaks for all, so the set is taken to come from one database.
    TMetaDatabase* database = objects.empty() ? nullptr : objects.front()->GetDatabase();
    // Tables are ordered by their loaded foreign keys alone, so a set of nothing but tables is
    // spared the reading of dependencies for the whole database.
    if (!database || std::ranges::all_of(objects, isTable))
        return {};
    TDependencies dependencies;
    try {
        database->FillDependencies(dependencies, nullptr, dmWholeDatabase);
    } catch (const EError&) {
        return {};
    }
    TUsedObjects used;
    // First is the user and Second what it uses. Swapping them would turn the order of the script
    // around.
    for (const TDependenceRelation& relation : dependencies.GetRelations())
        used[relation.First].append(relation.Second);
    return used;
}

/// The objects in their order, except that each follows the tables of the set that its foreign keys point at and the
/// objects of the set that it uses, so that a script of them runs from the top. Tables that point at each other keep
/// the order met.
std::vector<TMetaObject*> OrderByDependencies(const std::vector<TMetaObject*>& objects, const TUsedObjects& uses) {
    const QSet<const TMetaObject*> members(objects.begin(), objects.end());
    QSet<const TMetaObject*> placed;
    std::vector<TMetaObject*> ordered;
    const std::function<void(TMetaObject&)> place = [&](TMetaObject& object) {
        if (placed.contains(&object))
            return;
        // Marked before its needs are followed, which ends the recursion in a cycle. If A and B
        // point at each other, place(A) goes to B, B finds A already marked and is added, then A
        // follows: B, A.
        placed.insert(&object);
        if (const auto* table = dynamic_cast<const TMetaTable*>(&object); table && table->GetForeignKeys())
            for (const TMetaForeignKey* key : table->GetForeignKeys()->Items())
                if (TMetaTable* referenced = key->GetReferencedTable(); referenced && members.contains(referenced))
                    place(*referenced);
        for (TMetaObject* used : uses.value(&object))
            if (members.contains(used))
                place(*used);
        // Added after everything it needs: from orders, customers, where orders points at
        // customers, comes customers, orders.
        ordered.push_back(&object);
    };
    for (TMetaObject* object : objects)
        place(*object);
    return ordered;
}

} // namespace

// Returns the create scripts first, then the foreign keys held back from them, then the comments
// of the tables concerned, so each key is added when all tables of the set exist.
QStringList CreateScriptsInDependencyOrder(const std::vector<TMetaObject*>& objects) {
    const QSet<const TMetaObject*> members(objects.begin(), objects.end());
    QSet<const TMetaObject*> written;
    // Tells whether a key of the table needs a table of the set that is not written yet. The
    // caller must have made sure that the table has a foreign key list.
    const auto pointsAhead = [&](const TMetaTable& table) {
        for (const TMetaForeignKey* key : table.GetForeignKeys()->Items()) {
            const TMetaTable* referenced = key->GetReferencedTable();
            // A key to the table itself can stay inside its own CREATE TABLE, so it does not count
            // as pointing ahead.
            if (!key->IsDropping() && referenced && referenced != &table && members.contains(referenced) &&
                !written.contains(referenced))
                return true;
        }
        return false;
    };
    QStringList scripts;
    QStringList keys;
    QStringList comments;
    for (TMetaObject* object : OrderByDependencies(objects, ReadUsedObjects(objects))) {
        const auto* table = dynamic_cast<const TMetaTable*>(object);
        // For the cycle above in the order B, A, table B points ahead and loses its keys for now.
        // When A comes, B is written, so A keeps its keys inline.
        if (table && table->GetForeignKeys() && pointsAhead(*table)) {
            TTableScriptOptions withoutKeys;
            withoutKeys.ForeignKeys = false;
            scripts << table->GetCreateScriptEx(withoutKeys);
            // All keys of the table are moved, including those whose target is already written,
            // because the option leaves out the whole list.
            for (const TMetaForeignKey* key : table->GetForeignKeys()->Items())
                if (!key->IsDropping())
                    keys << key->GenerateScript();
            // Held back as well, so that a comment on a key would come after the statement that
            // creates the key.
            comments << table->GetFullCommentScript();
        } else {
            scripts << object->GetCreateScriptWithComments();
        }
        // Recorded for every object once its script is added, as pointsAhead judges later tables
        // by this set.
        written.insert(object);
    }
    return scripts + keys + comments;
}

} // namespace morvane
