/// One run of the SQL Script window's text, as the window reports it: numbered messages and a status line.
#pragma once

#include <QString>
#include <functional>

namespace morvane {

class TDBAScriptProcessor;
class TDBASQLScript;

struct TScriptMessage {
    /// From 1; 0 for a failure of the run itself.
    int StatementNumber = 0;
    QString Text;
    bool IsError = false;
};

/// Runs a script through the window's processor with the options of the SQL Script page. Every failure, also one
/// that is no statement's, becomes an error message and counts.
class TScriptExecution {
public:
    explicit TScriptExecution(TDBAScriptProcessor& processor) : processor_(processor) {}

    /// Takes StopOnError, RollbackError and StartTransactionBeforeExecute.
    void ApplyOptions(const TDBASQLScript& options);
    /// Never raises; gives the outcome: "Done with 1 error(s)! (00:00.12)" and the like.
    QString Run(const QString& script);
    int ErrorCount() const { return errors_; }
    bool Aborted() const { return aborted_; }

    std::function<void(const TScriptMessage& message)> OnMessage;
    /// "Executing statement 2 of 5: (INSERT INTO ...)", after each statement.
    std::function<void(const QString& status)> OnProgress;

private:
    void Report(int number, const QString& text, bool isError);

    TDBAScriptProcessor& processor_;
    int errors_ = 0;
    bool aborted_ = false;
};

} // namespace morvane
