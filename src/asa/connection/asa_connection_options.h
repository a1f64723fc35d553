#pragma once

#include "metadata/options/connection_options.h"

namespace morvane {

/// The options of a SQL Anywhere connection: the general ones, the server's name, and starting and stopping.
class TASAConnectionOptions : public TConnectionOptions {
    Q_OBJECT
    Q_PROPERTY(QString EngineName READ EngineName WRITE SetEngineName)
    Q_PROPERTY(bool AutoStartDatabase READ AutoStartDatabase WRITE SetAutoStartDatabase)
    Q_PROPERTY(bool AutoStopDatabase READ AutoStopDatabase WRITE SetAutoStopDatabase)
    Q_PROPERTY(bool IsWindowsAuth READ IsWindowsAuth WRITE SetIsWindowsAuth)
public:
    MORVANE_CLASS(TASAConnectionOptions, TConnectionOptions)

    const QString& EngineName() const { return engineName_; }
    void SetEngineName(const QString& value) { Change(engineName_, value); }
    bool AutoStartDatabase() const { return autoStart_; }
    void SetAutoStartDatabase(bool value) { Change(autoStart_, value); }
    bool AutoStopDatabase() const { return autoStop_; }
    void SetAutoStopDatabase(bool value) { Change(autoStop_, value); }

    /// The settings "DefaultLogin" and, in protected form, "DefaultPassword".
    QString GetDefaultLogin() const override;
    QString GetDefaultPassword() const override;
    int GetDefaultPort() const override { return 2638; }
    QString GetDefaultFileExt() const override { return "db"; }
    QString GetFileFilter() const override { return "SQL Anywhere database files (*.db)|*.db"; }
    bool SupportsWindowsAuth() const override { return true; }

    void SetDefaults() override;
    QString GetConnectionString() const override;
    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

protected:
    void AssignOptions(const TOptionCollection& source) override;

private:
    QString engineName_;
    bool autoStart_ = false;
    bool autoStop_ = false;
};

} // namespace morvane
