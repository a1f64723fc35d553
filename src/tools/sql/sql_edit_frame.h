/// A SQL editor with a result tab for each statement that it ran.
#pragma once

#include "gui/frames/frame_base.h"
#include "tools/sql/result_pane.h"

#include <QHash>
#include <memory>

class QSplitter;
class QTabWidget;

namespace morvane {

class TDBAStatementParser;
class TEngConnection;
class TfrmEdit;
class TLogicalConnection;
class TMetaDatabase;
class TMetaStatement;

/// The image of a result tab, after how its statement ran.
enum TResultImage { riFailed = 142, riNoResultSet = 556, riReadOnlyData = 557, riEditableData = 558 };

/// Splits its text into statements with the dialect's parser and runs them one after another, each in the result pane
/// of its own tab, on a connection of its own or on the database's main one. Runs leave a transaction open unless
/// auto-commit is on.
class TfrmSQLEditor : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmSQLEditor(QWidget* parent = nullptr, bool autoCommit = false);
    ~TfrmSQLEditor() override;

    /// Binds the frame to a database, whose main connection it shares or of which it takes a connection of its own.
    void Setup(TMetaDatabase& database, bool useMainConnection);
    TMetaDatabase* Database() const { return database_; }
    TfrmEdit& Editor() const { return *editor_; }

    void ExecuteAll();
    /// Runs every statement as a command, without result sets.
    void ExecuteAsScript();
    void ExecuteAtCursor();
    void ExecuteSelected();
    bool IsExecuting() const;
    /// For a window that must close at once: cancels the statement under way and waits until it has ended; the run
    /// takes no further statement, and tells its window nothing more.
    void StopRun();

    int GetResultCount() const;
    TfrmSQLResult* GetResult(int index) const;
    TfrmSQLResult* GetActiveResult() const;
    bool HasResults() const { return GetResultCount() > 0; }
    int ResultImage(int index) const;
    void CloseResults();
    /// The same behind "Closing results...", when there are any.
    void CloseResultsWithProgress();
    /// Gives back the connection and forgets the database, which may go before the frame does.
    void Release();

    /// Both answer whether a transaction is still open.
    bool Commit();
    bool Rollback();
    bool InTransaction() const { return inTransaction_; }
    TEngConnection* GetConnection() const;

    QString GetText() const;
    void SetText(const QString& text);
    void SetModified(bool modified);
    int GetResultHeight() const;
    /// The results' height from the next time they show, and at once while they do; 0 gives them two thirds.
    void SetResultHeight(int pixels);

    /// The name under which the window keeps the frame's text.
    QString QueryName;
    bool UseMainConnection() const { return useMainConnection_; }

    std::function<void(TfrmSQLResult& pane, const QString& statement, const QString& message)> OnStatementExecuted;
    std::function<void(TfrmSQLResult& pane, const QString& statement, const QString& message)> OnStatementError;
    std::function<void(int height)> OnResultHeightChanged;
    /// A run has returned; a window that had to close while it ran can now go.
    std::function<void()> OnRunEnded;
    /// Passed on from the "Import Data..." command of the results' grids, which offer it only when this is set before
    /// they are made.
    std::function<void(TfrmSQLResult& pane)> OnImportData;

private:
    void Execute(const QString& text, TFetchMode mode, qint64 offset);
    /// False, with the failure, when the connection could not be checked; the pane's own failures it shows itself.
    bool RunStatement(int index, TMetaStatement& statement, TFetchMode mode, const std::vector<TQueryParam>& params,
                      QString& failure);
    void ShowRunFailure(int index, TMetaStatement& statement, const QString& message);
    std::unique_ptr<TDBAStatementParser> NewParser() const;
    void PrepareResultTabs(int count);
    void ApplyResultHeight();
    TfrmSQLResult& ResultPaneFor(int index);
    QString FreeResultCaption() const;
    void AfterResult(TfrmSQLResult& pane, bool failed);
    void ResultTabChanged();
    void ReleaseConnection();
    void RefreshTransactionState();

    bool autoCommit_;
    bool useMainConnection_ = false;
    bool retrieving_ = false;
    bool stopped_ = false;
    bool inTransaction_ = false;
    /// The transaction went down with a session that could not be made again at once: its work is gone, which the
    /// next commit tells, whatever session the runs have since.
    bool transactionLost_ = false;
    TMetaDatabase* database_ = nullptr;
    TLogicalConnection* ownConnection_ = nullptr;
    TEngConnection* connection_ = nullptr;
    std::unique_ptr<TDBAStatementParser> parser_;
    /// The statement that each pane ran last, and its error; until the next run.
    QHash<const TfrmSQLResult*, TMetaStatement*> statements_;
    QHash<const TfrmSQLResult*, QString> errors_;
    QSplitter* splitter_;
    TfrmEdit* editor_;
    QTabWidget* results_;
    /// The values entered for earlier statements, offered again by name.
    std::vector<TQueryParam> rememberedParams_;
    int resultHeight_ = 0;
    bool textChangedSinceRun_ = false;
    bool messageClosedByUser_ = false;
};

} // namespace morvane
