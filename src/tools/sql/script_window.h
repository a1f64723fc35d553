/// The SQL Script Editor: one script of one database, its outline, and runs of the whole or the selection.
#pragma once

#include "core/io/encoding.h"
#include "gui/forms/db_nav_child.h"
#include "metadata/framework/nv_class.h"

class QLabel;
class QTimer;
class QTreeWidget;

namespace morvane {

class TDBAScriptProcessor;
class TDBAStatementParser;
class TfrmEdit;
class TfrmMessageList;
class TfmRunScriptFromFile;
class TMetaDatabase;

class TfmSQLScript : public TfmDBNavChild {
    Q_OBJECT

public:
    TfmSQLScript();
    ~TfmSQLScript() override;

    /// Puts the caret where the current message places the error in its statement, or on that statement's first
    /// line.
    void GoToMessage(int number);
    TfrmEdit& Editor() const { return *editor_; }
    TDBAScriptProcessor& Processor() const { return *processor_; }

    /// Puts a text into the editor in place of the script, once the user let a modified one go. The text has no file.
    bool ShowText(const QString& text, bool modified);
    /// False when the file went to the script runner instead, or was not loaded.
    bool LoadScriptFile(const QString& fileName, TNvTextFileEncoding encoding);
    const QString& FileName() const { return fileName_; }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified);

    void NewScript();
    bool Save();
    bool SaveAs();
    /// Asks whether to save a modified script; false on Cancel.
    bool ConfirmDiscard();
    void Execute(bool selectedOnly);
    void ExecuteScriptFromFile();
    /// Parses the text again and rebuilds the outline and the folding regions.
    void RefreshOutline();
    /// Opens the SQL Script page of the options; true after OK.
    bool Configure();

    QString StatusText() const;
    QString FileNamePanelText() const;
    /// "3: message", one per entry of the message list.
    QStringList Messages() const;
    QTreeWidget* Outline() const { return outline_; }

protected:
    QString GetCaption() const override;
    int GetHelpContext() const override { return 50010; }
    QIcon GetImage() const override;
    QWidget* GetInitialFocusControl() const override;
    QString GetWindowStorageName() const override { return "\\Tools\\SQLScript"; }
    /// Binds the editor and the outline to the database, and gives the window a connection of its own to it.
    void DatabaseChanged() override;
    bool CanClose(bool force) override;
    /// The outline is parsed, and the script runner runs, while events are handled: a forced close meanwhile leaves
    /// the window until they are done.
    bool IsRunning() const override { return parsing_ || runner_; }
    void StopRun() override;
    void FormClose() override;
    void UpdateObjectActions() override;
    // The window also keeps the bar's visibility under the splitter's own name.
    void RegisterStoredValues(TFormStorer& storer) override;
    void RestoreState() override;
    void SaveState() override;

private:
    void CreateActions();
    /// A while after the last change: the outline follows the text when the outline or the folding is in use.
    void TimerTimer();
    void TextChanged();
    void UpdateFileNamePanel();
    /// The runner takes a file that is too large to edit, when the user agrees; true when the file stays out.
    bool CheckLargeScript(const QString& fileName);
    QString GetScriptFolder() const;
    void WriteFile(const QString& fileName, TNvTextFileEncoding encoding);
    void SelectStatement(int number);
    void OpenRunner(const QString& fileName);

    std::unique_ptr<TDBAScriptProcessor> processor_;
    std::unique_ptr<TDBAStatementParser> outlineParser_;
    TNvClassList outlineClasses_;
    TfrmEdit* editor_;
    TfmRunScriptFromFile* runner_ = nullptr;
    TfrmMessageList* messages_;
    QStringList messageTexts_;
    QTreeWidget* outline_;
    TNavGroup* outlineGroup_;
    QLabel* caretPanel_;
    QLabel* statusPanel_;
    QLabel* filePanel_;
    QTimer* timer_;
    QString fileName_;
    /// What the load dialog offers: the encoding last chosen there.
    TNvTextFileEncoding encoding_ = teUTF8;
    bool modified_ = false;
    bool parsed_ = false;
    bool running_ = false;
    bool parsing_ = false;
    /// The user has let the window close, and answered for a changed script.
    bool closeAnswered_ = false;
    /// The window has closed and waits to be deleted: its outline's wait may still end, but must not parse.
    bool closed_ = false;
    TAction* save_;
    TAction* load_;
    TAction* saveAs_;
};

} // namespace morvane
