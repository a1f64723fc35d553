/// One database connection of a wizard or a console job, in a form that the settings storage can keep.
#pragma once

#include "core/settings/property_storage.h"
#include "metadata/database/database.h"
#include "metadata/options/connection_options.h"

namespace morvane {

class TmvCommonConnect : public TUniStoringPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Host READ Host WRITE SetHost)
    Q_PROPERTY(int Port READ Port WRITE SetPort)
    Q_PROPERTY(QString Login READ Login WRITE SetLogin)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword)
    Q_PROPERTY(QString DBName READ DBName WRITE SetDBName)
    Q_PROPERTY(QStringList Hosts MEMBER Hosts)
    Q_PROPERTY(QStringList DBNames MEMBER DBNames)
    Q_PROPERTY(morvane::TConnectionOptions* ConnectionOptions READ ConnectionOptions)
public:
    MORVANE_CLASS(TmvCommonConnect, TUniStoringPersistent)

    void AfterConstruction() override;
    void BeforeDestruction() override;
    /// Takes another descriptor, and copies nothing of it.
    void Assign(const TPersistent& source) override;

    TMetaDatabase& GetDatabase() const { return *database_; }
    TConnectionOptions* ConnectionOptions() const { return &database_->GetConnectionOptions(); }

    // A change of one of these four disconnects.
    QString Host() const { return ConnectionOptions()->Host(); }
    void SetHost(const QString& value);
    int Port() const { return ConnectionOptions()->Port(); }
    void SetPort(int value);
    QString Login() const { return ConnectionOptions()->Login(); }
    void SetLogin(const QString& value);
    QString Password() const { return ConnectionOptions()->Password(); }
    void SetPassword(const QString& value);

    QString DBName() const { return ConnectionOptions()->Database(); }
    void SetDBName(const QString& name) { SetDatabaseName(name, true); }
    /// A connected database is kept for later, and another object becomes the current one. With `reuse`, one that is
    /// not connected just takes the name.
    void SetDatabaseName(const QString& name, bool reuse);

    bool IsReady() const;
    bool IsConnected() const { return database_->IsConnected(); }
    void Connect(bool loadObjects);
    void Disconnect();

    const QStringList& TableNames() const { return tableNames_; }
    const QStringList& ViewNames() const { return viewNames_; }
    QString GetObjectSelectStatement(const QString& objectName) const;
    virtual QString GetQualifierSeparator() const { return database_->GetQualifierSeparator(); }

    QStringList Hosts;
    QStringList DBNames;

private:
    TOwned<TMetaDatabase> CreateDatabase(const QString& name) const;
    TOwned<TMetaDatabase> TakeOtherDatabase(const QString& name);
    /// Disconnects every database object, and keeps the current one alone.
    void LeaveServer();
    void LoadObjectNames();

    TOwned<TMetaDatabase> database_;
    std::vector<TOwned<TMetaDatabase>> otherDatabases_;
    QStringList tableNames_;
    QStringList viewNames_;
};

class TmvASAConnect : public TmvCommonConnect {
public:
    MORVANE_CLASS(TmvASAConnect, TmvCommonConnect)

    QString GetQualifierSeparator() const override { return "->"; }
};

/// Keeps the properties "Password" and "SSHPassword" of the storage's object in their protected form.
void ProtectStoredPasswords(TPropertyStorage& storage);
/// Puts the entry first in a list of at most nine recent ones. A blank entry changes nothing.
void AddRecentEntry(QStringList& list, const QString& entry);

} // namespace morvane
