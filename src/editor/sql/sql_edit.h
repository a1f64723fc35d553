#pragma once

#include "editor/frames/text_edit.h"
#include "editor/sql/completion_item.h"

class QMimeData;

namespace morvane {

class TChangeMarkers;
class TCodeCompleter;
class TCodeFolder;
class TCodeHint;
class TMetaDatabase;
class TMetaObject;
class TMetaStatement;

/// The SQL editor of every query and script window: completion, hints, links, folding, formatting, export.
class TfrmCustomEdit : public TfrmCustomTextEdit {
    Q_OBJECT

public:
    explicit TfrmCustomEdit(QWidget* parent = nullptr);

    TMetaDatabase* GetDatabase() const;
    /// Borrowed; may be null.
    void SetDatabase(TMetaDatabase* database);

    void SetFormatEnabled(bool enabled) { formatEnabled_ = enabled; }
    void SetCodeFoldingAllowed(bool allowed) { foldingAllowed_ = allowed; }
    void SetCodeFolding(bool enabled);
    /// Folding is allowed and switched on.
    bool IsCodeFoldingActive() const;
    void UpdateFoldingRegions();
    void SetHyperlinksEnabled(bool enabled);
    bool GetCodeSnippetsEnabled() const { return snippetsEnabled_; }
    void SetCodeSnippetsEnabled(bool enabled) { snippetsEnabled_ = enabled; }
    void SetChangeMarkersEnabled(bool enabled);
    void MarkChangesSaved();
    void ResetChangeMarkers();

    QStringList SplitStatements() const;
    int GetStatementCount() const { return int(SplitStatements().size()); }
    /// Marks the place that the server's message names, or else the statement's first line.
    void ShowStatementError(const TMetaStatement* statement, const QString& errorText);
    /// Marks the line, and moves the caret and the focus there.
    void GoToPosition(int line, int column);

    void FormatCode();
    /// Works on the whole text unless a selection is asked for and there is one.
    void DesignQuery(bool selectionOnly = false);
    void ShowProperties();
    void PrintText(bool preview);
    void ExportHTMLTo(QIODevice& stream) const;
    void ExportRTFTo(QIODevice& stream) const;

    void ApplySettings() override;
    /// The statement trimmed, with the database's statement terminator at its end.
    QString Terminated(const QString& statement) const;

    bool DesignQueryEnabled = true;
    bool ParamHintsEnabled = false;
    bool FindObjectInMenu = true;

    std::function<void(int statementCount, int failedCount)> OnFormatted;
    /// May fill the completion list for the word before a dot.
    TQualifierHandler OnCompleteQualifier;
    /// Replaces the Properties command.
    std::function<void()> OnProperties;
    std::function<void(const QStringList& fileNames)> OnFilesDropped;

protected:
    void DoUpdateActions() override;
    void DoFillContextMenu(QMenu* menu) override;
    virtual bool AcceptsDrop(const QMimeData& data) const;
    /// The caret stands at the point of the drop.
    virtual void HandleDrop(const QMimeData& data);

private:
    void BindEditorEvents();
    void CreateCodeActions();
    void CreateExportActions();
    void CreateFoldingActions();
    void RefreshLinks();
    void OpenObject(const QString& name, const QString& qualifier);
    bool CanDesignQuery() const;
    void ChangeComment(bool comment);
    void CollapseSelected();
    void InsertCodeSnippet();

    QPointer<QObject> database_;
    TCodeFolder* folder_;
    TChangeMarkers* markers_;
    TCodeHint* hint_;
    /// Made after the hint, so that it sees the keys first.
    TCodeCompleter* completer_;
    bool formatEnabled_ = false;
    bool foldingAllowed_ = true;
    bool snippetsEnabled_ = false;
};

/// A SQL editor that also takes database objects dragged onto it.
class TfrmEdit : public TfrmCustomEdit {
    Q_OBJECT

public:
    using TfrmCustomEdit::TfrmCustomEdit;

    /// On, an object inserts the statement that shows its data, or its name; off, its definition.
    bool InsertStatementMode = true;

protected:
    bool AcceptsDrop(const QMimeData& data) const override;
    void HandleDrop(const QMimeData& data) override;

private:
    QString GetDroppedText(const TMetaObject& object) const;
};

} // namespace morvane
