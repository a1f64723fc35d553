#include "metadata/profiles/profile.h"

#include "core/io/files.h"
#include "core/objects/update_scope.h"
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
    ConnectionOptions()->Store(item.AddChild("connection_options"));
    item.Properties().Add("alias", Alias());
    for (const TStoredSwitch& stored : kSwitches)
        item.Properties().AddBool(stored.Key, (this->*stored.Get)());
    TStorageItem& queries = item.AddChild("queries");
    for (const TMetaQuery* query : GetQueries()->Items()) {
        TStorageItem& child = queries.AddChild(ProfileItemName(queries.GetCount(), "query", query->GetName()));
        child.Properties().Add("name", query->GetName());
        child.AddChild("sql", query->GetSQL());
    }
}

void TDBAProfile::Restore(const TStorageItem& item) {
    {
        const TUpdateScope update(*ConnectionOptions());
        ConnectionOptions()->Restore(item.ChildOrEmpty("connection_options"));
    }
    for (const TStoredSwitch& stored : kSwitches)
        (this->*stored.Set)(item.Properties().ReadBool(stored.Key));
    for (const TStorageItem& query : item.ChildOrEmpty("queries").Children())
        AddSavedQuery(*GetQueries(), query.Properties().ReadString("name"), query.ReadChildValue("sql"));

    const QString alias = item.Properties().ReadString("alias");
    RunOrCleanUp([&] { SetAlias(alias); },
                 [&] { SetAlias(GetServerManager().MakeUniqueAlias(database_.get(), alias)); });
}

} // namespace morvane
