#pragma once

#include "platform/errors.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace morvane {

class TEngConnection;
class THost;

/// A script that failed after some of its statements had run, without a transaction to take them back.
class EPartialRun : public EError {
public:
    EPartialRun(const QString& error, const QStringList& applied, const QString& failed);

    /// The same run, after `restore` made the object again as it was before it.
    QString DescribeRestored(const QString& restore) const;

private:
    QString error_;
    QStringList applied_;
    QString failed_;
};

/// Runs `action`, and notes in `partlyRun` when it fails with statements that the database kept.
template <class TAction>
void NotePartialRun(bool& partlyRun, TAction&& action) {
    try {
        action();
    } catch (const EPartialRun&) {
        partlyRun = true;
        throw;
    }
}

/// Runs one script of the object model on a host, and remembers how that went. It may be run again after a failure.
class TMetadataCompiler {
public:
    TMetadataCompiler(THost& host, QString script, bool transactional)
        : host_(host), script_(std::move(script)), transactional_(transactional) {}

    THost& GetHost() const { return host_; }
    TEngConnection& GetConnection() const;
    const QString& GetScript() const { return script_; }
    void SetScript(const QString& script) { script_ = script; }
    bool IsTransactional() const { return transactional_; }
    bool InTransaction() const;

    /// A failure is raised, and leaves its transaction open for Finish.
    void Execute();
    /// Execute and Finish with the script hooks around them.
    void Run();
    bool HasError() const { return !errorText_.isEmpty(); }
    const QString& GetErrorText() const { return errorText_; }
    /// From 0; -1 when no statement failed.
    int GetFailedStatementIndex() const { return failedStatementIndex_; }

    void Commit();
    void Rollback();
    /// Rolls back after a failure and commits otherwise.
    void Finish() { HasError() ? Rollback() : Commit(); }

private:
    void BeginTransaction();

    THost& host_;
    QString script_;
    bool transactional_;
    bool ranBefore_ = false;
    QString errorText_;
    int failedStatementIndex_ = -1;
};

/// Lets the user interface show a script before it runs, or take over when it fails. A hook that sets `handled` has
/// done what is left to do.
struct TScriptHooks {
    using THook = std::function<void(TMetadataCompiler& compiler, bool& handled)>;

    THook BeforeRun;
    THook AfterRun;
    THook OnError;
};

TScriptHooks& ScriptHooks();

} // namespace morvane
