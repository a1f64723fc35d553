#pragma once

#include "core/settings/property_storage.h"
#include "core/storage/storage_binder.h"
#include "metadata/profiles/profile.h"

#include <map>

namespace morvane {

class TMetaServer;

class TDBAProfiles : public TCollection<TDBAProfile> {
public:
    /// These two ignore case.
    int IndexOfAlias(const QString& alias) const;
    TDBAProfile* FindByAlias(const QString& alias) const;
};

/// Profiles that belong elsewhere. A destroyed one drops out.
class TDBAProfileList {
public:
    int GetCount() const { return static_cast<int>(entries_.size()); }
    TDBAProfile* GetItem(int index) const { return entries_.at(index).Profile; }
    void Add(TDBAProfile& profile);
    void Remove(const TDBAProfile& profile);
    void Clear();

    /// Fires when the list changes, and when one of its profiles is renamed, connected or disconnected.
    TMultiNotifier& GetChangeNotifier() { return changeNotifier_; }

private:
    struct TEntry {
        TDBAProfile* Profile;
        std::array<TSubscription, 4> Subscriptions;
    };

    std::vector<TEntry> entries_;
    TMultiNotifier changeNotifier_;
};

/// The profiles that were used last, stored by alias.
class TDBARecentProfiles : public TDBAProfileList, public IStorable {
public:
    static constexpr int kMaxCount = 5;

    explicit TDBARecentProfiles(const TDBAProfiles& profiles) : profiles_(profiles) {}

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

private:
    const TDBAProfiles& profiles_;
};

/// All profiles of the user. They are kept as a storage tree; Load reads the property form of older versions.
class TMetaStorage : public TRegStoringPersistent, public IStorable {
    Q_OBJECT
    Q_PROPERTY(morvane::TCustomCollection* ServerRecents READ ServerRecents)
    Q_PROPERTY(morvane::TCustomCollection* ServerDesktop READ ServerDesktop)
    Q_PROPERTY(morvane::TCustomCollection* Profiles READ Profiles)
public:
    MORVANE_CLASS(TMetaStorage, TRegStoringPersistent)

    TMetaStorage();

    TDBAProfiles* Profiles() { return &profiles_; }
    TDBAProfileRecents* ServerRecents() { return &serverRecents_; }
    TDBAProfileDesktop* ServerDesktop() { return &serverDesktop_; }
    TDBARecentProfiles& LastUsedProfiles() { return lastUsed_; }
    /// Made on first request, and forgotten with the server.
    TServerProperties& GetServerProperties(const TMetaServer& server) const;

    TDBAProfile* AddProfile() { return profiles_.Add(); }
    TDBAProfile* FindProfileByDatabase(const TMetaDatabase* database) const;

    /// Reads the tree below the registry key or, when there is none yet, the older form at that key. A profile whose
    /// alias is taken gets a free one; that is raised once all profiles are loaded.
    void LoadProfiles();
    void StoreProfiles() const;
    QString GetProfileStorageKey() const { return GetRegistryKey() + "\\Storage"; }

    void Store(TStorageItem& root) const override;
    void Restore(const TStorageItem& root) override;

private:
    struct TServerEntry {
        TServerProperties Properties;
        TSubscription Destroyed;
    };

    void StoreServer(const TMetaServer& server, TOptionStorer item) const;
    /// Gives the messages of the profiles that could not be restored as they were.
    QStringList RestoreServer(TOptionRestorer item);

    mutable std::map<const TMetaServer*, TServerEntry> serverEntries_;
    TDBAProfiles profiles_;
    TDBAProfileDesktop serverDesktop_;
    TDBAProfileRecents serverRecents_{5, false};
    TDBARecentProfiles lastUsed_{profiles_};
};

} // namespace morvane
