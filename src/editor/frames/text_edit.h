#pragma once

#include "core/io/encoding.h"
#include "core/objects/notifier.h"
#include "gui/frames/frame_base.h"

class QIODevice;

namespace morvane {

class TDBASynMemo;

/// A text editor with the standard commands: clipboard, case conversion, search, go to line, load and save.
/// Caret, selection, lines and marks are those of Editor().
class TfrmCustomTextEdit : public TfrmBase, public IFindTextHandler {
    Q_OBJECT

public:
    explicit TfrmCustomTextEdit(QWidget* parent = nullptr);
    ~TfrmCustomTextEdit() override;

    TDBASynMemo& Editor() const { return *editor_; }
    void FocusEditor();

    /// Lines are separated by CR LF, except in a loaded file, whose line breaks stay as they were.
    QString GetText() const;
    /// The text is no longer a file's: a save writes it as a new file.
    void SetText(const QString& text);
    /// A text that is kept elsewhere, as a query in a template: its line breaks stay as they are, the ones inside a
    /// string literal too, so that OK without a change gives it back as it was.
    void SetStoredText(const QString& text);
    void Clear() { SetText({}); }
    bool IsEmpty() const;
    QString GetSelText() const;
    bool GetReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool GetModified() const;
    void SetModified(bool modified);
    /// The caret's line and column.
    QString GetStatusText() const;

    /// A THighlighterKind; the text gets the colours of the settings.
    void SetHighlighterKind(int kind);

    /// These two tell the encoding from the bytes, and the two below write it back.
    void LoadFromStream(QIODevice& stream);
    /// Does nothing in a read-only editor.
    void LoadFile(const QString& fileName);
    void SaveToStream(QIODevice& stream) const;
    void SaveToFile(const QString& fileName) const;
    void LoadFromStream(QIODevice& stream, TNvTextFileEncoding encoding);
    /// These two ask for a file and an encoding; false when the user cancelled.
    bool OpenFile();
    bool SaveFile();
    /// Reads the file in the encoding; a file that is not text of it is read in the page of the locale where that
    /// keeps every byte, and the user is told. Its encoding, mark and line breaks are what a save keeps.
    void LoadTextFile(const QString& fileName, TNvTextFileEncoding encoding);
    /// Writes the text in the code page, mark and line breaks of the file that it came from, while the encoding is
    /// that file's; otherwise in the encoding, with a mark where it is Unicode. False when the user would rather not
    /// lose the characters that the encoding lacks.
    bool WriteTextFile(const QString& fileName, TNvTextFileEncoding encoding);
    /// The encoding of the file last read or written, which a save dialog offers.
    TNvTextFileEncoding FileEncoding() const { return saveEncoding_; }
    void SetInitialDir(const QString& folder) { initialDir_ = folder; }
    void SetSaveFileName(const QString& name) { saveFileName_ = name; }

    bool CanFind() const override;
    bool CanReplace() const override { return !GetReadOnly() && CanFind(); }
    bool CanFindNext() const override;
    void Find() override;
    void Replace() override;
    void FindNext() override;

    TMultiNotifier& GetChangeNotifier() { return changeNotifier_; }
    TMultiNotifier& GetStatusNotifier() { return statusNotifier_; }
    TMultiNotifier& GetHighlighterNotifier() { return highlighterNotifier_; }

    void ApplySettings() override;

protected:
    TActionUpdateMode GetActionUpdateMode() const override { return umDisableWhenInactive; }
    void DoFillContextMenu(QMenu* menu) override;
    void AddActionButton(TAction* /*action*/, QMenu* /*menu*/) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Adds the frame's actions of those names to a menu; "|" begins a group.
    void AddToMenu(QMenu* menu, const QStringList& names) const;
    std::function<bool()> WhenWritable() const;
    std::function<bool()> WhenNotEmpty() const;
    void SetNameCaseDelimiters(const QString& delimiters) { nameCaseDelimiters_ = delimiters; }

private:
    void CreateEditActions();
    void CreateSearchAndFileActions();
    TAction* FindShortcutAction(const QKeyEvent& key);
    void AskLineNumber();
    void Search(bool replacing);
    /// Tells the user, when a file name is given, of bytes that are not text of the code page.
    void LoadBytes(const QByteArray& bytes, int codePage, const QString& fileName);
    QByteArray EncodedText() const;

    TDBASynMemo* editor_;
    TMultiNotifier changeNotifier_{this};
    TMultiNotifier statusNotifier_{this};
    TMultiNotifier highlighterNotifier_{this};
    QString nameCaseDelimiters_ = QStringLiteral(" !\"'()*+,-./:;<=>[\\]`");
    QString initialDir_;
    QString saveFileName_;
    TNvTextFileEncoding openEncoding_ = teUTF8;
    /// What the save dialog offers: the encoding that was last read or written.
    TNvTextFileEncoding saveEncoding_ = teUTF8;
    int codePage_ = 0;
    bool byteOrderMark_ = false;
    /// Whether the text came from a file or went to one, whose code page and mark a save keeps.
    bool fromFile_ = false;
};

} // namespace morvane
