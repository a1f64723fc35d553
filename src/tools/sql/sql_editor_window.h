/// The SQL Editor: named queries of one database, each on a tab of its own, kept from one run of the program to the
/// next.
#pragma once

#include <QPointer>

#include "gui/forms/db_nav_child.h"

class QLabel;
class QTabWidget;

namespace morvane {

class TfrmSQLEditor;
class TfrmSQLResult;
class TMetaDatabase;
class TSQLEditorQueryStorage;

/// The base of the windows that edit and run SQL text against one database: the commands to run and to load and
/// save the text, and a status bar with the database and the caret.
class TfmCustomSQLEditor : public TfmDBNavChild {
    Q_OBJECT

public:
    TfmCustomSQLEditor();

    virtual TfrmSQLEditor* GetEditor() const = 0;
    virtual TfrmSQLResult* GetActiveResult() const;
    virtual bool IsExecuting() const = 0;
    virtual bool InTransaction() const = 0;
    virtual void Execute() = 0;
    QString GetSQLText() const;
    /// Puts the text where the window edits its query.
    virtual void SetSQLText(const QString& text);

    /// Where a text of more than six statements goes when the user agrees; without it such a text runs here.
    static inline std::function<void(TMetaDatabase& database, const QString& text)> OpenScriptText;

protected:
    /// Runs the text here, or hands a long one to the script window.
    void ExecuteOrHandOver(const std::function<void()>& execute);
    void UpdateCaretPanel();
    /// Appends to the SQL log of the database's profile, when the profile keeps one; never raises.
    void LogSQL(const QString& text) const;
    void LogComment(const QString& text) const;
    void LogResult(const QString& statement, const QString& message) const;
    void UpdateDatabasePanel();
    bool CanClose(bool force) override;
    bool IsRunning() const override { return IsExecuting(); }
    void UpdateObjectActions() override;
    /// The text control of the query shown.
    QWidget* GetInitialFocusControl() const override;

    TNavGroup* FileGroup() const { return fileGroup_; }
    TAction* ExecuteAction() const { return execute_; }

private:
    TNavGroup* fileGroup_;
    TAction* execute_;
    TAction* load_;
    TAction* save_;
    QList<TAction*> dataActions_;
    QLabel* databasePanel_;
    QLabel* caretPanel_;
};

class TfmSQLEditor : public TfmCustomSQLEditor {
    Q_OBJECT

public:
    TfmSQLEditor();
    ~TfmSQLEditor() override;

    TfrmSQLEditor* GetEditor() const override;
    bool IsExecuting() const override;
    bool InTransaction() const override;
    void Execute() override;

    int QueryCount() const;
    TfrmSQLEditor* Query(int index) const;
    QString QueryName(int index) const;
    int ActiveQuery() const;
    void SetActiveQuery(int index);
    /// Opens a new, empty query; -1 when the user cancelled its name.
    int NewQuery();
    void DeleteQuery(bool confirm);
    void DeleteAll(bool confirm);
    /// Renames the active query and its stored text; false after Cancel.
    bool RenameQuery();
    /// Keeps the active query among the saved queries of the database's profile, under a name that the user confirms.
    bool SaveToProfile();
    /// Shows the saved query of that name of the database's profile in the query of that name, in the only query
    /// while that is empty, or else in a new one.
    void OpenSavedQuery(const QString& name) override;
    /// Opens the SQL Editor's page of the options; true after OK.
    bool Configure();
    /// Writes every query into one file, each under a comment with its name; false after Cancel.
    bool SaveAllToFile();
    /// Both ask first unless the user said not to, and answer whether a transaction is still open.
    bool Commit();
    bool Rollback();
    /// Commits or rolls back, as the options say or the user answers; false when the user cancelled.
    bool FinishTransaction(TfrmSQLEditor& frame);
    bool FinishAllTransactions();
    /// Puts the text into the active query, or into a new one when that is not empty.
    void ShowText(const QString& text);
    void SaveQueries();

protected:
    QString GetCaption() const override;
    int GetHelpContext() const override { return 20680; }
    QIcon GetImage() const override;
    QString GetWindowStorageName() const override { return "\\Tools\\SQLEditor"; }
    void BeforeDatabaseChange() override;
    void DatabaseChanging(bool& allow) override;
    void DatabaseChanged() override;
    /// The dialect's help on the SELECT statement, for the database's server version.
    void ShowSQLHelp() override;
    bool CanClose(bool force) override;
    void StopRun() override;
    void FormClose() override;
    void UpdateObjectActions() override;
    void RegisterStoredValues(TFormStorer& storer) override;
    void RestoreState() override;
    void SaveState() override;

private:
    bool EndTransaction(bool commit);
    void OpenQueryBuilder();
    TfrmSQLEditor& AddQueryTab(const QString& name);
    void LoadQueries();
    void StoreActiveQuery();
    QString FreeQueryCaption() const;
    /// Two queries of one name would share one stored text, so a taken name is refused with a message.
    bool IsFreeQueryName(const QString& name, int except) const;
    /// Keeps the text of the query that was shown, and hands the focus to the one shown now.
    void QueryTabChanged();
    std::unique_ptr<TSQLEditorQueryStorage> Storage() const;

    QTabWidget* queries_;
    TNavGroup* transactGroup_;
    TAction* commit_;
    TAction* rollback_;
    TAction* deleteQuery_;
    TAction* deleteAll_;
    int resultHeight_ = 0;
    QPointer<TfrmSQLEditor> shownQuery_;
    /// The user kept the old database, to finish a transaction there.
    bool refused_ = false;
    /// A saved query brings its own name, so none is asked.
    bool openingSavedQuery_ = false;
};

} // namespace morvane
