#include "metadata/database/process.h"

#include "metadata/connection/eng_query.h"
#include "metadata/database/database.h"

namespace morvane {

const TKindFacts& TMetaProcess::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {.Display = &kProcessDisplay, .ListClass = &TMetaProcesses::StaticClass};
    return kFacts;
}

bool TMetaProcess::CanKill() const {
    return GetDatabase() && GetDatabase()->CanKillProcesses() && !IsSystemObject() && processId_ > 0;
}

void TMetaProcess::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    processId_ = row.FieldByNameAsInt64("P_PROCESSID");
    userName_ = row.FieldByNameAsString("P_USERNAME").trimmed();
    databaseName_ = row.FieldByNameAsString("P_DATABASE_NAME").trimmed();
    clientHost_ = row.FieldByNameAsString("P_CLIENTHOST").trimmed();
    sqlText_ = row.FieldByNameAsString("P_SQLTEXT").trimmed();
    connectTime_ = row.FieldByNameAsString("P_CONNECTTIME").trimmed();
}

} // namespace morvane
