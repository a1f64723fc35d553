#include "metadata/database/server.h"

#include "metadata/database/process.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/dialect/dictionary.h"
#include "metadata/host/host.h"
#include "metadata/loading/query_info.h"
#include "metadata/options/connection_options.h"
#include "metadata/schema/plain_kinds.h"
#include "metadata/security/permission.h"
#include "metadata/security/user.h"

#include <algorithm>

namespace morvane {

namespace {

constexpr int kHTTPTunnelImage = 322;
constexpr int kSSHTunnelImage = 323;

} // namespace

const TKindFacts& TMetaServer::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kServerDisplay};
    return kFacts;
}

void TMetaServer::AfterConstruction() {
    Inherited::AfterConstruction();
    SetNew(false);
    EnsureChildList(databases_);
}

void TMetaServer::BeforeDestruction() {
    while (databases_ && HasDatabases())
        databases_->GetItem(databases_->GetCount() - 1)->SetOwner(nullptr);
    Inherited::BeforeDestruction();
    databases_ = nullptr;
}

int TMetaServer::GetConnectedDatabaseCount() const {
    return int(std::ranges::count_if(databases_->Items(), &TMetaDatabase::IsConnected));
}

bool TMetaServer::AcceptsDatabase(const TMetaDatabase& database) const {
    const auto* other =
        As<TMetaDatabase>(databases_->FindItem([&](const TNvObject& item) { return &item != &database; }));
    return !other || other->SameServerOptions(database);
}

void TMetaServer::DatabaseConnected() {
    if (GetConnectedDatabaseCount() != 1)
        return;
    SetUpLists(true);
    for (TMetaObjectList* list : GetChildMetaLists()) {
        if (list != databases_)
            list->Refresh(rfDetails);
    }
}

void TMetaServer::DatabaseDisconnected() {
    if (!HasConnectedDatabases())
        SetUpLists(false);
}

void TMetaServer::SetUpLists(bool connected) {
    EnsureChildList(users_, connected && SupportsUsers());
    EnsureChildList(groups_, connected && SupportsGroups());
    EnsureChildList(tableSpaces_, connected && SupportsTableSpaces());
    EnsureChildList(processes_, connected && SupportsProcesses());
    EnsureChildList(availableAuthorities_, connected && SupportsAvailableAuthorities());
    EnsureChildList(variables_, connected && SupportsVariables());
}

void TMetaServer::RefreshFromLoader(TQueryInfoList& query) {
    // A server has no row of its own.
    if (query.GetFlags() & rfDeep)
        RefreshChildLists(query.GetFlags());
}

QString TMetaServer::GetClassLocalizedCaption() const {
    return GetDBACoreClassManager().GetDictionary().GetServerCaption();
}

QString TMetaServer::GetName() const {
    const QString name = Inherited::GetName();
    return name.isEmpty() && databases_ && HasDatabases() ? databases_->GetItem(0)->GetHost()->GetFullName() : name;
}

int TMetaServer::GetImageIndex() const {
    const TMetaDatabase* first = HasDatabases() ? databases_->GetItem(0) : nullptr;
    if (first && first->IsHostTunneled())
        return kHTTPTunnelImage;
    return first && first->GetConnectionOptions().SSHOptions().Secure() ? kSSHTunnelImage : Inherited::GetImageIndex();
}

TMetaDatabase* TMetaServer::GetDatabase() const {
    if (!databases_ || !HasDatabases())
        return nullptr;
    const std::vector<TMetaDatabase*> databases = databases_->Items();
    const auto connected = std::ranges::find_if(databases, &TMetaDatabase::IsConnected);
    return connected == databases.end() ? databases.front() : *connected;
}

THost* TMetaServer::GetHost() const {
    const TMetaDatabase* database = GetDatabase();
    return database ? database->GetHost() : nullptr;
}

} // namespace morvane
