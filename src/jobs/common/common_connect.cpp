/*
 * Holds one current database object, and beside it the connected ones that were left for another
 * name on the same server. A new host, port, login or password disconnects the current object and
 * drops the others, which were opened with the old values. A new name swaps objects instead, so
 * going back to an earlier database finds it still connected.
 */
#include "jobs/common/common_connect.h"

#include "core/text/scramble.h"
#include "core/text/strings.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"

namespace morvane {

namespace {

constexpr int kMaxRecentEntries = 9;

// Reading and writing share this filter, so the two conversions always meet the same properties. A
// password property under another name would pass through unchanged.
TPropertyStorage::TStringHook PasswordHook(QString (*convert)(const QString&)) {
    return [convert](const QObject&, const QString& property, QString& text) {
        if (SameText(property, u"Password") || SameText(property, u"SSHPassword"))
            text = convert(text);
    };
}

} // namespace

void ProtectStoredPasswords(TPropertyStorage& storage) {
    storage.OnReadString = PasswordHook(UnscrambleText);
    storage.OnWriteString = PasswordHook(ScrambleText);
}

void AddRecentEntry(QStringList& list, const QString& entry) {
    if (IsEmptyText(entry))
        return;
    AddHistoryItem(list, entry.trimmed());
    // Cut after the insertion: a new entry in a list of nine makes ten, and the last one drops
    // out.
    list = list.mid(0, kMaxRecentEntries);
}

void TmvCommonConnect::AfterConstruction() {
    Inherited::AfterConstruction();
    database_ = CreateDatabase(GetDBACoreClassManager().GetOptionFacts().GetDefaultDatabaseName());
}

void TmvCommonConnect::BeforeDestruction() {
    otherDatabases_.clear();
    database_.reset();
    Inherited::BeforeDestruction();
}

void TmvCommonConnect::Assign(const TPersistent& source) {
    if (!dynamic_cast<const TmvCommonConnect*>(&source))
        Inherited::Assign(source);
}

TOwned<TMetaDatabase> TmvCommonConnect::CreateDatabase(const QString& name) const {
    const TDBACoreClassManager& manager = GetDBACoreClassManager();
    TOwned<TMetaDatabase> database = manager.CreateDatabase();
    // Null while AfterConstruction makes the first object, which therefore gets the default login
    // and password. Later objects copy the options of the current one.
    if (database_) {
        database->GetConnectionOptions().Assign(*ConnectionOptions());
    } else {
        database->SetPassword(manager.GetOptionFacts().GetDefaultPassword());
        database->SetLogin(manager.GetOptionFacts().GetDefaultLogin());
    }
    // Set after the options, since the copied ones belong to the current database.
    database->SetName(name);
    database->MarkApplied();
    return database;
}

void TmvCommonConnect::LeaveServer() {
    if (IsConnected())
        Disconnect();
    otherDatabases_.clear();
}

void TmvCommonConnect::SetHost(const QString& value) {
    // The old connection is left before the option changes. An equal value keeps it, and the
    // parked databases too.
    if (value != Host())
        LeaveServer();
    ConnectionOptions()->SetHost(value);
}

void TmvCommonConnect::SetPort(int value) {
    if (value != Port())
        LeaveServer();
    ConnectionOptions()->SetPort(value);
}

void TmvCommonConnect::SetLogin(const QString& value) {
    if (value != Login())
        LeaveServer();
    ConnectionOptions()->SetLogin(value);
}

void TmvCommonConnect::SetPassword(const QString& value) {
    if (value != Password())
        LeaveServer();
    ConnectionOptions()->SetPassword(value);
}

TOwned<TMetaDatabase> TmvCommonConnect::TakeOtherDatabase(const QString& name) {
    const auto found = std::ranges::find(otherDatabases_, name, [](const auto& other) { return other->GetName(); });
    if (found == otherDatabases_.end())
        return nullptr;
    TOwned<TMetaDatabase> database = std::move(*found);
    // The move has emptied this slot, and the next search would dereference the null.
    otherDatabases_.erase(found);
    return database;
}

// Example: connected to A, a change to B parks A and makes B unconnected. A change back to A takes
// the parked object, drops B, and reloads the names over the open connection.
void TmvCommonConnect::SetDatabaseName(const QString& name, bool reuse) {
    if (name != DBName()) {
        TOwned<TMetaDatabase> next = TakeOtherDatabase(name);
        if (!next && reuse && !IsConnected())
            return database_->SetName(name);
        if (!next)
            next = CreateDatabase(name);
        if (IsConnected())
            otherDatabases_.push_back(std::move(database_));
        database_ = std::move(next);
    }
    // Asked anew, as the swap may have changed the answer: a parked object can be connected, a new
    // one is not.
    if (IsConnected())
        LoadObjectNames();
}

bool TmvCommonConnect::IsReady() const {
    return !IsEmptyText(database_->GetHostCaption());
}

void TmvCommonConnect::Connect(bool loadObjects) {
    if (!IsConnected())
        database_->Connect();
    // Connecting may return without a connection and without raising. Nothing is loaded or
    // remembered then.
    if (!IsConnected())
        return;
    if (loadObjects)
        LoadObjectNames();
    // The names are remembered only where they cannot be fetched from the server.
    if (!GetDBACoreClassManager().CanFetchDatabaseNames()) {
        AddRecentEntry(DBNames, DBName());
        Save();
    }
}

void TmvCommonConnect::Disconnect() {
    database_->Disconnect();
}

void TmvCommonConnect::LoadObjectNames() {
    database_->LoadTablesAndViews(rfNames);
    tableNames_ = database_->GetChildNames(TMetaTable::StaticClass(), {});
    viewNames_ = database_->GetChildNames(TMetaView::StaticClass(), {});
}

QString TmvCommonConnect::GetObjectSelectStatement(const QString& objectName) const {
    return "SELECT * FROM " + database_->QuoteIdentifier(objectName);
}

} // namespace morvane
