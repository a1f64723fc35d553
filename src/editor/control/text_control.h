#pragma once

#include "editor/control/text_position.h"

#include <QStringList>
#include <Qsci/qsciscintillabase.h>
#include <functional>
#include <optional>
#include <vector>

namespace morvane {

/// The text, caret and selection of the editor control. The control counts UTF-8 bytes ("offsets") and lines from 0;
/// its users count UTF-16 units ("indexes") and carets from 1. This class alone converts between the two.
/// Every line break of the text is CR LF, or the first one of a loaded file; in SQL, those inside strings and quoted
/// names stay as they were given.
class TTextControl : public QsciScintillaBase {
    Q_OBJECT

public:
    explicit TTextControl(QWidget* parent = nullptr);

    QString GetText() const { return GetRangeText({0, GetByteLength()}); }
    /// Works on a read-only control too, and leaves it unmodified and with nothing to undo. Line breaks become CR LF.
    void SetText(const QString& text);
    /// Like SetText, but the line breaks stay as they are, as those of a file must; a new line gets the first of them.
    void LoadText(const QString& text);
    /// The line break that a new line or an inserted text gets: CR LF, or the first one of a loaded file.
    QString LineBreak() const;
    void Clear() { SetText({}); }
    void AppendText(const QString& text);
    /// One step to undo; the caret keeps its line and column.
    void ReplaceAllText(const QString& text);
    bool IsEmpty() const { return GetByteLength() == 0; }
    int GetLineCount() const { return Send(SCI_GETLINECOUNT); }
    /// Counts from 0.
    QString GetLine(int index) const { return GetRangeText(GetLineRange(index)); }
    QStringList GetLines() const;
    /// Where the text first occurs; line -1 when it does not.
    TCaretPos FindLineContaining(const QString& text) const;
    /// In the first line that holds the old text, replaces it wherever it occurs in any case.
    void ReplaceInLine(const QString& oldText, const QString& newText);

    bool GetReadOnly() const { return Send(SCI_GETREADONLY); }
    void SetReadOnly(bool readOnly) { Send(SCI_SETREADONLY, readOnly); }
    bool GetModified() const { return forcedModified_ || Send(SCI_GETMODIFY); }
    void SetModified(bool modified);

    TCaretPos GetCaretPos() const { return OffsetToPos(GetCaretOffset()); }
    /// A position outside the text is brought into it.
    void SetCaretPos(TCaretPos position) { MoveCaret(PosToOffset(position)); }
    int GetCaretLine() const { return LineOfOffset(GetCaretOffset()) + 1; }
    void GoToLine(int line) { SetCaretPos({GetCaretPos().Column, line}); }
    int GetTopLine() const;
    void SetTopLine(int line);
    void ScrollToCaret() { Send(SCI_SCROLLCARET); }
    int PosToCharIndex(TCaretPos position) const { return OffsetToIndex(PosToOffset(position)); }
    TCaretPos CharIndexToPos(int index) const { return OffsetToPos(IndexToOffset(index)); }
    TCaretPos PixelToCaretPos(QPoint point) const { return OffsetToPos(OffsetAtPixel(point)); }

    bool IsSelectionEmpty() const { return GetSelection().IsEmpty(); }
    int GetSelStart() const { return OffsetToIndex(GetSelection().Start); }
    int GetSelEnd() const { return OffsetToIndex(GetSelection().End); }
    void SetSelStart(int index) { MoveCaret(IndexToOffset(index)); }
    void SetSelEnd(int index) { Select({GetSelection().Start, IndexToOffset(index)}); }
    void SelectRange(int start, int end) { Select({IndexToOffset(start), IndexToOffset(end)}); }
    QString GetSelText() const { return GetRangeText(GetSelection()); }
    /// Replaces the selection, and leaves the caret after the new text.
    void SetSelText(const QString& text) { MoveCaret(ReplaceRange(GetSelection(), text).End); }
    /// Replaces the selection, and selects the new text.
    void ReplaceSelection(const QString& text) { Select(ReplaceRange(GetSelection(), text)); }

    std::function<void()> OnChange;
    /// The caret, the selection or the modified flag has changed.
    std::function<void()> OnStatusChange;
    /// The first line counts from 1.
    std::function<void(int firstLine, int count)> OnLinesInserted, OnLinesDeleted;

    // For the parts that plug into the control

    int Send(unsigned message, qintptr first = 0, qintptr second = 0) const;
    int SendText(unsigned message, qintptr first, const char* text) const;
    int GetByteLength() const { return Send(SCI_GETLENGTH); }
    int GetCaretOffset() const { return Send(SCI_GETCURRENTPOS); }
    int LineOfOffset(int offset) const { return Send(SCI_LINEFROMPOSITION, offset); }
    /// Without the line break.
    TByteRange GetLineRange(int index) const;
    /// A selection that ends with the first line of a folded region includes the lines hidden behind it.
    TByteRange GetSelection() const;
    QString GetRangeText(TByteRange range) const { return QString::fromUtf8(GetRangeBytes(range)); }
    /// Answers where the new text stands.
    TByteRange ReplaceRange(TByteRange range, const QString& text);
    /// Replaces the ranges, which come in order and apart, each with its text, in one edit: the bytes between them stay
    /// as they are. Answers where the edit stands.
    TByteRange ReplaceRanges(const std::vector<TByteRange>& ranges, const QStringList& texts);
    /// Unfolds what hides the range, and scrolls to it.
    void Select(TByteRange range);
    void MoveCaret(int offset) { Select({offset, offset}); }
    int OffsetAtPixel(QPoint point) const { return Send(SCI_POSITIONFROMPOINT, point.x(), point.y()); }
    /// The lower left corner of the character, on the screen.
    QPoint ScreenPointBelow(int offset) const;
    int OffsetToIndex(int offset) const { return CountUnits({0, offset}); }
    int IndexToOffset(int index) const { return Advance({0, GetByteLength()}, index); }
    TCaretPos OffsetToPos(int offset) const;
    int PosToOffset(TCaretPos position) const;
    static int ByteLength(QStringView text) { return int(text.toUtf8().size()); }

signals:
    /// An insertion or deletion that began in the line, which counts from 0. The flags are the control's.
    void Edited(int line, int linesAdded, int flags);
    /// SetText has run; it does not send Edited.
    void TextReplaced();

protected:
    /// Whether the text is SQL, whose strings and quoted names keep their line breaks.
    virtual bool HoldsSQL() const { return false; }

private:
    /// Good until the text changes.
    QByteArrayView GetRangeBytes(TByteRange range) const;
    int CountUnits(TByteRange range) const;
    /// The offset that lies so many UTF-16 units into the range, or its end.
    int Advance(TByteRange range, int units) const;
    void HandleModification(int offset, int flags, int linesAdded);
    void ReplaceText(const QByteArray& bytes);

    bool forcedModified_ = false;
    bool loading_ = false;
    /// While the edits are held back from those who follow them, the flags of the last one.
    std::optional<int> heldBack_;
};

/// Makes the edits of its lifetime one step to undo.
class TUndoGroup {
public:
    explicit TUndoGroup(TTextControl& control) : control_(control) { control_.Send(TTextControl::SCI_BEGINUNDOACTION); }
    ~TUndoGroup() { control_.Send(TTextControl::SCI_ENDUNDOACTION); }
    Q_DISABLE_COPY_MOVE(TUndoGroup)

private:
    TTextControl& control_;
};

} // namespace morvane
