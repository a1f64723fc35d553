#include "gui/forms/db_nav_child.h"

#include "core/localization/localizer.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "platform/text/format.h"

#include <QScopedValueRollback>

namespace morvane {

TfmDBNavChild::TfmDBNavChild(TDBACoreClassManager& classManager) : classManager_(classManager) {}

TfmDBNavChild::~TfmDBNavChild() {
    if (TMetaObject* current = GetCurrentDatabaseObject())
        current->RemoveDestroyHandlers(this);
}

TMetaDatabase* TfmDBNavChild::GetDatabase() const {
    TMetaObject* current = GetCurrentDatabaseObject();
    return current ? current->GetDatabase() : nullptr;
}

TMetaObject* TfmDBNavChild::NormalizeDatabaseObject(TMetaObject* object) {
    TNvObject* each = object;
    while (each && !dynamic_cast<TMetaNameSpace*>(each) && !dynamic_cast<TMetaDatabase*>(each) &&
           !dynamic_cast<TMetaServer*>(each))
        each = each->GetOwner();
    auto* normal = static_cast<TMetaObject*>(each);
    if (auto* schema = dynamic_cast<TMetaNameSpace*>(normal);
        schema && schema->GetDatabase() && !schema->GetDatabase()->QualifyByNameSpace())
        return schema->GetDatabase();
    return normal;
}

void TfmDBNavChild::SetCurrentDatabaseObject(TMetaObject* object) {
    TMetaObject* previous = GetCurrentDatabaseObject();
    if (!previous && !object) {
        bool allow = true;
        DatabaseChanging(allow);
        return;
    }
    object = NormalizeDatabaseObject(object);
    if (object == previous || changingDatabase_)
        return;
    const QScopedValueRollback changing(changingDatabase_, true);
    BeforeDatabaseChange();
    current_.SetObject(object);
    bool allow = true;
    DatabaseChanging(allow);
    if (!allow) {
        // A refused change leaves the window on what it had, not on nothing.
        current_.SetObject(previous);
        bool again = true;
        DatabaseChanging(again);
        return;
    }
    WatchDatabaseObject(previous);
    UpdateCaption();
    UpdateWindowIcon();
    DatabaseChanged();
    if (CanRestoreState())
        RestoreState();
}

void TfmDBNavChild::WatchDatabaseObject(TMetaObject* previous) {
    if (previous)
        previous->RemoveDestroyHandlers(this);
    if (TMetaObject* current = GetCurrentDatabaseObject()) {
        // A database that is dropped or disconnected takes its windows with it.
        current->AddDestroyHandler(this, [this](TNvObject*) { CloseWindow(); });
    }
}

void TfmDBNavChild::DatabaseChanging(bool&) {}

bool TfmDBNavChild::IsOwnObject(const TNvObject* object) const {
    const TMetaObject* current = GetCurrentDatabaseObject();
    if (!object || !current)
        return false;
    if (object == current || object == GetDatabase())
        return true;
    const TNvObject* server = current->GetOwner();
    while (server && !dynamic_cast<const TMetaServer*>(server))
        server = server->GetOwner();
    return server == object;
}

QString TfmDBNavChild::GetWindowHint() const {
    QString hint = TfmNavChild::GetWindowHint();
    const TMetaDatabase* database = GetDatabase();
    if (!database || database->GetAlias().isEmpty())
        return hint;
    const QString line = Format("%s: %s", LookupLangString("langDatabase", "Database"), database->GetAlias());
    return hint.isEmpty() ? line : hint + "\n" + line;
}

QString TfmDBNavChild::GetContextName() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetDisplayName() : TfmNavChild::GetContextName();
}

QColor TfmDBNavChild::GetTabColor() const {
    return TfmNavChild::GetTabColor();
}

void TfmDBNavChild::OpenNewInstance() {
    if (TMetaDatabase* database = GetDatabase())
        GetDBAFormManager().OpenDatabaseWindow(windowKind_, *database, true);
}

} // namespace morvane
