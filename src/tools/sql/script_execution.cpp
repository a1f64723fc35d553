/*
 * Runs a script through the processor and turns what happens into numbered messages, progress
 * texts and a closing outcome line. The options are copied into the processor by a separate call,
 * so it has to come before the run they are meant for. During a run two handlers hang on the
 * processor. Errors pass through one reporting method, whose count decides the wording of the
 * outcome.
 */
#include "tools/sql/script_execution.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "metadata/scripts/script_processor.h"
#include "metadata/scripts/sql_routines.h"
#include "platform/text/format.h"
#include "settings/option_groups/tool_groups.h"
#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_parser.h"

namespace morvane {
namespace {

constexpr int kStatusTextLength = 80;

} // namespace

void TScriptExecution::ApplyOptions(const TDBASQLScript& options) {
    processor_.StopOnError = options.StopOnError;
    processor_.RollbackOnError = options.RollbackError;
    processor_.StartTransactionBeforeExecute = options.StartTransactionBeforeExecute;
    processor_.ShowServerOutput = options.ShowServerOutput;
}

// The count goes up even when nobody listens to the messages, so the outcome stays right without a
// listener.
void TScriptExecution::Report(int number, const QString& text, bool isError) {
    errors_ += isError;
    if (OnMessage)
        OnMessage({number, text, isError});
}

QString TScriptExecution::Run(const QString& script) {
    errors_ = 0;
    aborted_ = false;
    QString lastStatementError;
    const auto numberOf = [this](const TMetaStatement& statement) {
        return processor_.Parser().IndexOf(&statement) + 1;
    };
    processor_.OnStatementDone = [&](TMetaStatement& statement) {
        const int number = numberOf(statement);
        for (const QString& line : processor_.FetchServerOutput())
            Report(number, line, false);
        if (OnProgress) {
            const QString text = TruncateText(statement.GetFlatText(), kStatusTextLength);
            OnProgress(Format(LookupLangString("langExecutingStatement", "Executing statement %d of %d: (%s)"), number,
                              processor_.Parser().GetCount(), text));
        }
    };
    // The text is kept so that the catch below can recognise the same failure when the processor
    // raises it again.
    processor_.OnStatementError = [&](TMetaStatement& statement, const EError& error) {
        lastStatementError = error.Message();
        Report(numberOf(statement), error.Message(), true);
    };
    try {
        processor_.RunText(script);
    } catch (const EAbort&) {
        // An abort adds no message and no error; it only changes the wording of the outcome.
        aborted_ = true;
    } catch (const std::exception& error) {
        // The first failure of a run that stops on errors comes back here once it has been listed.
        if (ErrorMessage(error) != lastStatementError)
            Report(0, ErrorMessage(error), true);
    }
    // Both handlers refer to locals of this call, while the processor outlives it, so they must
    // not stay behind.
    processor_.OnStatementDone = {};
    processor_.OnStatementError = {};
    // Errors listed before an abort still show: two of them give "Aborted after 2 error(s)!
    // (...)".
    const QString outcome =
        aborted_
            ? (errors_ > 0 ? Format(LookupLangString("langAbortedAfterErrors", "Aborted after %d error(s)"), errors_)
                           : LookupLangString("langAborted", "Aborted"))
            : (errors_ > 0 ? Format(LookupLangString("langDoneWithErrors", "Done with %d error(s)"), errors_)
                           : LookupLangString("langDone", "Done"));
    return outcome + Format("! (%s)", FormatElapsedTime(processor_.ElapsedMilliseconds()));
}

} // namespace morvane
