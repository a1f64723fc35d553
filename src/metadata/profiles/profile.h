#pragma once

#include "core/objects/core_object.h"
#include "metadata/options/connection_options.h"
#include "metadata/profiles/profile_options.h"

namespace morvane {

class TMetaDatabase;
class TMetaQueries;

/// What a profile dialog collects.
struct TProfileSettings {
    const TConnectionOptions* ConnectionOptions = nullptr;
    QString DatabaseName;
    bool LoginPrompt = false;
    bool AutoConnect = false;
    bool ShowSysObjects = false;
    bool RetrieveOnlyOwnedObjects = false;
    bool KeepConnectionAlive = true;
    bool UseUpperCase = false;
    bool UseLowerCase = false;
    bool UsePartialRefresh = false;
    TColor ProfileColor = clNone;
    TColor ProfileTabColor = clDefault;
};

/// What the user saves about one database. It owns the database object, which holds most of the values.
/// The properties are the form in which older versions stored a profile.
class TDBAProfile : public TCoreObject, public IStorable {
    Q_OBJECT
    Q_PROPERTY(morvane::TConnectionOptions* ConnectionOptions READ ConnectionOptions)
    Q_PROPERTY(QString Alias READ Alias WRITE SetAlias)
    Q_PROPERTY(QString HostName READ HostName WRITE SetHostName)
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(int Port READ Port WRITE SetPort)
    Q_PROPERTY(QString Login READ Login WRITE SetLogin)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword)
    Q_PROPERTY(bool SSHSecure READ SSHSecure WRITE SetSSHSecure)
    Q_PROPERTY(QString SSHServerHost READ SSHServerHost WRITE SetSSHServerHost)
    Q_PROPERTY(int SSHServerPort READ SSHServerPort WRITE SetSSHServerPort)
    Q_PROPERTY(QString SSHLogin READ SSHLogin WRITE SetSSHLogin)
    Q_PROPERTY(QString SSHPassword READ SSHPassword WRITE SetSSHPassword)
    Q_PROPERTY(QString SSHRemoteHost READ SSHRemoteHost WRITE SetSSHRemoteHost)
    Q_PROPERTY(int SSHRemotePort READ SSHRemotePort WRITE SetSSHRemotePort)
    Q_PROPERTY(bool AutoConnect READ AutoConnect WRITE SetAutoConnect)
    Q_PROPERTY(int ProfileColor READ ProfileColor WRITE SetProfileColor)
    Q_PROPERTY(int ProfileTabColor READ ProfileTabColor WRITE SetProfileTabColor)
    Q_PROPERTY(bool ShowSysObjects READ ShowSysObjects WRITE SetShowSysObjects)
    Q_PROPERTY(bool RetrieveOnlyOwnedObjects READ RetrieveOnlyOwnedObjects WRITE SetRetrieveOnlyOwnedObjects)
    Q_PROPERTY(bool UseUpperCase READ UseUpperCase WRITE SetUseUpperCase)
    Q_PROPERTY(bool UseLowerCase READ UseLowerCase WRITE SetUseLowerCase)
    Q_PROPERTY(bool KeepConnectionAlive READ KeepConnectionAlive WRITE SetKeepConnectionAlive)
    Q_PROPERTY(bool UsePartialRefresh READ UsePartialRefresh WRITE SetUsePartialRefresh)
    Q_PROPERTY(QObject* Queries READ StoredQueries)
public:
    MORVANE_CLASS(TDBAProfile, TCoreObject)

    TDBAProfile();
    ~TDBAProfile() override;

    TMetaDatabase& Database() const { return *database_; }
    TConnectionOptions* ConnectionOptions() const;
    TMetaQueries* GetQueries() const;
    TDatabaseProfileOptions& GetProfileOptions() { return options_; }
    /// Fires when the alias changes.
    TMultiNotifier& GetChangeNotifier() { return changeNotifier_; }

    QString Alias() const;
    /// Raises when another database has that alias.
    void SetAlias(const QString& alias);

    QString HostName() const { return ConnectionOptions()->Host(); }
    void SetHostName(const QString& value) { ConnectionOptions()->SetHost(value); }
    QString DatabaseName() const { return ConnectionOptions()->Database(); }
    void SetDatabaseName(const QString& value) { ConnectionOptions()->SetDatabase(value); }
    int Port() const { return ConnectionOptions()->Port(); }
    void SetPort(int value) { ConnectionOptions()->SetPort(value); }
    QString Login() const { return ConnectionOptions()->Login(); }
    void SetLogin(const QString& value) { ConnectionOptions()->SetLogin(value); }
    QString Password() const { return ConnectionOptions()->Password(); }
    void SetPassword(const QString& value) { ConnectionOptions()->SetPassword(value); }

    bool SSHSecure() const { return SSH().Secure(); }
    void SetSSHSecure(bool value) { SSH().SetSecure(value); }
    QString SSHServerHost() const { return SSH().SSHHost(); }
    void SetSSHServerHost(const QString& value) { SSH().SetSSHHost(value); }
    int SSHServerPort() const { return SSH().SSHPort(); }
    void SetSSHServerPort(int value) { SSH().SetSSHPort(value); }
    QString SSHLogin() const { return SSH().SSHLogin(); }
    void SetSSHLogin(const QString& value) { SSH().SetSSHLogin(value); }
    QString SSHPassword() const { return SSH().SSHPassword(); }
    void SetSSHPassword(const QString& value) { SSH().SetSSHPassword(value); }
    QString SSHRemoteHost() const { return SSH().RemoteHost(); }
    void SetSSHRemoteHost(const QString& value) { SSH().SetRemoteHost(value); }
    int SSHRemotePort() const { return SSH().RemotePort(); }
    void SetSSHRemotePort(int value) { SSH().SetRemotePort(value); }

    bool AutoConnect() const { return options_.AutoConnect; }
    void SetAutoConnect(bool value) { options_.AutoConnect = value; }
    TColor ProfileColor() const { return options_.ProfileColor; }
    void SetProfileColor(TColor value) { options_.ProfileColor = value; }
    TColor ProfileTabColor() const { return options_.ProfileTabColor; }
    void SetProfileTabColor(TColor value) { options_.ProfileTabColor = value; }

    bool ShowSysObjects() const;
    void SetShowSysObjects(bool value);
    bool RetrieveOnlyOwnedObjects() const;
    void SetRetrieveOnlyOwnedObjects(bool value);
    bool UseUpperCase() const;
    void SetUseUpperCase(bool value);
    bool UseLowerCase() const;
    void SetUseLowerCase(bool value);
    bool KeepConnectionAlive() const;
    void SetKeepConnectionAlive(bool value);
    bool UsePartialRefresh() const;
    void SetUsePartialRefresh(bool value);
    bool LoginPrompt() const;
    void SetLoginPrompt(bool value);

    /// Fills %database_alias%, %database_name% and %user_name% into the templates.
    void AssignDirectories(const TDBAProfileDirs& templates);
    /// Does nothing without connection options.
    void AssignSettings(const TProfileSettings& settings);

    void Store(TStorageItem& item) const override;
    /// When the alias is taken, everything is restored under a free one before that is raised.
    void Restore(const TStorageItem& item) override;

private:
    TSSHConnectionOptions& SSH() const { return ConnectionOptions()->SSHOptions(); }
    QObject* StoredQueries() const { return storedQueries_.get(); }

    TOwned<TMetaDatabase> database_;
    std::unique_ptr<QObject> storedQueries_;
    TDatabaseProfileOptions options_;
    TMultiNotifier changeNotifier_{this};
};

/// The name of a numbered item of the profile tree, fit to be a registry key.
QString ProfileItemName(int index, const QString& prefix, QString name);

} // namespace morvane
