#include "metadata/profiles/profile_storage.h"

#include "core/storage/registry_tree.h"
#include "core/storage/storage_binder.h"
#include "core/text/scramble.h"
#include "core/text/strings.h"
#include "metadata/database/server_manager.h"
#include "metadata/host/host.h"
#include "platform/system/registry.h"

namespace morvane {

namespace {

TPropertyStorage::TStringHook PasswordHook(QString (*convert)(const QString&)) {
    return [convert](const QObject&, const QString& property, QString& text) {
        if (property.endsWith(u"Password"))
            text = convert(text);
    };
}

QString LastUsedKey(int index) {
    return QString("Item_%1").arg(index);
}

/// What a server keeps beside its profiles.
struct TServerKeys {
    QString Alias;
    QString Name;
    int FontColor = clNone;
};

QString ServerChildName(int number, const TMetaServer& server) {
    return ProfileItemName(number, "server", server.GetName());
}

QString ProfileChildName(int number, const TDBAProfile& profile) {
    return ProfileItemName(number, "profile", profile.Alias());
}

// Each routine is given a TOptionStorer or a TOptionRestorer; `bindServers` and `bindProfiles` bind the child
// that holds the servers and a server's profiles.

void BindStorage(auto root, auto& serverRecents, auto bindServers, auto& lastUsed) {
    root.ChildOrEmpty("server_recents", [&](auto child) { child.Bind(serverRecents); });
    root.ChildOrEmpty("servers", bindServers);
    root.ChildOrEmpty("LastUsedProfiles", [&](auto child) { child.Bind(lastUsed); });
}

void BindServer(auto item, auto& keys, auto bindProfiles) {
    item.Bind("alias", keys.Alias);
    item.Bind("name", keys.Name);
    item.Bind("server_font_color", keys.FontColor, int(clNone));
    item.ChildOrEmpty("profiles", bindProfiles);
}

void BindRecentAliases(auto item, auto& aliases) {
    item.NumberedKeys(LastUsedKey, aliases);
}

} // namespace

int TDBAProfiles::IndexOfAlias(const QString& alias) const {
    return IndexOf(FindByAlias(alias));
}

TDBAProfile* TDBAProfiles::FindByAlias(const QString& alias) const {
    for (TDBAProfile* profile : *this) {
        if (SameText(profile->Alias(), alias))
            return profile;
    }
    return nullptr;
}

void TDBAProfileList::Add(TDBAProfile& profile) {
    const auto changed = [this] { changeNotifier_.Notify(); };
    entries_.push_back(
        {&profile,
         {profile.GetNotifier().Subscribe([this, &profile] { Remove(profile); }),
          profile.GetChangeNotifier().Subscribe(changed), profile.Database().GetConnectedNotifier().Subscribe(changed),
          profile.Database().GetDisconnectedNotifier().Subscribe(changed)}});
    changed();
}

void TDBAProfileList::Remove(const TDBAProfile& profile) {
    if (std::erase_if(entries_, [&](const TEntry& entry) { return entry.Profile == &profile; }) > 0)
        changeNotifier_.Notify();
}

void TDBAProfileList::Clear() {
    entries_.clear();
    changeNotifier_.Notify();
}

void TDBARecentProfiles::Store(TStorageItem& item) const {
    QStringList aliases;
    for (int i = 0; i < GetCount(); ++i)
        aliases << GetItem(i)->Alias();
    BindRecentAliases(TOptionStorer(item), aliases);
}

void TDBARecentProfiles::Restore(const TStorageItem& item) {
    QStringList aliases;
    BindRecentAliases(TOptionRestorer(item), aliases);
    for (const QString& alias : aliases) {
        if (TDBAProfile* profile = profiles_.FindByAlias(alias))
            Add(*profile);
    }
}

TMetaStorage::TMetaStorage() {
    SetOnWriteString(PasswordHook(ScrambleText));
    SetOnReadString(PasswordHook(UnscrambleText));
}

TServerProperties& TMetaStorage::GetServerProperties(const TMetaServer& server) const {
    const auto [entry, isNew] = serverEntries_.try_emplace(&server);
    if (isNew)
        entry->second.Destroyed = server.GetNotifier().Subscribe([this, &server] { serverEntries_.erase(&server); });
    return entry->second.Properties;
}

TDBAProfile* TMetaStorage::FindProfileByDatabase(const TMetaDatabase* database) const {
    for (TDBAProfile* profile : profiles_) {
        if (&profile->Database() == database)
            return profile;
    }
    return nullptr;
}

void TMetaStorage::LoadProfiles() {
    if (TRegistryKey(GetProfileStorageKey()).Exists())
        RestoreFromRegistry(*this, GetProfileStorageKey());
    else
        Load();
}

void TMetaStorage::StoreProfiles() const {
    StoreToRegistry(*this, GetProfileStorageKey());
    SyncRegistry();
}

void TMetaStorage::Store(TStorageItem& root) const {
    std::vector<const TMetaServer*> servers;
    for (const TMetaServer* server : GetServerManager().GetServers().Items()) {
        if (server->HasDatabases())
            servers.push_back(server);
    }
    const auto bindServers = [&](TOptionStorer list) {
        list.NumberedChildren(ServerChildName, servers,
                              [this](TOptionStorer child, const TMetaServer& server) { StoreServer(server, child); });
    };
    BindStorage(TOptionStorer(root), serverRecents_, bindServers, lastUsed_);
}

void TMetaStorage::StoreServer(const TMetaServer& server, TOptionStorer item) const {
    const TServerKeys keys{server.GetName(), server.GetHost()->GetFullName(), GetServerProperties(server).FontColor};
    // The database of a wizard has no profile, and must not come back as an empty one.
    std::vector<const TDBAProfile*> profiles;
    for (const TMetaDatabase* database : server.GetDatabases()->Items()) {
        if (const TDBAProfile* profile = FindProfileByDatabase(database))
            profiles.push_back(profile);
    }
    BindServer(item, keys, [&](TOptionStorer list) {
        list.NumberedChildren(ProfileChildName, profiles,
                              [](TOptionStorer child, const TDBAProfile& profile) { child.Bind(profile); });
    });
}

void TMetaStorage::Restore(const TStorageItem& root) {
    profiles_.Clear();
    QStringList problems;
    const auto bindServers = [&](TOptionRestorer list) {
        std::vector<TServerKeys> servers;
        list.NumberedChildren(ServerChildName, servers,
                              [&](TOptionRestorer child, const TServerKeys&) { problems += RestoreServer(child); });
    };
    BindStorage(TOptionRestorer(root), serverRecents_, bindServers, lastUsed_);
    if (!problems.isEmpty())
        throw EError(problems.join(u'\n'));
}

QStringList TMetaStorage::RestoreServer(TOptionRestorer item) {
    QStringList problems;
    TServerKeys keys;
    TDBAProfile* profile = nullptr;
    BindServer(item, keys, [&](TOptionRestorer list) {
        list.NumberedChildren(
            ProfileChildName, profiles_,
            [&](TOptionRestorer child, TDBAProfile& added) {
                try {
                    child.Bind(added);
                } catch (const EError& error) {
                    problems.append(error.Message());
                }
            },
            [&](auto&, auto) { return profile = AddProfile(); });
    });
    if (TMetaServer* server = profile ? profile->Database().GetServer() : nullptr) {
        if (keys.Alias != keys.Name)
            server->SetName(keys.Alias);
        GetServerProperties(*server).FontColor = keys.FontColor;
    }
    return problems;
}

} // namespace morvane
