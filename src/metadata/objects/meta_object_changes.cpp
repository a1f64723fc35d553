// How an object records its changes and applies them.
#include "core/localization/localizer.h"
#include "core/tasks/clean_up.h"
#include "core/text/strings.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/framework/keeper.h"
#include "metadata/host/host.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/objects/script_text.h"
#include "metadata/properties/properties.h"
#include "metadata/scripts/metadata_compiler.h"
#include "metadata/security/grant.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace morvane {

bool TMetaObject::IsNew() const {
    return !IsRenameLocked() && (new_ || (GetContainer() && GetContainer()->IsNew()));
}

void TMetaObject::NormalizeName(QString& /*name*/) {
    if (IsRenamed())
        return;
    oldName_ = GetName();
    RecordChange(mkRename);
}

void TMetaObject::SetComment(const QString& comment) {
    ChangeValue(comment_, comment, mcComment);
}

void TMetaObject::SetOwnerName(const QString& ownerName) {
    if (!IsModificationOf(mcOwner))
        oldOwnerName_ = ownerName_;
    ChangeValue(ownerName_, ownerName, mcOwner);
}

void TMetaObject::RecordChange(int kind, const QString& detail, int code) {
    if (new_ || applying_ || dropping_ || IsRefreshing())
        return;
    if (changedKinds_.none())
        RememberApplied();
    if (kind <= mkLast)
        changedKinds_.set(kind);
    if (kind == mkProperty)
        modifications_.Add(kind, detail, code);
}

void TMetaObject::AddScriptModification(const QString& statement) {
    if (changedKinds_.none())
        RememberApplied();
    changedKinds_.set(mkStatement);
    modifications_.push_back({mkStatement, statement});
}

bool TMetaObject::IsModificationOfAny(std::initializer_list<int> codes) const {
    return std::ranges::any_of(codes, [this](int code) { return IsModificationOf(code); });
}

bool TMetaObject::IsChanged() const {
    return changedKinds_.any() || dropping_ || IsNew() || properties_->IsModified();
}

bool TMetaObject::IsModified() const {
    return IsChanged() || std::ranges::any_of(GetChildMetaLists(), &TMetaObjectList::HasModifiedItems);
}

void TMetaObject::RememberApplied() {
    oldName_ = GetName();
    oldOwnerName_ = ownerName_;
    // An object that was loaded with its list has had no refresh of its own to conserve its definition. That of a
    // container is about to change too: a parameter is part of its routine's.
    for (TMetaObject* object = this; object; object = object->GetContainer()) {
        if (object->conservedDefinition_.isEmpty() && object->detailsLoaded_ && object->ConservesDefinition())
            object->conservedDefinition_ = object->GetCreateScript();
    }
    if (UsesKeeper())
        keeper_ = std::make_unique<TNvObjectKeeper>(CreateObjectKeeper(*this));
}

void TMetaObject::CancelModifications(bool keep) {
    if (keep)
        return;
    modifications_.clear();
    changedKinds_.reset();
    dropping_ = false;
    properties_->ResetModified();
    // Reloading a schema must not cost the edits of a table that is open in an editor.
    const bool edited = GetChildListCount() > 0 && IsBeingEdited();
    ForEachChild([edited](TMetaObject& child) {
        if (edited || !child.IsBeingEdited())
            child.CancelModifications();
    });
}

void TMetaObject::MarkApplied() {
    CancelModifications();
    new_ = false;
    conservedDefinition_.clear();
    ForEachChild(&TMetaObject::MarkApplied);
}

void TMetaObject::DeleteDroppedChildren() {
    for (TMetaObjectList* list : GetChildMetaLists())
        list->DeleteDroppedItems();
    ForEachChild(&TMetaObject::DeleteDroppedChildren);
}

bool TMetaObject::ApplyChanges(bool refreshAfterwards) {
    if (!IsModified())
        return true;
    const TDBACoreClassManager& manager = GetDBACoreClassManager();
    {
        const QScopedValueRollback applying(applying_, true);
        if (!manager.FireBeforeApply(*this))
            return false;
        const bool wasNew = IsNew();
        const bool ownerChanged = !wasNew && IsModificationOf(mcOwner);
        bool partlyRun = false;
        RunOrCleanUp([&] { NotePartialRun(partlyRun, [this] { Apply(); }); },
                     [&] { partlyRun ? ReReadAfterPartialApply() : RestoreAfterFailedApply(); });
        if (ownerChanged)
            FollowOwnerToNameSpace();
        DeleteDroppedChildren();
        MarkApplied();
        if (wasNew)
            SetEnabled(true);
    }
    manager.FireAfterApply(*this);
    if (refreshAfterwards)
        Refresh(rfDetails);
    return true;
}

void TMetaObject::FollowOwnerToNameSpace() {
    TMetaDatabase* database = GetDatabase();
    const auto* space = dynamic_cast<const TMetaNameSpace*>(GetContainer());
    if (!database || !space || !database->QualifyByNameSpace() || SameText(space->GetName(), ownerName_))
        return;
    TMetaNameSpaces& spaces = *database->GetNameSpaces();
    if (!spaces.FindByName(ownerName_))
        database->RefreshNameSpaces(rfNames);
    // Where the model has no schema of the new owner, the next reading of the lists finds the object there.
    if (auto* target = dynamic_cast<TMetaObject*>(spaces.FindByName(ownerName_)))
        MoveToContainer(target);
}

void TMetaObject::RestoreAfterFailedApply() {
    if (IsNew())
        return;
    if (IsRenamed() && CanRename())
        SetName(QString(oldName_));
    if (IsModificationOf(mcOwner) && !oldOwnerName_.isEmpty())
        ownerName_ = oldOwnerName_;
    dropping_ = false;
    // The refresh makes the children forget their changes, so they must not keep the values that were refused.
    for (const TMetaObjectList* list : GetChildMetaLists()) {
        if (list->IsPartOfOwnerDefinition() || IsBeingEdited())
            continue;
        for (TMetaObject* child : list->GetOwnItems()) {
            if (child->CanModify() && child->IsModified() && !child->IsBeingEdited())
                child->RestoreAfterFailedApply();
        }
    }
    RefreshDefault();
}

// The statements that ran before the refusal stay in the database, so the old state is no longer true: the object is
// read again; a column is read with its table.
void TMetaObject::ReReadAfterPartialApply() {
    TMetaObject& source = GetContainer() && !IsNew() ? *GetContainer() : *this;
    CancelModifications();
    source.Refresh(rfDetails | rfChildren);
}

namespace {

// The drop that went before the refused statement is undone by making the object again, and the message must say so
// rather than that the drop stays. Where the old definition cannot be run whole, the database holds what it ran.
void RestoreConservedDefinition(THost& host, const QString& definition, const EPartialRun& partial) {
    if (definition.isEmpty())
        return;
    try {
        // The user asked for the first script only: no hook shows this one.
        TMetadataCompiler compiler(host, definition, host.UseTransactionsForScripts());
        RunThenCleanUp([&] { compiler.Execute(); }, [&] { compiler.Finish(); });
    } catch (const EPartialRun& restore) {
        throw EError(partial.Message() + "\r\n\r\n" +
                     LookupLangString("langRestoreStopped", "Making it again as it was before stopped too:") + "\r\n" +
                     restore.Message());
    } catch (const EError&) {
        // Nothing of the old definition ran: what the first run applied stays.
        return;
    }
    throw EError(partial.DescribeRestored(definition));
}

} // namespace

void TMetaObject::ExecuteScript(const QString& script) {
    THost* host = GetHost();
    if (!host)
        return;
    const bool recreates = !IsNew() && ((IsRenamed() && RecreatesOnRename()) || (MustRecreate() && IsModified()));
    const QString restore = recreates && !IsHostTunneled() ? GetRestoreScript() : QString();
    try {
        host->ExecScript(script, host->UseTransactionsForScripts());
    } catch (const EPartialRun& partial) {
        RestoreConservedDefinition(*host, restore, partial);
        throw;
    } catch (const EError&) {
        if (!restore.isEmpty())
            host->ExecScriptQuietly(restore, host->UseTransactionsForScripts());
        throw;
    }
}

QString TMetaObject::GetRestoreScript() {
    if (conservedDefinition_.isEmpty())
        return {};
    // The drop takes the grants on the object with it; they are read now, while the catalog still holds them under
    // the name that the object had.
    const TMetaGrants* grants = RecreateIncludesGrants() ? GetGrantsByObject() : nullptr;
    return JoinParagraphs({conservedDefinition_, grants ? grants->GetCreateScript() : QString()});
}

bool TMetaObject::ExecuteDrop(bool cascade) {
    const QString statement = GetDropStatement(cascade);
    if (!statement.isEmpty())
        ExecuteScript(statement);
    return !statement.isEmpty();
}

bool TMetaObject::Drop(bool cascade) {
    {
        dropping_ = true;
        const auto done = qScopeGuard([this] { dropping_ = false; });
        if (!IsNew() && !ExecuteDrop(cascade))
            return false;
    }
    if (TNvObjectList* list = TNvObject::GetOwnerList())
        list->Remove(this);
    return true;
}

} // namespace morvane
