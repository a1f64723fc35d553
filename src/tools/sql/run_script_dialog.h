/// The dialog that runs a script straight from a file and lists the errors of the run.
#pragma once

#include "gui/forms/dialog.h"
#include "sqltext/script/statement_splitter.h"

#include <atomic>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace morvane {

class TEngConnection;
class TfrmOutputMessages;
class TScriptFileRunner;

class TfmRunScriptFromFile : public TfmDialog {
    Q_OBJECT

public:
    /// The encoding box is there only with encodingChoice; otherwise the file's mark or ANSI decides.
    TfmRunScriptFromFile(QWidget* owner, bool encodingChoice, const QString& databaseAlias,
                         TStatementParserClass splitterClass, TEngConnection& connection);
    ~TfmRunScriptFromFile() override;

    void SetFileName(const QString& fileName);
    void SetInitialFolder(const QString& folder) { initialFolder_ = folder; }
    /// The status line's text after "Status: ".
    QString Status() const;
    QStringList ErrorMessages() const;
    bool IsRunning() const { return running_; }

    void Execute();
    void Abort();
    /// Ends the run before this returns, and the dialog once the run is back: what the dialog runs on is going.
    void Stop();

protected:
    void UpdateActions() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool FormCloseQuery() override;

private:
    void SetStatus(const QString& text);
    void Browse();
    void AddError(const QString& message, int statementNumber);

    TEngConnection& connection_;
    TStatementParserClass splitterClass_;
    QString initialFolder_;
    TScriptFileRunner* runner_ = nullptr;
    bool running_ = false;
    bool closeAfterRun_ = false;
    /// Whether the worker still uses the connection; the run itself ends later, on the main thread.
    std::atomic<bool> working_ = false;
    QWidget* options_;
    QLineEdit* fileName_;
    QCheckBox* stopOnError_;
    QComboBox* encoding_;
    QLabel* status_;
    QProgressBar* progress_;
    TfrmOutputMessages* messages_;
    QStringList errors_;
    QPushButton* executeButton_;
    QPushButton* abortButton_;
    QPushButton* closeButton_;
};

/// Shows the dialog modally for the connection, and frees it. Tracked gets the dialog while it is open, and nullptr
/// once it is gone.
void OpenScriptRunner(QWidget* owner, TEngConnection& connection, const QString& databaseAlias,
                      const QString& initialFolder, const QString& fileName,
                      const std::function<void(TfmRunScriptFromFile*)>& tracked = {});

} // namespace morvane
