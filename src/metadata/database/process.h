/// One connection that the server holds.
#pragma once

#include "metadata/objects/simple_object.h"

namespace morvane {

class TMetaProcess : public TSimpleMetaObject {
public:
    MORVANE_NV_CLASS(TMetaProcess, TSimpleMetaObject)

    qint64 GetProcessId() const { return processId_; }
    const QString& GetUserName() const { return userName_; }
    const QString& GetDatabaseName() const { return databaseName_; }
    const QString& GetClientHost() const { return clientHost_; }
    const QString& GetSQLText() const { return sqlText_; }
    const QString& GetConnectTime() const { return connectTime_; }
    bool CanKill() const;

    const TKindFacts& GetKindFacts() const override;
    QString GenerateScript() const override { return {}; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    qint64 processId_ = 0;
    QString userName_;
    QString databaseName_;
    QString clientHost_;
    QString sqlText_;
    QString connectTime_;
};

class TMetaProcesses : public TMetaListOf<TMetaProcess, kProcessesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaProcesses, TMetaListOf)
};

} // namespace morvane
