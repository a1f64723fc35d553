#include "import/strategies/import_target.h"

#include "platform/errors.h"

namespace morvane {

TManualCommitScope::TManualCommitScope(IImportDatabase& database)
    : database_(database), wasAutoCommit_(database.AutoCommit()) {
    database_.SetAutoCommit(false);
}

TManualCommitScope::~TManualCommitScope() {
    if (!wasAutoCommit_)
        return;
    // Only a lost connection fails here, and that has been reported. The setting is for the next connect.
    try {
        database_.Rollback();
    } catch (const EError&) {
    }
    try {
        database_.SetAutoCommit(true);
    } catch (const EError&) {
    }
}

} // namespace morvane
