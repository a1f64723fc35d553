/// Shows the outcome of one SQL statement: its rows, or the number of rows it changed, or the server's error.
#pragma once

#include "gui/frames/frame_base.h"
#include "metadata/connection/eng_dataset.h"

#include <QElapsedTimer>
#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace morvane {

class IDataContainer;
struct TMasterDetailItem;
class TCallbackDataLink;
class TDataLimitNavigator;
class TDataSource;
class TDatasetOpener;
class TEngDatasetMetadata;
class TfrmcxGrid;
class TfrmData;
class TMetaDatabase;
class TNvObject;

/// How the pane runs a statement.
enum class TFetchMode { OpenOrExecute = 0, OpenOnly = 1, ExecuteOnly = 2 };

/// Runs one statement, in the background while a busy panel with the elapsed time offers Cancel, and then shows its
/// rows, or a message below or in place of them.
class TfrmSQLResult : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmSQLResult(QWidget* parent = nullptr, TEngConnection* connection = nullptr);
    ~TfrmSQLResult() override;

    TEngConnection* Connection() const { return connection_; }
    /// Rebinds the pane, which forgets the rows that it showed.
    void SetConnection(TEngConnection* connection);
    TEngDataset& Dataset() const { return *dataset_; }
    /// The database that the rows come from, which the grid's commands name, and whose model tells the grid the keys,
    /// lookups, value lists and XML columns of the rows' tables.
    void SetSourceObject(TMetaDatabase* database);

    /// Clears the message and runs the statement. A failure to connect is shown, and raised after OnError.
    /// With parameters, their values go to the places that the statement names.
    void Run(const QString& statement, bool isQuery, bool background = true,
             TFetchMode mode = TFetchMode::OpenOrExecute, bool readOnly = false,
             const std::vector<TQueryParam>* params = nullptr);
    /// Clears the message and runs the rows of a table or view, a page of limitCount rows at a time, or all on one
    /// page with selectAll when the container can count them. The data frame shows the paging bar.
    void RunPaged(const IDataContainer& container, int limitCount, bool selectAll, bool background = true,
                  bool readOnly = false);
    /// Null before the first paged run.
    TDataLimitNavigator* Navigator() const { return navigator_.get(); }
    /// While it runs: cancels the statement; while the grid fills: stops filling it.
    void Cancel();
    /// Cancels as Cancel does, and waits until the statement has ended; the pane's caller then finishes the run.
    void Stop();
    bool IsExecuting() const;
    /// The grid is being filled with the rows.
    bool IsFetching() const { return fetching_; }
    QString ProgressText() const;
    bool IsDataActive() const { return dataset_->IsActive(); }
    bool HasData() const { return dataset_->IsActive() && dataset_->HasFields(); }
    bool HasError() const { return dataset_->HasError(); }
    bool IsEditable() const;

    /// Information texts are not shown meanwhile; errors still are.
    bool QuietInfo = false;
    void ShowMessage(const QString& text, bool isError);
    void ShowError(const QString& text) { ShowMessage(text, true); }
    /// Shows, in place of what the pane held, the failure that kept the statement from running, and reports it as
    /// a failure of the statement.
    void FailBeforeRun(const QString& statement, const QString& message);
    void HideMessage();
    QString MessageText() const;
    bool MessageIsError() const { return messageIsError_; }
    bool IsMessageVisible() const;
    bool IsGridVisible() const;
    /// The rows shown, after the grid was filled.
    qint64 RecordCount() const;
    /// Null until the first rows were shown.
    TfrmData* DataFrame() const { return data_; }

    /// Below the rows shown, a recordset of each table whose rows refer to them, read at once. A failure raises, and
    /// leaves the recordsets opened before it.
    void OpenDetails(const QList<TMasterDetailItem>& items);
    /// Every run closes them too.
    void CloseDetails();
    bool HasRecordsets() const { return !details_.empty(); }
    /// Focuses the rows when they are shown, else the message.
    void SetFocus();

    // The commands of the rows shown; each does nothing before the first rows.
    void ExportData(const QString& defaultName);
    void PrintData();
    void DataInput();
    /// The rows as statements of the source table when one is given, else of the default name.
    void GetDump(TNvObject* source);
    void SaveLayout(const QString& key) const;
    void RestoreLayout(const QString& key);
    /// The grid's filter as a WHERE clause; empty without rows or filter.
    QString GetFilterText() const;
    void AttachDatasetEvents();
    void DetachDatasetEvents();
    void SetPrimaryKeyWarning(bool on);
    TfrmcxGrid* GetDataGrid() const;
    /// Every run rebuilds the grid's columns, so a caller that keeps a column layout restores it after each run.
    bool KeepsColumnLayout() const { return true; }

    std::function<void(const QString& statement, const QString& message)> OnExecuted;
    std::function<void(const QString& statement, const QString& message)> OnError;
    std::function<void()> OnMessageClosed;
    /// The paging bar asked for another page, which is read next.
    std::function<void()> OnBeforeRefetch;
    // Passed on from the grid: its change between table and cards, and its import commands.
    std::function<void()> OnBeforeViewStyleChange, OnAfterViewStyleChange, OnImportData, OnImportFromClipboard;
    /// A link of the grid's warning on a table without a primary key: 0 asks to create one.
    std::function<void(int link)> OnNoPrimaryKeyLink;
    /// The grid posted or deleted a row on the pane's connection, which may have begun a transaction there.
    std::function<void()> OnRowsWritten;

private:
    void BuildControls();
    void StartProgress(const QString& text, bool canCancel);
    void StopProgress();
    /// A failure to connect is shown, and raised after OnError.
    void EnsureConnected();
    void RunText(const QString& text, const std::vector<TQueryParam>* params);
    void Refetch();
    void BindFeedback();
    void BindFrameEvents();
    void Done();
    /// Ends a run that failed before or after the statement itself: the error alone, and OnError.
    void Fail(const QString& statement, const QString& message);
    /// Below the result message: the value of each out parameter of the statement, "name = value".
    void ShowOutValues();
    void ShowData();
    void ShowMessageOnly();
    QString ResultMessage();
    void ResetDataset();

    TEngConnection* connection_;
    std::unique_ptr<TEngDataset> dataset_;
    /// Watches the rows for what the grid writes.
    std::unique_ptr<TDataSource> writes_;
    std::unique_ptr<TCallbackDataLink> writesLink_;
    std::unique_ptr<TDatasetOpener> opener_;
    std::unique_ptr<TDataLimitNavigator> navigator_;
    /// The filter for which the navigator holds its total.
    QString countedWhere_;
    std::vector<std::unique_ptr<TEngDataset>> details_;
    TMetaDatabase* sourceObject_ = nullptr;
    std::unique_ptr<TEngDatasetMetadata> metadata_;
    /// The table or view of the last paged run; a plain statement has none, and so no paging bar.
    const IDataContainer* container_ = nullptr;
    QStackedWidget* pages_;
    QSplitter* results_;
    TfrmData* data_ = nullptr;
    QWidget* message_;
    QToolButton* messageImage_;
    QLabel* messageTitle_;
    QToolButton* closeMessage_;
    QPlainTextEdit* messageText_;
    QLabel* progressText_;
    QLabel* progressTime_;
    QPushButton* cancelButton_;
    QTimer* progressTimer_;
    QElapsedTimer clock_;
    QString statement_;
    TFetchMode fetchMode_ = TFetchMode::OpenOrExecute;
    bool readOnly_ = false;
    bool background_ = true;
    bool messageIsError_ = false;
    bool fetching_ = false;
    qint64 elapsedMs_ = 0;
};

/// "1.50": the seconds of a run, as the result messages give them.
QString FormatSeconds(qint64 milliseconds);

} // namespace morvane
