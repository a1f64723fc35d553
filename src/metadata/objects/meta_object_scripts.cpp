// The scripts that create, change, comment and grant an object.
#include "core/text/lines.h"
#include "core/text/strings.h"
#include "metadata/database/database.h"
#include "metadata/objects/script_text.h"
#include "metadata/security/grant.h"

#include <QScopedValueRollback>

namespace morvane {

QString TMetaObject::Terminated(QString statement) const {
    const TMetaDatabase* database = GetDatabase();
    IncludeTrailingText(statement, database ? database->GetStatementTerminator() : ";");
    return statement;
}

QString TMetaObject::QuoteName(const QString& name) const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->QuoteNamePart(name) : name;
}

QString TMetaObject::GetCreateScript() const {
    return JoinParagraphs({GenerateScript(), HasOwner() ? GetOwnerScript() : QString(),
                           IsCommentable() ? GetFullCommentScript() : QString()});
}

QString TMetaObject::GetCreateScriptWithComments() const {
    return JoinParagraphs({GenerateScript(), GetFullCommentScript()});
}

QString TMetaObject::GetFullCommentScript() const {
    QStringList pieces = {GetComment().isEmpty() ? QString() : GetOwnCommentScript()};
    if (IncludesChildComments())
        ForEachChild([&](const TMetaObject& child) {
            if (!child.IsDropping())
                pieces << child.GetFullCommentScript();
        });
    return JoinParagraphs(pieces);
}

QString TMetaObject::GetCommentStatement() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetCommentStatementFor(*this) : QString();
}

QString TMetaObject::GetOwnerScript() const {
    const TMetaDatabase* database = GetDatabase();
    return database && database->IncludesOwnerChange(*this) ? GetOwnerChangeScript() : QString();
}

QString TMetaObject::GetOwnerChangeScript() const {
    return CanChangeOwner() && !ownerName_.isEmpty() ? Terminated(GetAlterOwnerStatement()) : QString();
}

QString TMetaObject::GetAlterOwnerStatement() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetAlterOwnerStatementFor(*this) : QString();
}

QString TMetaObject::GetDropStatement(bool cascade) const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetDropStatementFor(*this, cascade) : QString();
}

QString TMetaObject::GetDropStatementEx(bool cascade) const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetDropStatementExFor(*this, cascade) : QString();
}

QString TMetaObject::GetDropScript(bool cascade, bool commented, bool variant) const {
    const QString statement = variant ? GetDropStatementEx(cascade) : GetDropStatement(cascade);
    return commented && GetDatabase() ? GetDatabase()->CommentOutText(TrimLineBreaks(statement)) : statement;
}

QString TMetaObject::GetChangeScript() {
    if (IsNew())
        return dropping_ ? QString() : TrimLineBreaks(GetCreateScript());
    if (dropping_)
        return TrimLineBreaks(GetDropStatement(false));
    return IsModified() ? GetEditScript() : QString();
}

QString TMetaObject::GetEditScript() {
    const QScopedValueRollback keptKinds(changedKinds_);
    QStringList pieces;
    const bool renamed = CanRename() && IsRenamed();
    if (renamed) {
        pieces << GetBeforeRenameScript();
        pieces << GetRenameScript();
        // From here on, statements address the object by its new name.
        changedKinds_.reset(mkRename);
        pieces << GetAfterRenameScript();
    }
    const bool recreatedByRename = renamed && RecreatesOnRename();
    if (IsModified() && !recreatedByRename)
        pieces << GetAlterScript();
    // A recreated object comes back with its children as they are now.
    if (IncludesChildChanges() && !recreatedByRename && !MustRecreate()) {
        for (TMetaObjectList* list : GetChildMetaLists())
            pieces << list->GetChangeScript();
    }
    for (const TModifyItem& item : modifications_) {
        if (item.Kind == mkStatement)
            pieces << item.Detail;
    }
    return JoinParagraphs(pieces);
}

QString TMetaObject::GetAlterScript() {
    if (MustRecreate())
        return GetRecreateScript();
    modifications_.ClearDone();
    QStringList pieces;
    for (const TModifyItem& item : modifications_) {
        if (item.Kind != mkProperty || item.Done)
            continue;
        if (item.Code == mcComment)
            pieces << GetOwnCommentScript();
        else
            pieces << (item.Code == mcOwner ? GetOwnerChangeScript() : GetModificationScript(item));
    }
    return JoinParagraphs(pieces);
}

QString TMetaObject::GetRecreateScript() {
    const QScopedValueRollback keptKinds(changedKinds_);
    const QScopedValueRollback recreating(recreating_, true);
    QStringList pieces = {GetDropStatement(false)};
    // The catalog knows the grants under the old name, so they are read before the new one takes over.
    const TMetaGrants* grants = RecreateIncludesGrants() ? GetGrantsByObject() : nullptr;
    changedKinds_.reset(mkRename);
    pieces << GetCreateScript();
    if (grants)
        pieces << grants->GetCreateScript();
    if (RecreateIncludesGrants())
        pieces << GetGrantsChangeScript();
    return JoinParagraphs(pieces);
}

QString TMetaObject::GetRenameScript() {
    const TMetaDatabase* database = GetDatabase();
    if (!database)
        return {};
    return RecreatesOnRename() ? GetRecreateScript() : database->GetRenameStatementFor(*this);
}

TMetaGrants* TMetaObject::ResetGrants(TMetaGrants*& grants) {
    if (!grants) {
        grants = As<TMetaGrants>(
            CreateOwnedList(ResolveClass(TMetaGrants::StaticClass()), ResolveClass(TMetaGrant::StaticClass())));
    }
    grants->Clear();
    return grants;
}

TMetaGrants* TMetaObject::GetGrantsByObject() {
    if (GetPrivilegeSet().none())
        return nullptr;
    ResetGrants(grantsByObject_);
    if (TMetaDatabase* database = IsNew() ? nullptr : GetDatabase())
        database->LoadObjectGrants(*this, *grantsByObject_);
    grantsByObject_->MarkItemsApplied();
    return grantsByObject_;
}

TMetaGrants* TMetaObject::GetGrantsByUser() {
    if (!SupportsUserGrants())
        return nullptr;
    ResetGrants(grantsByUser_);
    if (TMetaDatabase* database = IsNew() ? nullptr : GetDatabase())
        database->LoadUserGrants(*this, *grantsByUser_);
    grantsByUser_->MarkItemsApplied();
    return grantsByUser_;
}

QString TMetaObject::GetNewGrantsScript() {
    const TMetaGrants* grants = GetGrantsByObject();
    return grants ? grants->GetCreateScript() : QString();
}

QString TMetaObject::GetGrantsChangeScript() {
    if (GetGrantOptionSet().none())
        return {};
    const TMetaGrants* grants = IsNew() ? grantsByUser_ : GetGrantsByUser();
    return grants ? grants->GetCreateScript() : QString();
}

} // namespace morvane
