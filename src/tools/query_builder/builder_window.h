/// The Query Builder window: a query of one database built in the diagram or typed in the editor, run on the
/// Result page, saved to a file or to the connection profile, or made into a view. The diagram of each database is
/// kept from one opening to the next, together with a text that the builder could not read.
#pragma once

#include "tools/sql/sql_editor_window.h"

#include <vector>

class QTabWidget;

namespace morvane {

class TfrmSQLBuilder;
class TLogicalConnection;
struct TQueryParam;

class TfmSQLBuilder : public TfmCustomSQLEditor {
    Q_OBJECT

public:
    TfmSQLBuilder();
    ~TfmSQLBuilder() override;

    TfrmSQLEditor* GetEditor() const override;
    TfrmSQLResult* GetActiveResult() const override;
    bool IsExecuting() const override;
    bool InTransaction() const override { return false; }
    /// "Execute query": the diagram's query, or the editor's text.
    void Execute() override;

    QTabWidget& Pages() const { return *pcSQLBuilder_; }
    QWidget& DiagramPage() const { return *tsDiagram_; }
    QWidget& EditorPage() const { return *tsEditor_; }
    QWidget& ResultPage() const { return *tsResult_; }
    TfrmSQLBuilder& Builder() const { return *builder_; }
    /// The editor frame, whatever page is active.
    TfrmSQLEditor& EditFrame() const { return *edit_; }
    /// Null until the first run.
    TfrmSQLResult* ResultFrame() const { return result_; }

    /// The query as the active page has it: the diagram's, or the editor's text.
    QString GetQueryText() const;
    void SetSQLText(const QString& text) override;
    /// Shows the saved query of the database's profile under its name.
    void OpenSavedQuery(const QString& name) override;
    QString GetQueryName() const { return queryName_; }

    void ExecuteCurrentQuery();
    void ClearQuery();
    bool SaveToProfile();
    void CreateViewFromSQL();
    QIcon GetImage() const override;
    int GetHelpContext() const override;
    void SetEditorHyperlinks(bool enabled);
    void SetEditorFindObject(bool enabled);

protected:
    QString GetCaption() const override;
    QString GetWindowStorageName() const override { return "\\Tools\\SQLBuilder"; }
    void BeforeDatabaseChange() override;
    void DatabaseChanged() override;
    void FormShow() override;
    void StopRun() override;
    void FormClose() override;
    void RestoreState() override;
    void SaveState() override;
    void UpdateObjectActions() override;

private:
    void CreateActions();
    /// The builder's context menu: the commands to run and the diagram's own.
    void CreateBuilderMenu();
    void CreateBuilderFrame();
    void ApplyBuilderOptions();
    /// Never raises: a text that does not parse leaves the diagram empty, and is kept as the unparsed text.
    void SetBuilderSQL(const QString& text);
    void PageChanged(int index);
    /// False refuses the new page.
    bool PageChanging(QWidget* from, QWidget* to);
    void ShowParserError(const QString& message, int column, int line);
    void SetActivePage(QWidget* page);
    /// The editor's text, unless the diagram has nothing but a text that it could not read.
    void TakeBuilderText();
    bool KeepsUnparsedText() const;
    void RunQuery(const QString& text);
    void EnsureResultFrame();
    void ReleaseResultConnection();
    QString StoredDiagramKey() const;
    void LoadStoredDiagram();
    void SaveStoredDiagram();
    void LoadFromFile();

    QTabWidget* pcSQLBuilder_;
    QWidget* tsDiagram_;
    QWidget* tsEditor_;
    QWidget* tsResult_;
    TfrmSQLBuilder* builder_ = nullptr;
    TfrmSQLEditor* edit_;
    TfrmSQLResult* result_ = nullptr;
    TLogicalConnection* resultConnection_ = nullptr;
    std::vector<TQueryParam> params_;
    QString queryName_;
    /// The editor's text that the builder could not read, while the diagram holds nothing else.
    QString unparsed_;
    QWidget* currentPage_ = nullptr;
    bool open_ = true;
    bool shown_ = false;
    bool pageChangeDetached_ = false;
    /// The parameter dialog of a run is open: a forced close meanwhile leaves the window until the dialog returns.
    bool askingParams_ = false;
};

/// Fills the form manager's slot of the Query Builder window.
void RegisterQueryBuilderWindow();

} // namespace morvane
