#include "metadata/scripts/metadata_compiler.h"

#include "core/localization/localizer.h"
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
    std::vector<std::pair<int, QString>> ran;
    QString failed;
    TEngBatch batch(&GetConnection());
    batch.SetSQL(script_);
    batch.OnStatement = [&ran](int index, const QString& text) { ran.emplace_back(index, text); };
    batch.OnStatementError = [this, &failed](int index, const EError&, const QString& text) {
        failedStatementIndex_ = index;
        failed = text;
    };
    try {
        if (transactional_)
            BeginTransaction();
        ranBefore_ = true;
        batch.ExecuteScript();
    } catch (const EError& error) {
        errorText_ = error.Message().isEmpty() ? "Unknown error" : error.Message();
        QStringList applied;
        for (const auto& [index, text] : ran)
            if (index != failedStatementIndex_)
                applied << text.trimmed();
        // Without a transaction the statements before the failure stay, and the user must know that the change is
        // half made.
        if (transactional_ || applied.isEmpty())
            throw;
        const EPartialRun partial(errorText_, applied, failed.trimmed());
        errorText_ = partial.Message();
        throw partial;
    }
}

namespace {

QString Section(const char* name, const char* caption, const QString& statements) {
    return "\r\n\r\n" + LookupLangString(name, caption) + "\r\n" + statements;
}

QString FailedSection(const QString& failed) {
    return failed.isEmpty() ? QString() : Section("langStatementFailed", "Failed:", failed);
}

} // namespace

EPartialRun::EPartialRun(const QString& error, const QStringList& applied, const QString& failed)
    : EError(error + Section("langStatementsApplied", "Applied, and kept by the database:", applied.join("\r\n")) +
             FailedSection(failed)),
      error_(error), applied_(applied), failed_(failed) {}

QString EPartialRun::DescribeRestored(const QString& restore) const {
    return error_ + Section("langStatementsUndone", "Applied, then undone:", applied_.join("\r\n")) +
           FailedSection(failed_) +
           Section("langDefinitionRestored", "Made again as it was before:", restore.trimmed());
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
