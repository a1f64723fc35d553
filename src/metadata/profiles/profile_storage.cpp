#include "metadata/profiles/profile_storage.h"

#include "core/storage/registry_tree.h"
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
    for (int i = 0; i < GetCount(); ++i)
        item.Properties().Add(LastUsedKey(i), GetItem(i)->Alias());
}

void TDBARecentProfiles::Restore(const TStorageItem& item) {
    for (int i = 0; i < item.Properties().GetCount(); ++i) {
        const TStorageItemProperty* alias = item.Properties().Find(LastUsedKey(i));
        if (TDBAProfile* profile = alias ? profiles_.FindByAlias(alias->Value) : nullptr)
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
    serverRecents_.Store(root.AddChild("server_recents"));
    TStorageItem& servers = root.AddChild("servers");
    for (const TMetaServer* server : GetServerManager().GetServers().Items()) {
        if (server->HasDatabases())
            StoreServer(*server, servers.AddChild(ProfileItemName(servers.GetCount(), "server", server->GetName())));
    }
    lastUsed_.Store(root.AddChild("LastUsedProfiles"));
}

void TMetaStorage::StoreServer(const TMetaServer& server, TStorageItem& item) const {
    item.Properties().Add("alias", server.GetName());
    item.Properties().Add("name", server.GetHost()->GetFullName());
    item.Properties().AddInteger("server_font_color", GetServerProperties(server).FontColor);
    TStorageItem& profiles = item.AddChild("profiles");
    // The database of a wizard has no profile, and must not come back as an empty one.
    for (const TMetaDatabase* database : server.GetDatabases()->Items()) {
        if (const TDBAProfile* profile = FindProfileByDatabase(database))
            profile->Store(profiles.AddChild(ProfileItemName(profiles.GetCount(), "profile", profile->Alias())));
    }
}

void TMetaStorage::Restore(const TStorageItem& root) {
    serverRecents_.Restore(root.ChildOrEmpty("server_recents"));
    profiles_.Clear();
    QStringList problems;
    for (const TStorageItem& server : root.ChildOrEmpty("servers").Children())
        problems += RestoreServer(server);
    lastUsed_.Restore(root.ChildOrEmpty("LastUsedProfiles"));
    if (!problems.isEmpty())
        throw EError(problems.join(u'\n'));
}

QStringList TMetaStorage::RestoreServer(const TStorageItem& item) {
    QStringList problems;
    TDBAProfile* profile = nullptr;
    for (const TStorageItem& stored : item.ChildOrEmpty("profiles").Children()) {
        profile = AddProfile();
        try {
            profile->Restore(stored);
        } catch (const EError& error) {
            problems.append(error.Message());
        }
    }
    if (TMetaServer* server = profile ? profile->Database().GetServer() : nullptr) {
        const TPropertySuite& properties = item.Properties();
        if (const QString alias = properties.ReadString("alias"); alias != properties.ReadString("name"))
            server->SetName(alias);
        GetServerProperties(*server).FontColor = properties.ReadInteger("server_font_color", clNone);
    }
    return problems;
}

} // namespace morvane
