#pragma once

#include "core/system/clipboard.h"
#include "editor/control/text_control.h"
#include "settings/editor_model/highlighter.h"

#include <memory>
#include <optional>

namespace morvane {

class TEditorDisplay;
class TEditorGeneral;
class TSyntaxStyler;

struct TLineColors {
    TColor Foreground;
    TColor Background;
};

/// The editor control of every text and SQL frame: colouring, options, line marks, brackets and links.
class TDBASynMemo : public TTextControl, public IClipboardRoutines {
    Q_OBJECT

public:
    /// The strips of the gutter, and the control's marker numbers.
    enum TMargin { kNumberMargin, kSymbolMargin, kChangeMargin, kFoldMargin };
    enum TMarker { kHighlightMarker, kErrorMarker, kModifiedMarker, kSavedMarker, kFirstColorMarker };

    explicit TDBASynMemo(QWidget* parent = nullptr);
    ~TDBASynMemo() override;

    const TCustomHighlighter& GetHighlighter() const { return highlighter_; }
    void SetHighlighter(const TCustomHighlighter& highlighter);
    TSyntaxStyler& Styler() const { return *styler_; }
    void ApplyGeneral(const TEditorGeneral& options);
    void ApplyDisplay(const TEditorDisplay& options);
    const QFont& GetEditorFont() const { return font_; }
    void SetShowLineNumbers(bool show);

    // Line marks; -1 is none. The error line and the marked line last until the caret moves or the text changes.
    int GetErrorLine() const { return IsAlertCurrent() ? errorLine_ : -1; }
    void SetErrorPos(TCaretPos position);
    void ClearErrorLine();
    int GetMarkedLine() const { return IsAlertCurrent() ? markedLine_ : -1; }
    void SetMarkedLine(int line);
    int GetHighlightedLine() const { return highlightedLine_; }
    void SetHighlightedLine(int line);

    /// The name at the caret, without its quotes; empty when there is none.
    QString GetWordAtCaret() const { return GetWordAt(GetCaretOffset()).Text; }
    /// Links show while they are allowed here and the options ask for them.
    void SetLinksAllowed(bool allowed);
    bool LinksActive() const { return linksAllowed_ && showHyperlinks_ && highlighter_.GetKind() == hkSQL; }
    /// Asks OnCheckLink about every word again.
    void RefreshLinks();

    bool CanCopy() const override { return !IsSelectionEmpty() && HasEditFocus(); }
    bool CanCut() const override { return CanCopy() && !GetReadOnly(); }
    bool CanPaste() const override;
    bool CanRedo() const override { return Send(SCI_CANREDO); }
    bool CanSelectAll() const override { return !IsEmpty(); }
    bool CanUndo() const override { return Send(SCI_CANUNDO); }
    void Cut() override;
    void Copy() override;
    void Paste() override { Send(SCI_PASTE); }
    void SelectAll() override { Send(SCI_SELECTALL); }
    void Undo() override { Send(SCI_UNDO); }
    void Redo() override { Send(SCI_REDO); }
    /// Stays true while a menu is open.
    bool HasEditFocus() const { return window()->focusWidget() == this; }

    QSize sizeHint() const override { return {480, 240}; }

    std::function<bool(const QString& word)> OnCheckLink;
    std::function<void(const QString& word, const QString& qualifier)> OnLink;
    std::function<void(int line)> OnGutterClick;
    /// The colour of the dot beside a line, if it has one.
    std::function<std::optional<QColor>(int line)> OnGutterMark;
    /// Asked about each line that is painted. Its colours win over those of the line marks, except the marked line's.
    std::function<std::optional<TLineColors>(int line)> OnSpecialLineColors;
    /// For drags of something other than text.
    std::function<bool(const QMimeData& data)> OnDragOver;
    std::function<void(const QMimeData& data, TCaretPos position)> OnDragDrop;

protected:
    bool HoldsSQL() const override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct TWord {
        QString Text;
        QString Qualifier;
        TByteRange Range;
    };

    void SetUpKeys();
    void SetUpDecorations();
    void ApplyColors();
    void UpdateGutter();
    void HandleUpdate();
    void HighlightBrackets();
    void IndentNewLine();
    bool InsertSmartTab();
    bool HandleDrag(QDropEvent& event);

    bool IsAlertCurrent() const { return alertOffset_ == GetCaretOffset(); }
    void DropAlerts();
    void ShowLineMarks();
    /// The lines on the screen, from the top; they count from 0.
    QList<int> ShownLines() const;
    void ShowSpecialColors(int line);
    int MarkerForBackground(TColor color);
    void PaintGutterMarks();

    TWord GetWordAt(int offset) const;
    TWord GetWordUnder(QPoint point) const;
    void ShowHoverLink(QPoint point, bool control);
    bool FollowLink(const TWord& word);

    TCustomHighlighter highlighter_;
    std::unique_ptr<TSyntaxStyler> styler_;
    QFont font_;
    /// The backgrounds of the markers from kFirstColorMarker on.
    QList<TColor> markerColors_;
    int gutterWidth_ = 0;
    int errorLine_ = -1;
    int markedLine_ = -1;
    int highlightedLine_ = -1;
    /// Where the caret stood when the error line or the marked line was set.
    int alertOffset_ = -1;
    bool hovering_ = false;
    bool linksAllowed_ = true;
    bool showHyperlinks_ = false;
    bool showLineNumbers_ = false;
    bool syntaxHighlight_ = true;
    bool autoIndent_ = true;
    bool smartTabs_ = false;
};

} // namespace morvane
