#include "metadata/scripts/metadata_compiler.h"

#include "metadata/connection/eng_connection.h"
#include "metadata/host/host.h"
#include "metadata/scripts/eng_batch.h"

namespace morvane {

TScriptHooks& ScriptHooks() {
    static TScriptHooks hooks;
    return hooks;
}

TEngConnection& TMetadataCompiler::GetConnection() const {
    return host_.GetConnection();
}

bool TMetadataCompiler::InTransaction() const {
    return host_.InTransaction();
}

void TMetadataCompiler::Execute() {
    errorText_.clear();
    failedStatementIndex_ = -1;
    TEngBatch batch(&GetConnection());
    batch.SetSQL(script_);
    batch.OnStatementError = [this](int index, const EError&, const QString&) { failedStatementIndex_ = index; };
    try {
        if (transactional_)
            BeginTransaction();
        ranBefore_ = true;
        batch.ExecuteScript();
    } catch (const EError& error) {
        errorText_ = error.Message().isEmpty() ? "Unknown error" : error.Message();
        throw;
    }
}

// A transaction that was open before the first run is the caller's, and is joined.
void TMetadataCompiler::BeginTransaction() {
    if (ranBefore_)
        Rollback();
    if (!InTransaction())
        host_.StartTransaction();
}

void TMetadataCompiler::Run() {
    bool handled = false;
    const auto takenOverBy = [&](const TScriptHooks::THook& hook) {
        if (hook)
            hook(*this, handled);
        return handled;
    };
    try {
        if (takenOverBy(ScriptHooks().BeforeRun))
            return;
        Execute();
        if (!takenOverBy(ScriptHooks().AfterRun))
            Finish();
    } catch (const EError&) {
        if (handled)
            throw;
        if (takenOverBy(ScriptHooks().OnError))
            return;
        Finish();
        throw;
    }
}

void TMetadataCompiler::Commit() {
    if (transactional_ && InTransaction())
        host_.Commit();
}

void TMetadataCompiler::Rollback() {
    if (transactional_ && InTransaction())
        host_.Rollback();
}

} // namespace morvane
