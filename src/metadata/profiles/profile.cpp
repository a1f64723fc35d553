#include "metadata/profiles/profile.h"

#include "core/io/files.h"
#include "core/objects/update_scope.h"
#include "core/storage/storage_binder.h"
#include "core/tasks/clean_up.h"
#include "core/text/strings.h"
#include "metadata/connection/eng_connection.h"
#include "metadata/database/saved_query.h"
#include "metadata/database/server_manager.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/profiles/stored_queries.h"

namespace morvane {

namespace {

struct TStoredSwitch {
    const char* Key;
    bool (TDBAProfile::*Get)() const;
    void (TDBAProfile::*Set)(bool);
};

constexpr TStoredSwitch kSwitches[] = {
    {"auto_connect", &TDBAProfile::AutoConnect, &TDBAProfile::SetAutoConnect},
    {"show_system_objects", &TDBAProfile::ShowSysObjects, &TDBAProfile::SetShowSysObjects},
    {"retrieve_only_owned_objects", &TDBAProfile::RetrieveOnlyOwnedObjects, &TDBAProfile::SetRetrieveOnlyOwnedObjects},
    {"use_upper_case", &TDBAProfile::UseUpperCase, &TDBAProfile::SetUseUpperCase},
    {"use_lower_case", &TDBAProfile::UseLowerCase, &TDBAProfile::SetUseLowerCase},
    {"keep_connection_alive", &TDBAProfile::KeepConnectionAlive, &TDBAProfile::SetKeepConnectionAlive},
    {"use_partial_refresh", &TDBAProfile::UsePartialRefresh, &TDBAProfile::SetUsePartialRefresh},
    {"login_prompt", &TDBAProfile::LoginPrompt, &TDBAProfile::SetLoginPrompt},
};

/// A saved query as a profile keeps it.
struct TProfileQuery {
    QString Name;
    QString SQL;
};

// `item` is a TOptionStorer or a TOptionRestorer. Restoring fills `queries` and `alias`, which the profile takes
// once the rest is read: a saved query and the alias each need the connection in place.
void BindProfile(auto item, auto& profile, auto& queries, auto& alias) {
    item.ChildOrEmpty("connection_options", [&](auto options) {
        if constexpr (decltype(item)::Restoring) {
            const TUpdateScope update(*profile.ConnectionOptions());
            options.Bind(*profile.ConnectionOptions());
        } else {
            options.Bind(*profile.ConnectionOptions());
        }
    });
    item.Bind("alias", alias);
    for (const TStoredSwitch& stored : kSwitches)
        item.BindAccess(stored.Key, profile, stored.Get, stored.Set);
    item.ChildOrEmpty("queries", [&](auto list) {
        list.NumberedChildren(
            [](int number, const TProfileQuery& query) { return ProfileItemName(number, "query", query.Name); },
            queries,
            [](auto child, auto& query) {
                child.Bind("name", query.Name);
                child.BindValue(
                    "sql", query, [](const TProfileQuery& self) { return self.SQL; },
                    [](TProfileQuery& self, const QString& sql) { self.SQL = sql; });
            });
    });
}

} // namespace

QString ProfileItemName(int index, const QString& prefix, QString name) {
    return MakeNumberedName(index, prefix, name.replace(u'\\', u'_'));
}

TDBAProfile::TDBAProfile()
    : database_(GetDBACoreClassManager().CreateDatabase()),
      storedQueries_(std::make_unique<TStoredQueries>(*GetQueries())) {
    database_->SetNew(false);
    GetServerManager().PlaceDatabase(*database_);
}

TDBAProfile::~TDBAProfile() {
    database_.reset();
    GetServerManager().RemoveEmptyServers();
}

TConnectionOptions* TDBAProfile::ConnectionOptions() const {
    return &database_->GetConnectionOptions();
}

TMetaQueries* TDBAProfile::GetQueries() const {
    return database_->GetQueries();
}

QString TDBAProfile::Alias() const {
    return database_->GetAlias();
}

void TDBAProfile::SetAlias(const QString& alias) {
    if (alias == Alias())
        return;
    database_->SetAlias(alias);
    changeNotifier_.Notify();
}

bool TDBAProfile::ShowSysObjects() const {
    return database_->GetShowSystemObjects();
}

void TDBAProfile::SetShowSysObjects(bool value) {
    database_->SetShowSystemObjects(value);
}

bool TDBAProfile::RetrieveOnlyOwnedObjects() const {
    return database_->GetRetrieveOnlyOwnedObjects();
}

void TDBAProfile::SetRetrieveOnlyOwnedObjects(bool value) {
    database_->SetRetrieveOnlyOwnedObjects(value);
}

bool TDBAProfile::UseUpperCase() const {
    return database_->UseUpperCase;
}

void TDBAProfile::SetUseUpperCase(bool value) {
    database_->UseUpperCase = value;
}

bool TDBAProfile::UseLowerCase() const {
    return database_->UseLowerCase;
}

void TDBAProfile::SetUseLowerCase(bool value) {
    database_->UseLowerCase = value;
}

bool TDBAProfile::KeepConnectionAlive() const {
    return database_->GetConnection().GetKeepAlive();
}

void TDBAProfile::SetKeepConnectionAlive(bool value) {
    database_->GetConnection().SetKeepAlive(value);
}

bool TDBAProfile::UsePartialRefresh() const {
    return database_->UsePartialRefresh;
}

void TDBAProfile::SetUsePartialRefresh(bool value) {
    database_->UsePartialRefresh = value;
}

bool TDBAProfile::LoginPrompt() const {
    return database_->GetConnection().GetLoginPrompt();
}

void TDBAProfile::SetLoginPrompt(bool value) {
    database_->GetConnection().SetLoginPrompt(value);
}

void TDBAProfile::AssignDirectories(const TDBAProfileDirs& templates) {
    const QStringList names{"database_alias", "database_name", "user_name"};
    const QStringList values{EncodeFileNameChars(Alias()), EncodeFileNameChars(DatabaseName()),
                             EncodeFileNameChars(Login())};
    for (QString TDBAProfileDirs::*folder :
         {&TDBAProfileDirs::ExtractDir, &TDBAProfileDirs::ExportDir, &TDBAProfileDirs::ImportDir,
          &TDBAProfileDirs::DumpDir, &TDBAProfileDirs::ScriptDir})
        options_.Dirs.*folder = ReplaceMacros(templates.*folder, names, values);
}

void TDBAProfile::AssignSettings(const TProfileSettings& settings) {
    if (!settings.ConnectionOptions)
        return;
    SetLoginPrompt(settings.LoginPrompt);
    SetAutoConnect(settings.AutoConnect);
    SetShowSysObjects(settings.ShowSysObjects);
    SetRetrieveOnlyOwnedObjects(settings.RetrieveOnlyOwnedObjects);
    SetKeepConnectionAlive(settings.KeepConnectionAlive);
    ConnectionOptions()->Assign(*settings.ConnectionOptions);
    SetDatabaseName(settings.DatabaseName);
    SetUseUpperCase(settings.UseUpperCase);
    SetUseLowerCase(settings.UseLowerCase);
    SetUsePartialRefresh(settings.UsePartialRefresh);
    SetProfileColor(settings.ProfileColor);
    SetProfileTabColor(settings.ProfileTabColor);
}

void TDBAProfile::Store(TStorageItem& item) const {
    std::vector<TProfileQuery> queries;
    for (const TMetaQuery* query : GetQueries()->Items())
        queries.push_back({query->GetName(), query->GetSQL()});
    const QString alias = Alias();
    BindProfile(TOptionStorer(item), *this, queries, alias);
}

void TDBAProfile::Restore(const TStorageItem& item) {
    std::vector<TProfileQuery> queries;
    QString alias;
    BindProfile(TOptionRestorer(item), *this, queries, alias);
    for (const TProfileQuery& query : queries)
        AddSavedQuery(*GetQueries(), query.Name, query.SQL);
    RunOrCleanUp([&] { SetAlias(alias); },
                 [&] { SetAlias(GetServerManager().MakeUniqueAlias(database_.get(), alias)); });
}

} // namespace morvane
