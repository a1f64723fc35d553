#pragma once

#include "core/settings/setting_group.h"
#include "core/storage/storage_item.h"
#include "platform/color.h"

// The option objects that belong to a database profile or to a server.

namespace morvane {

/// The working folders of a profile. As the global templates they may hold macros.
class TDBAProfileDirs : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(QString ExtractDir MEMBER ExtractDir)
    Q_PROPERTY(QString ExportDir MEMBER ExportDir)
    Q_PROPERTY(QString ImportDir MEMBER ImportDir)
    Q_PROPERTY(QString DumpDir MEMBER DumpDir)
    Q_PROPERTY(QString ScriptDir MEMBER ScriptDir)
    Q_PROPERTY(bool DiagramFileNameNewPath MEMBER DiagramFileNameNewPath)
public:
    MORVANE_CLASS(TDBAProfileDirs, TSettingGroup)

    void SetDefaults() override;

    QString ExtractDir;
    QString ExportDir;
    QString ImportDir;
    QString DumpDir;
    QString ScriptDir;
    bool DiagramFileNameNewPath = false;
};

class TDBAProfileLogs : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(bool EnableLog MEMBER EnableLog)
    Q_PROPERTY(bool EnableSQLLog MEMBER EnableSQLLog)
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(QString SQLFileName MEMBER SQLFileName)
public:
    MORVANE_CLASS(TDBAProfileLogs, TSettingGroup)

    bool EnableLog = false;
    bool EnableSQLLog = false;
    QString FileName;
    QString SQLFileName;
};

class TDBAProfileScripts : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(QString BeforeConnectScript MEMBER BeforeConnectScript)
    Q_PROPERTY(QString AfterConnectScript MEMBER AfterConnectScript)
    Q_PROPERTY(QString BeforeDisconnectScript MEMBER BeforeDisconnectScript)
    Q_PROPERTY(QString AfterDisconnectScript MEMBER AfterDisconnectScript)
    Q_PROPERTY(bool AfterConnectScriptDisabled MEMBER AfterConnectScriptDisabled)
    Q_PROPERTY(bool BeforeDisconnectScriptDisabled MEMBER BeforeDisconnectScriptDisabled)
    Q_PROPERTY(bool BeforeConnectScriptDisabled MEMBER BeforeConnectScriptDisabled)
    Q_PROPERTY(bool AfterDisconnectScriptDisabled MEMBER AfterDisconnectScriptDisabled)
    Q_PROPERTY(
        bool ExecuteAfterConnectScriptInSecondaryConnection MEMBER ExecuteAfterConnectScriptInSecondaryConnection)
    Q_PROPERTY(bool ExecuteBeforeDisconnectScriptInSecondaryConnection MEMBER
                   ExecuteBeforeDisconnectScriptInSecondaryConnection)
public:
    MORVANE_CLASS(TDBAProfileScripts, TSettingGroup)

    QString BeforeConnectScript;
    QString AfterConnectScript;
    QString BeforeDisconnectScript;
    QString AfterDisconnectScript;
    bool AfterConnectScriptDisabled = false;
    bool BeforeDisconnectScriptDisabled = false;
    bool BeforeConnectScriptDisabled = false;
    bool AfterDisconnectScriptDisabled = false;
    bool ExecuteAfterConnectScriptInSecondaryConnection = false;
    bool ExecuteBeforeDisconnectScriptInSecondaryConnection = false;
};

/// A time that was never set reads "N/A".
class TDBAProfileStatistics : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(QString CreationTime READ CreationTime WRITE SetCreationTime)
    Q_PROPERTY(QString LastModificationTime READ LastModificationTime WRITE SetLastModificationTime)
    Q_PROPERTY(int NumberOfConnections MEMBER NumberOfConnections)
    Q_PROPERTY(QString LastConnectionTime READ LastConnectionTime WRITE SetLastConnectionTime)
    Q_PROPERTY(int TotalUpTime MEMBER TotalUpTime)
public:
    MORVANE_CLASS(TDBAProfileStatistics, TSettingGroup)

    QString CreationTime() const { return OrNotAvailable(creationTime_); }
    void SetCreationTime(const QString& time) { creationTime_ = modificationTime_ = time; }
    QString LastModificationTime() const { return OrNotAvailable(modificationTime_); }
    void SetLastModificationTime(const QString& time) { modificationTime_ = time; }
    QString LastConnectionTime() const { return OrNotAvailable(connectionTime_); }
    void SetLastConnectionTime(const QString& time) { connectionTime_ = time; }

    int NumberOfConnections = 0;
    int TotalUpTime = 0;

private:
    static QString OrNotAvailable(const QString& time) { return time.isEmpty() ? "N/A" : time; }

    QString creationTime_;
    QString modificationTime_;
    QString connectionTime_;
};

/// One window of a saved desktop.
class TDBAProfileWindow : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString ObjectType MEMBER ObjectType)
    Q_PROPERTY(QString WindowType MEMBER WindowType)
    Q_PROPERTY(QString Parameter MEMBER Parameter)
public:
    MORVANE_CLASS(TDBAProfileWindow, TSettingGroup)

    QString Name;
    QString ObjectType;
    QString WindowType;
    /// What the window needs besides its kind to open again, such as the file of a script window.
    QString Parameter;
};

using TDBAProfileDesktop = TCollection<TDBAProfileWindow>;

/// One recently used object.
class TDBAProfileRecent : public TSettingGroup {
    Q_OBJECT
    Q_PROPERTY(QString ObjectName MEMBER ObjectName)
    Q_PROPERTY(QString RootObjectName MEMBER RootObjectName)
    Q_PROPERTY(QString ObjectKey MEMBER ObjectKey)
public:
    MORVANE_CLASS(TDBAProfileRecent, TSettingGroup)

    QString ObjectName;
    QString RootObjectName;
    QString ObjectKey;
};

class TDBAProfileRecents : public TCollection<TDBAProfileRecent>, public IStorable {
public:
    explicit TDBAProfileRecents(int maxCount, bool trims = true) : maxCount_(maxCount), trims_(trims) {}

    int MaxCount() const { return maxCount_; }
    /// Appends an entry, in place of the last one when the list is full and trims.
    TDBAProfileRecent* Add();

    void Store(TStorageItem& item) const override;
    void Restore(const TStorageItem& item) override;

private:
    int maxCount_;
    bool trims_;
};

/// What a profile keeps beside its database object.
class TDatabaseProfileOptions : public TPersistent {
public:
    MORVANE_CLASS(TDatabaseProfileOptions, TPersistent)

    static constexpr int kMaxRecents = 10;

    TDatabaseProfileOptions() { Dirs.SetDefaults(); }
    void Assign(const TPersistent& source) override;

    bool AutoConnect = false;
    TDBAProfileDesktop Desktop;
    TDBAProfileDirs Dirs;
    TDBAProfileLogs Logs;
    TDBAProfileRecents Recents{kMaxRecents};
    TDBAProfileScripts Scripts;
    TDBAProfileStatistics Statistics;
    TColor ProfileColor = clNone;
    TColor ProfileTabColor = clDefault;
};

struct TServerProperties {
    TColor FontColor = clNone;
};

} // namespace morvane
