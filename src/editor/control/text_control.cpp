/*
 * Drives Scintilla through its messages and translates between its UTF-8 bytes and the UTF-16
 * units of the callers. Whole texts enter by ReplaceText, which mutes HandleModification through
 * loading_ and reports once at the end. Edits enter by ReplaceRange or ReplaceRanges, which adapt
 * line breaks, and reach followers through HandleModification as Edited, then the line events,
 * then OnChange. ReplaceRanges can hold those reports back with heldBack_ and send finer ones
 * itself.
 */
#include "editor/control/text_control.h"

#include "core/sql/sql_text.h"
#include "core/text/lines.h"
#include "widgets/guard.h"

#include <QScopedValueRollback>

namespace morvane {
namespace {

/// How many UTF-16 units the character takes that begins with this byte; none for a byte that continues one.
int UnitsOfLeadByte(char byte) {
    const auto value = uchar(byte);
    // The euro sign, E2 82 AC, counts 1 + 0 + 0. A character beyond the basic plane has four
    // bytes, the first from F0 up, and counts 2 for its surrogate pair.
    return (value & 0xC0) == 0x80 ? 0 : value >= 0xF0 ? 2 : 1;
}

QString WithLineBreak(QStringView text, const QString& lineBreak) {
    // Pairs are folded first, so that CR LF becomes one break and not two. All breaks are a bare
    // LF before the wanted one goes in.
    return text.toString().replace(kLineBreak, "\n").replace('\r', '\n').replace('\n', lineBreak);
}

// A line break inside a string or a quoted name is part of the value, and stays as it was written.
QByteArray ToControlText(const QString& text, bool sql, const QString& lineBreak = kLineBreak) {
    if (!sql)
        return WithLineBreak(text, lineBreak).toUtf8();
    QString result;
    // Start of the text that is not yet copied. Everything from here to the next string or quoted
    // name, comments included, is converted in one piece.
    qsizetype plain = 0;
    for (qsizetype position = 0; position < text.size();) {
        const TSQLSpan span = SQLSpanAt(text, position, {});
        if (span.Kind == TSQLSpanKind::String || span.Kind == TSQLSpanKind::QuotedName) {
            result += WithLineBreak(QStringView(text).sliced(plain, position - plain), lineBreak);
            result += QStringView(text).sliced(position, span.End - position);
            plain = span.End;
        }
        // Comments are stepped over whole, so an apostrophe inside one does not start a string.
        position = span.Kind == TSQLSpanKind::None ? position + 1 : span.End;
    }
    result += WithLineBreak(QStringView(text).sliced(plain), lineBreak);
    return result.toUtf8();
}

/// The first line break that ends a line, not one inside a string or a quoted name of SQL; -1 when there is none.
qsizetype FirstLineBreak(const QString& text, bool sql) {
    // For SQL that is 'a, LF, b' and then CR LF, the string spans 0 to 5 and the answer is 5; read
    // as plain text, the answer is 2.
    for (qsizetype position = 0; position < text.size();) {
        if (text[position] == u'\r' || text[position] == u'\n')
            return position;
        const TSQLSpan span = sql ? SQLSpanAt(text, position, {}) : TSQLSpan{};
        if (span.Kind == TSQLSpanKind::None) {
            ++position;
            continue;
        }
        // A comment's line breaks end lines too, while an apostrophe in it opens no string.
        if (span.Kind == TSQLSpanKind::BlockComment || span.Kind == TSQLSpanKind::LineComment) {
            for (qsizetype at = position; at < span.End; ++at)
                if (text[at] == u'\r' || text[at] == u'\n')
                    return at;
        }
        position = span.End;
    }
    return -1;
}

int LineBreakMode(const QString& text, bool sql) {
    const qsizetype end = FirstLineBreak(text, sql);
    // A text without a break counts as CR LF. The pair is tested before the single characters
    // because it begins with CR, which alone would mean SC_EOL_CR.
    if (end < 0 || QStringView(text).sliced(end).startsWith(u"\r\n"))
        return QsciScintillaBase::SC_EOL_CRLF;
    return text[end] == u'\n' ? QsciScintillaBase::SC_EOL_LF : QsciScintillaBase::SC_EOL_CR;
}

} // namespace

TTextControl::TTextControl(QWidget* parent) : QsciScintillaBase(parent) {
    // All conversions between offsets and indexes below rely on the text being held as UTF-8.
    Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    Send(SCI_SETEOLMODE, SC_EOL_CRLF);
    // Limits SCN_MODIFIED to real changes of the text, so that styling, for one, does not arrive
    // as an edit.
    Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT);
    Connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int offset, int flags, const char*, int, int lines) { HandleModification(offset, flags, lines); });
    const auto reportStatus = [this] { Fire(OnStatusChange); };
    Connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, reportStatus);
    Connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, reportStatus);
    Connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, reportStatus);
}

int TTextControl::Send(unsigned message, qintptr first, qintptr second) const {
    return int(SendScintilla(message, static_cast<unsigned long>(first), static_cast<long>(second)));
}

int TTextControl::SendText(unsigned message, qintptr first, const char* text) const {
    return int(SendScintilla(message, static_cast<uintptr_t>(first), text));
}

void TTextControl::HandleModification(int offset, int flags, int linesAdded) {
    if (loading_ || !(flags & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
        return;
    // The optional counts as set even when it holds 0, so this catches the first modification too.
    // Only the flags of the last one are kept.
    if (heldBack_) {
        heldBack_ = flags;
        return;
    }
    const int line = LineOfOffset(offset);
    emit Edited(line, linesAdded, flags);
    if (linesAdded != 0)
        Fire(linesAdded > 0 ? OnLinesInserted : OnLinesDeleted, line + 2, std::abs(linesAdded));
    Fire(OnChange);
}

void TTextControl::SetText(const QString& text) {
    // Undoes the mode that an earlier LoadText may have set.
    Send(SCI_SETEOLMODE, SC_EOL_CRLF);
    ReplaceText(ToControlText(text, HoldsSQL()));
}

void TTextControl::LoadText(const QString& text) {
    Send(SCI_SETEOLMODE, LineBreakMode(text, HoldsSQL()));
    ReplaceText(text.toUtf8());
}

QString TTextControl::LineBreak() const {
    const int mode = Send(SCI_GETEOLMODE);
    return mode == SC_EOL_LF ? "\n" : mode == SC_EOL_CR ? "\r" : "\r\n";
}

void TTextControl::ReplaceText(const QByteArray& bytes) {
    {
        // Reset when the block ends, so that edits made by those who hear the signals below are
        // reported as usual.
        const QScopedValueRollback loading(loading_, true);
        const bool readOnly = GetReadOnly();
        // The control refuses changes while it is read-only, even those made by messages.
        SetReadOnly(false);
        Send(SCI_SETUNDOCOLLECTION, false);
        Send(SCI_CLEARALL);
        SendText(SCI_APPENDTEXT, bytes.size(), bytes.constData());
        Send(SCI_SETUNDOCOLLECTION, true);
        // The older undo steps refer to the text that is gone, so they must go with it.
        Send(SCI_EMPTYUNDOBUFFER);
        // Shrinks the scroll width so that one left by longer lines does not linger.
        Send(SCI_SETSCROLLWIDTH, 1);
        SetReadOnly(readOnly);
    }
    SetModified(false);
    emit TextReplaced();
    Fire(OnChange);
}

void TTextControl::AppendText(const QString& text) {
    // ReplaceRange does nothing on a read-only control, so the flag is lifted for the append and
    // put back after it.
    const bool readOnly = GetReadOnly();
    SetReadOnly(false);
    ReplaceRange({GetByteLength(), GetByteLength()}, IsEmpty() ? text : kLineBreak + text);
    SetReadOnly(readOnly);
}

void TTextControl::ReplaceAllText(const QString& text) {
    const TCaretPos caret = GetCaretPos();
    ReplaceRange({0, GetByteLength()}, text);
    // The position is kept as line and column, since the old offset could fall anywhere in the new
    // text. If the new text is shorter, PosToOffset brings the caret back into it.
    SetCaretPos(caret);
}

QStringList TTextControl::GetLines() const {
    QStringList lines;
    for (int index = 0, count = GetLineCount(); index < count; ++index)
        lines.append(GetLine(index));
    return lines;
}

TCaretPos TTextControl::FindLineContaining(const QString& text) const {
    const qsizetype index = IsEmpty() ? -1 : GetText().indexOf(text);
    // When nothing is found, the column tells why: -1 for an empty text, 0 for a text without a
    // match.
    return index >= 0 ? CharIndexToPos(int(index)) : TCaretPos{IsEmpty() ? -1 : 0, -1};
}

void TTextControl::ReplaceInLine(const QString& oldText, const QString& newText) {
    // The search for the line respects case, while the replacement within it does not. A miss
    // gives -1 - 1 = -2 and changes nothing.
    if (const int line = FindLineContaining(oldText).Line - 1; line >= 0)
        ReplaceRange(GetLineRange(line), GetLine(line).replace(oldText, newText, Qt::CaseInsensitive));
}

void TTextControl::SetModified(bool modified) {
    // Scintilla knows only whether the text differs from its save point, so a modified state set
    // from outside is kept here. It lasts until SetModified(false), even if undo returns to the
    // save point.
    forcedModified_ = modified;
    if (!modified)
        Send(SCI_SETSAVEPOINT);
    Fire(OnStatusChange);
}

int TTextControl::GetTopLine() const {
    return Send(SCI_DOCLINEFROMVISIBLE, Send(SCI_GETFIRSTVISIBLELINE)) + 1;
}

void TTextControl::SetTopLine(int line) {
    Send(SCI_SETFIRSTVISIBLELINE, Send(SCI_VISIBLEFROMDOCLINE, std::max(line - 1, 0)));
}

TByteRange TTextControl::GetLineRange(int index) const {
    if (index < 0 || index >= GetLineCount())
        return {};
    return {Send(SCI_POSITIONFROMLINE, index), Send(SCI_GETLINEENDPOSITION, index)};
}

TByteRange TTextControl::GetSelection() const {
    TByteRange range = {Send(SCI_GETSELECTIONSTART), Send(SCI_GETSELECTIONEND)};
    const int lastLine = LineOfOffset(range.End);
    if (!range.IsEmpty() && !Send(SCI_GETFOLDEXPANDED, lastLine) && range.End == GetLineRange(lastLine).End)
        range.End = GetLineRange(Send(SCI_GETLASTCHILD, lastLine, -1)).End;
    return range;
}

TByteRange TTextControl::ReplaceRange(TByteRange range, const QString& text) {
    if (GetReadOnly())
        return range;
    // What is typed, pasted or formatted into a loaded file takes the file's line break, which a save then keeps.
    const QByteArray bytes = ToControlText(text, HoldsSQL(), LineBreak());
    Send(SCI_SETTARGETRANGE, range.Start, range.End);
    SendText(SCI_REPLACETARGET, bytes.size(), bytes.constData());
    // Measured on the converted bytes, since both UTF-8 and the changed line breaks can alter the
    // length of the text.
    return {range.Start, range.Start + int(bytes.size())};
}

// Builds the new bytes from the first range to the last and swaps them in once. In "a=1, b=1",
// replacing 2 to 3 and 7 to 8 with "10" turns the six bytes "1, b=1" into "10, b=10" and answers 2
// to 10.
TByteRange TTextControl::ReplaceRanges(const std::vector<TByteRange>& ranges, const QStringList& texts) {
    if (ranges.empty() || GetReadOnly())
        return {};
    const TByteRange span = {ranges.front().Start, ranges.back().End};
    const QByteArray before = GetRangeBytes(span).toByteArray();
    const QString lineBreak = LineBreak();
    QByteArray after;
    after.reserve(before.size());
    // Where no line break comes or goes, those who follow the edits hear of the lines of the matches alone.
    bool sameLines = true;
    std::vector<int> lines;
    int from = span.Start;
    for (size_t index = 0; index < ranges.size(); ++index) {
        const TByteRange range = ranges[index];
        after += QByteArrayView(before).sliced(from - span.Start, range.Start - from);
        const QByteArray replacement = ToControlText(texts[int(index)], HoldsSQL(), lineBreak);
        const QByteArrayView replaced = QByteArrayView(before).sliced(range.Start - span.Start, range.Length());
        sameLines = sameLines && !replacement.contains('\n') && !replacement.contains('\r') &&
                    !replaced.contains('\n') && !replaced.contains('\r');
        // The ranges come in order, so comparing with the last line is enough to list each line
        // once. The numbers stay right after the edit, as they are used only when no line break
        // changes.
        if (const int line = LineOfOffset(range.Start); lines.empty() || lines.back() != line)
            lines.push_back(line);
        after += replacement;
        from = range.End;
    }
    {
        // Without sameLines nothing is held back, and HandleModification reports the edit of the
        // whole span.
        const QScopedValueRollback holding(heldBack_, sameLines ? std::optional(0) : std::nullopt);
        Send(SCI_SETTARGETRANGE, span.Start, span.End);
        SendText(SCI_REPLACETARGET, after.size(), after.constData());
        if (sameLines) {
            // Ends the holding before anyone is told, so an edit made in response is reported and
            // not swallowed.
            const int flags = *std::exchange(heldBack_, std::nullopt);
            for (const int line : lines)
                emit Edited(line, 0, flags);
            Fire(OnChange);
        }
    }
    return {span.Start, span.Start + int(after.size())};
}

void TTextControl::Select(TByteRange range) {
    for (const int line : {LineOfOffset(range.Start), LineOfOffset(range.End)}) {
        // Setting the selection does not unfold lines, so both ends are made visible first.
        if (!Send(SCI_GETLINEVISIBLE, line))
            Send(SCI_ENSUREVISIBLE, line);
    }
    Send(SCI_SETSEL, range.Start, range.End);
    // Makes the caret's present column the one that moving up and down returns to.
    Send(SCI_CHOOSECARETX);
}

QPoint TTextControl::ScreenPointBelow(int offset) const {
    const QPoint top(Send(SCI_POINTXFROMPOSITION, 0, offset), Send(SCI_POINTYFROMPOSITION, 0, offset));
    return viewport()->mapToGlobal(top + QPoint(0, Send(SCI_TEXTHEIGHT)));
}

TCaretPos TTextControl::OffsetToPos(int offset) const {
    const int line = LineOfOffset(offset);
    return {CountUnits({GetLineRange(line).Start, offset}) + 1, line + 1};
}

int TTextControl::PosToOffset(TCaretPos position) const {
    // The line is clamped, and Advance stops at the end of the line, so a column that is too large
    // lands before the line break. A column of 0 gives -1 units and lands at the line's start.
    return Advance(GetLineRange(std::clamp(position.Line, 1, GetLineCount()) - 1), position.Column - 1);
}

QByteArrayView TTextControl::GetRangeBytes(TByteRange range) const {
    // An empty or reversed range is answered without asking the control for a pointer.
    if (range.Length() <= 0)
        return {};
    const long address =
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(range.Start), long(range.Length()));
    return {reinterpret_cast<const char*>(address), range.Length()};
}

int TTextControl::CountUnits(TByteRange range) const {
    int units = 0;
    for (const char byte : GetRangeBytes(range))
        units += UnitsOfLeadByte(byte);
    return units;
}

int TTextControl::Advance(TByteRange range, int units) const {
    int offset = range.Start;
    for (const char byte : GetRangeBytes(range)) {
        // Continuation bytes cost nothing, so the offset passes a whole character before it stops.
        // In "é€" one unit leads over C3 and A9 to offset 2, where E2 would make it negative. An
        // index between the halves of a surrogate pair stays before the character.
        if ((units -= UnitsOfLeadByte(byte)) < 0)
            break;
        ++offset;
    }
    return offset;
}

} // namespace morvane
