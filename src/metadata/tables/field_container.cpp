/*
 * Manages the child lists of tables and views and produces the queries that read or empty them.
 * The SQL itself comes from a data container that the class manager creates for the server's
 * version; the methods here add the qualified name and check the fields. Which optional lists
 * exist depends on the Supports methods.
 */
#include "metadata/tables/field_container.h"

#include "metadata/data/data_container.h"
#include "metadata/dialect/class_manager.h"

namespace morvane {

void TMetaFieldContainer::AfterConstruction() {
    Inherited::AfterConstruction();
    // The Supports methods are virtual, and a call from this class's constructor would reach only
    // the versions here, which answer false.
    SetUpChildLists();
}

void TMetaFieldContainer::SetUpChildLists() {
    EnsureChildList(fields_);
    EnsureChildList(indexes_, SupportsIndexes(), 1);
    EnsureChildList(triggers_, SupportsTriggers());
    EnsureChildList(rules_, SupportsRules());
}

void TMetaFieldContainer::ReorderFields(const QStringList& names) {
    QHash<const TNvObject*, qsizetype> positions;
    for (const QString& name : names) {
        // A repeated name keeps its first position: with fields A, B and C, the names C, A, C give
        // C position 0 and A position 1, and B is deleted below. An unknown name takes up one
        // position under the null key, which leaves the relative order intact.
        if (const TMetaField* field = FindField(name); !positions.contains(field))
            positions.insert(field, positions.size());
    }
    TUpdateScope update(*fields_);
    // Deleting has to come before sorting, because looking up a field without a position would
    // insert it into the hash with position 0.
    fields_->DeleteIf([&](const TNvObject& field) { return !positions.contains(&field); });
    fields_->Sort(
        [&](const TNvObject& first, const TNvObject& second) { return int(positions[&first] - positions[&second]); });
}

std::unique_ptr<TDataContainerImp> TMetaFieldContainer::CreateDataContainer() const {
    // Each call makes a fresh object that the caller owns, so no statement depends on state left
    // by an earlier one.
    return GetDBACoreClassManager().CreateDataContainerImp(GetServerVersion());
}

QString TMetaFieldContainer::GetSelectAllStatement() const {
    return CreateDataContainer()->GetSelectAll(GetDisplayNameFor(npQualified));
}

QString TMetaFieldContainer::GetEmptySelectStatement() const {
    return CreateDataContainer()->GetSelectNone(GetDisplayNameFor(npQualified));
}

QString TMetaFieldContainer::GetRowCountStatement() const {
    return CreateDataContainer()->GetRowCount(GetDisplayNameFor(npQualified));
}

bool TMetaFieldContainer::SupportsPagedSelect() const {
    return CreateDataContainer()->SupportsPagedSelect();
}

QString TMetaFieldContainer::GetPageSelectStatement(qint64 offset, qint64 count) const {
    return CreateDataContainer()->GetPagedSelect(GetDisplayNameFor(npQualified), offset, count);
}

QString TMetaFieldContainer::GetSelectStatementForFields(const QStringList& fieldNames, const QString& where,
                                                         const std::vector<TOrderString>& order) const {
    QStringList columns;
    for (const QString& name : fieldNames) {
        const TMetaField* field = FindField(name);
        // The check runs before any SQL is built, so one unknown name rejects the whole query.
        if (!field)
            throw EFieldDoesNotExistError("Field " + name + " does not exist");
        columns << field->GetDisplayNameFor(npPlain);
    }
    return CreateDataContainer()->GetOrderedSelect(GetDisplayNameFor(npQualified), columns, where, order);
}

QString TMetaFieldContainer::GetEmptyStatement(bool /*cascade*/) const {
    return CreateDataContainer()->GetDeleteStatement(GetDisplayNameFor(npQualified));
}

QStringList TMetaFieldContainer::GetPrimaryKeyNames(TNameForm form) const {
    return fields_->GetNames(form, [](const TNvObject& item) {
        const TMetaField& field = *As<const TMetaField>(&item);
        // A field that is about to be dropped no longer counts as part of the key.
        return field.IsInPrimaryKey() && !field.IsDropping();
    });
}

void TMetaFieldContainer::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    const auto* other = dynamic_cast<const TMetaFieldContainer*>(&source);
    if (!other)
        return;
    // The lists are brought up to date again after the base class has copied its part, so that the
    // loop fills the lists that now apply.
    SetUpChildLists();
    for (TMetaObjectList* list : GetChildMetaLists()) {
        // Lists are paired by class and not by position, since the two containers may support
        // different optional lists.
        if (!list->IsPseudoList())
            AssignList(list, other->FindChildListOfListClass(list->ClassType()));
    }
}

} // namespace morvane
