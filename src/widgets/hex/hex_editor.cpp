/*
 * Turns keys, mouse and clipboard into edits of one byte array and paints it in rows. Typing,
 * pasting and deleting alter data_ and pass through Changed, which sets the modified mark, refits
 * the scroll bars and runs OnChanged. SetCaretIndex then moves the caret, scrolls to it and runs
 * OnCaretMoved. That order matters, because the scroll range must fit the new size before the
 * caret's line can be reached. Painting and hit testing both take their geometry from Measure, so
 * a click lands on the byte that was drawn there.
 */
#include "widgets/hex/hex_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>

namespace morvane {
namespace {

constexpr int kMargin = 4;

// ASCII from 20 to 7E shows as itself and other bytes as a dot, so that each byte fills one cell
// of the text column. Copying works on the bytes, not on these dots.
QChar Printable(char byte) {
    const auto code = uchar(byte);
    return code >= 0x20 && code < 0x7F ? QChar(code) : QChar(u'.');
}

} // namespace

THexEditor::THexEditor(QWidget* parent) : QAbstractScrollArea(parent) {
    // Measure takes the width of one digit for every character, so the columns line up only in a
    // fixed-width font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setAccessibleName(tr("Hexadecimal editor"));
}

// Works on a read-only editor too. OnChanged runs although the modified mark is cleared, and both
// callbacks wait until bytes, caret and scroll bars agree.
void THexEditor::SetData(const QByteArray& data) {
    data_ = data;
    caret_ = anchor_ = 0;
    lowNibble_ = false;
    modified_ = false;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    if (OnChanged)
        OnChanged();
    if (OnCaretMoved)
        OnCaretMoved();
}

void THexEditor::SetModified(bool modified) {
    modified_ = modified;
}

// Blocks typing, cutting, pasting and deleting, each of which tests the flag itself; moving,
// selecting and copying go on.
void THexEditor::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    viewport()->update();
}

// The mode has no callback of its own: OnCaretMoved runs although the caret stays where it is.
void THexEditor::SetInsertMode(bool insert) {
    insertMode_ = insert;
    if (OnCaretMoved)
        OnCaretMoved();
}

void THexEditor::SetLineSize(int bytes) {
    // The line size is a divisor in scrolling and painting, so 0 would divide by zero.
    lineSize_ = std::max(bytes, 1);
    UpdateScrollBars();
    viewport()->update();
}

// Callers may pass an index outside the data, as the arrow keys do; it is clamped here. The number
// of bytes itself is allowed and means the place after the last byte, where typing appends.
// Without select the anchor follows, which drops the selection.
void THexEditor::SetCaretIndex(qsizetype index, bool select) {
    caret_ = std::clamp<qsizetype>(index, 0, data_.size());
    if (!select)
        anchor_ = caret_;
    // A half-typed byte ends with any move: it keeps the digits it has, and the next digit typed
    // begins a byte.
    lowNibble_ = false;
    EnsureCaretVisible();
    viewport()->update();
    if (OnCaretMoved)
        OnCaretMoved();
}

void THexEditor::SetInTextColumn(bool inText) {
    inText_ = inText;
    lowNibble_ = false;
    viewport()->update();
}

// The caret ends behind the range, and SetCaretIndex cuts off what exceeds the data. Select(2, 3)
// on 10 bytes puts the anchor at 2 and the caret at 5, covering bytes 2 to 4; on 4 bytes the caret
// stops at 4.
void THexEditor::Select(qsizetype start, qsizetype length) {
    anchor_ = std::clamp<qsizetype>(start, 0, data_.size());
    SetCaretIndex(start + length, true);
}

QString THexEditor::SelectionText() const {
    const QByteArray bytes = SelectedBytes();
    // Latin-1 gives one character for each byte value, the same mapping by which TypeText and
    // Paste turn characters back into bytes.
    if (inText_)
        return QString::fromLatin1(bytes);
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

void THexEditor::Copy() const {
    if (SelectionLength() > 0)
        QApplication::clipboard()->setText(SelectionText());
}

void THexEditor::Cut() {
    // Tested before Copy, so that a cut which may not delete leaves the clipboard alone as well.
    if (readOnly_ || SelectionLength() == 0)
        return;
    Copy();
    DeleteSelection();
}

void THexEditor::Paste() {
    if (readOnly_)
        return;
    const QString text = QApplication::clipboard()->text();
    static const QRegularExpression digits(R"(^[\s0-9A-Fa-f]*$)");
    const bool asDigits = !inText_ && digits.match(text).hasMatch();
    // fromHex skips the blanks between digits, so "4D 6F" and "4D6F" both give two bytes.
    const QByteArray bytes = asDigits ? QByteArray::fromHex(text.toLatin1()) : text.toLatin1();
    const qsizetype start = SelectionStart();
    // A selection is replaced whole, whatever its length. Without one, insert mode replaces
    // nothing, and overwriting replaces as many bytes as are pasted but no more than remain: 5
    // bytes pasted 2 before the end replace 2 and lengthen the data by 3.
    const qsizetype length = SelectionLength() > 0 ? SelectionLength()
                             : insertMode_         ? 0
                                                   : std::min(bytes.size(), data_.size() - start);
    Replace(start, length, bytes);
    SetCaretIndex(start + bytes.size());
}

void THexEditor::DeleteSelection() {
    if (readOnly_ || SelectionLength() == 0)
        return;
    // Kept in a local because SelectionStart depends on the caret, which has to return to this
    // place after the bytes are gone.
    const qsizetype start = SelectionStart();
    Replace(start, SelectionLength(), {});
    SetCaretIndex(start);
}

// Leaves caret and anchor alone, so they may lie past the new end; the caller must set the caret
// afterwards.
void THexEditor::Replace(qsizetype start, qsizetype length, const QByteArray& bytes) {
    data_.replace(start, length, bytes);
    Changed();
}

void THexEditor::Changed() {
    modified_ = true;
    UpdateScrollBars();
    viewport()->update();
    if (OnChanged)
        OnChanged();
}

void THexEditor::TypeText(const QString& text) {
    for (const QChar c : text) {
        if (inText_) {
            // A character above FF has no single byte in Latin-1 and is passed over.
            if (c.unicode() < 0x100)
                TypeByte(char(c.unicode()));
        } else if (const int digit = QString(c).toInt(nullptr, 16); c.isDigit() || QString("abcdefABCDEF").contains(c))
            TypeDigit(digit);
    }
}

void THexEditor::TypeByte(char byte) {
    if (readOnly_)
        return;
    if (SelectionLength() > 0)
        DeleteSelection();
    // There is no byte to overwrite at the end, so typing there appends in either mode.
    if (insertMode_ || caret_ == data_.size())
        data_.insert(caret_, byte);
    else
        data_[caret_] = byte;
    Changed();
    SetCaretIndex(caret_ + 1);
}

// A byte takes two calls, with lowNibble_ telling them apart. Typing 4 and then D at the end
// appends 40 and turns it into 4D; only the second call moves the caret. While lowNibble_ is set,
// a byte exists under the caret, because every way of moving the caret or replacing the data
// clears it.
void THexEditor::TypeDigit(int digit) {
    if (readOnly_)
        return;
    if (SelectionLength() > 0)
        DeleteSelection();
    if (!lowNibble_) {
        // The high digit begins a byte: a new one in insert mode or at the end, else the byte under the caret.
        if (insertMode_ || caret_ == data_.size())
            data_.insert(caret_, char(digit << 4));
        else
            data_[caret_] = char((uchar(data_[caret_]) & 0x0F) | (digit << 4));
        lowNibble_ = true;
        Changed();
        return;
    }
    data_[caret_] = char((uchar(data_[caret_]) & 0xF0) | digit);
    Changed();
    SetCaretIndex(caret_ + 1);
}

// A byte takes three characters in the digits, two for itself and one as a gap, and one in the
// text. With characters 8 pixels wide and 16 bytes to a line, the offsets take 72 pixels, the
// digits begin at 80 and the text at 80 + 384 + 16 = 480.
THexEditor::TLayout THexEditor::Measure() const {
    const QFontMetrics metrics(font());
    TLayout layout;
    layout.Char = metrics.horizontalAdvance(u'0');
    layout.Line = metrics.height();
    layout.OffsetWidth = layout.Char * 8 + kMargin * 2;
    layout.HexLeft = layout.OffsetWidth + kMargin * 2;
    layout.TextLeft = layout.HexLeft + lineSize_ * layout.Char * 3 + layout.Char * 2;
    return layout;
}

QSize THexEditor::sizeHint() const {
    const TLayout layout = Measure();
    return {layout.TextLeft + lineSize_ * layout.Char + kMargin * 2 + verticalScrollBar()->sizeHint().width(),
            layout.Line * 16};
}

void THexEditor::UpdateScrollBars() {
    const TLayout layout = Measure();
    // The extra line gives the caret a place after a full last line: 32 bytes at 16 to a line make
    // 3 lines, the last one empty.
    const qsizetype lines = data_.size() / lineSize_ + 1;
    // At least one line counts as visible, even while the viewport is lower than a line.
    const int visible = std::max(viewport()->height() / layout.Line, 1);
    verticalScrollBar()->setRange(0, int(std::max<qsizetype>(lines - visible, 0)));
    verticalScrollBar()->setPageStep(visible);
    const int width = layout.TextLeft + lineSize_ * layout.Char + kMargin;
    horizontalScrollBar()->setRange(0, std::max(width - viewport()->width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void THexEditor::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void THexEditor::EnsureCaretVisible() {
    const TLayout layout = Measure();
    const int line = int(caret_ / lineSize_);
    const int visible = std::max(viewport()->height() / layout.Line, 1);
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + visible)
        bar->setValue(line - visible + 1);
}

void THexEditor::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const TLayout layout = Measure();
    const QPalette& colors = palette();
    const int first = verticalScrollBar()->value();
    const int shift = -horizontalScrollBar()->value();
    // One more than the whole lines that fit, so that a line cut off by the lower edge is painted
    // too.
    const int lines = viewport()->height() / layout.Line + 1;
    const QFontMetrics metrics(font());
    painter.fillRect(QRect(0, 0, layout.OffsetWidth + shift, viewport()->height()),
                     colors.color(QPalette::AlternateBase));
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawLine(layout.OffsetWidth + shift, 0, layout.OffsetWidth + shift, viewport()->height());
    painter.drawLine(layout.TextLeft - layout.Char + shift, 0, layout.TextLeft - layout.Char + shift,
                     viewport()->height());
    const qsizetype selectionStart = SelectionStart();
    const qsizetype selectionEnd = selectionStart + SelectionLength();
    for (int line = 0; line < lines; ++line) {
        const qsizetype offset = qsizetype(first + line) * lineSize_;
        // An offset equal to the size still gets its line, since the caret can stand there.
        if (offset > data_.size())
            break;
        const int y = line * layout.Line;
        const int baseline = y + metrics.ascent();
        painter.setPen(colors.color(QPalette::PlaceholderText));
        painter.drawText(kMargin + shift, baseline, QString("%1").arg(offset, 8, 16, QChar(u'0')).toUpper());
        for (int column = 0; column < lineSize_ && offset + column < data_.size(); ++column) {
            const qsizetype index = offset + column;
            const QRect digits(layout.HexLeft + column * layout.Char * 3 + shift, y, layout.Char * 2, layout.Line);
            const QRect character(layout.TextLeft + column * layout.Char + shift, y, layout.Char, layout.Line);
            const bool selected = index >= selectionStart && index < selectionEnd;
            if (selected) {
                // The highlight also covers the gap to the next byte, except in the last column,
                // so that a selection looks unbroken.
                painter.fillRect(digits.adjusted(0, 0, column + 1 < lineSize_ ? layout.Char : 0, 0),
                                 colors.color(QPalette::Highlight));
                painter.fillRect(character, colors.color(QPalette::Highlight));
            }
            const QColor text = selected ? colors.color(QPalette::HighlightedText) : colors.color(QPalette::Text);
            // Every other byte in the link colour, so that long runs of digits can be counted.
            painter.setPen(selected ? text : column % 2 == 0 ? colors.color(QPalette::Link) : text);
            // Without the cast, bytes from 80 up would be negative where char is signed and print
            // as more than two digits.
            painter.drawText(digits.left(), baseline,
                             QString("%1").arg(uchar(data_[index]), 2, 16, QChar(u'0')).toUpper());
            painter.setPen(text);
            painter.drawText(character.left(), baseline, QString(Printable(data_[index])));
        }
        // Stands outside the loop over the bytes because the caret may be behind the last one. The
        // active column gets a bar at the foot of the line, which moves one character right for
        // the low digit; the other column gets an outline of the same byte.
        if (caret_ / lineSize_ == first + line) {
            const int column = int(caret_ % lineSize_);
            const int hexX = layout.HexLeft + column * layout.Char * 3 + (lowNibble_ ? layout.Char : 0) + shift;
            const int textX = layout.TextLeft + column * layout.Char + shift;
            const QColor caret = colors.color(QPalette::Text);
            const int activeWidth = insertMode_ ? 2 : layout.Char;
            painter.fillRect(QRect(inText_ ? textX : hexX, y + layout.Line - 2, inText_ ? layout.Char : activeWidth, 2),
                             caret);
            painter.setPen(colors.color(QPalette::Mid));
            painter.drawRect(QRect(inText_ ? hexX : textX, y, layout.Char - 1, layout.Line - 1));
        }
    }
}

std::pair<qsizetype, bool> THexEditor::HitTest(QPoint point) const {
    const TLayout layout = Measure();
    const int x = point.x() + horizontalScrollBar()->value();
    const qsizetype line = verticalScrollBar()->value() + point.y() / layout.Line;
    const bool inText = x >= layout.TextLeft - layout.Char;
    // Adding half a character splits the gap between two bytes evenly. With 8-pixel characters and
    // digits from 80, x = 99 gives column 0 and x = 100 gives column 1.
    const int column =
        inText ? (x - layout.TextLeft) / layout.Char : (x - layout.HexLeft + layout.Char / 2) / (layout.Char * 3);
    // Points left of the first column or right of the last count as that column, so a click on the
    // offsets finds the first byte of the line.
    const qsizetype index = line * lineSize_ + std::clamp(column, 0, lineSize_ - 1);
    return {std::clamp<qsizetype>(index, 0, data_.size()), inText};
}

void THexEditor::mousePressEvent(QMouseEvent* event) {
    const auto [index, inText] = HitTest(event->position().toPoint());
    inText_ = inText;
    SetCaretIndex(index, event->modifiers() & Qt::ShiftModifier);
}

void THexEditor::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        SetCaretIndex(HitTest(event->position().toPoint()).first, true);
}

void THexEditor::keyPressEvent(QKeyEvent* event) {
    const bool select = event->modifiers() & Qt::ShiftModifier;
    if (event->matches(QKeySequence::Copy))
        return Copy();
    if (event->matches(QKeySequence::Cut))
        return Cut();
    if (event->matches(QKeySequence::Paste))
        return Paste();
    if (event->matches(QKeySequence::SelectAll))
        return SelectAll();
    switch (event->key()) {
    case Qt::Key_Left: return SetCaretIndex(caret_ - 1, select);
    case Qt::Key_Right: return SetCaretIndex(caret_ + 1, select);
    case Qt::Key_Up: return SetCaretIndex(caret_ - lineSize_, select);
    case Qt::Key_Down: return SetCaretIndex(caret_ + lineSize_, select);
    case Qt::Key_PageUp: return SetCaretIndex(caret_ - lineSize_ * verticalScrollBar()->pageStep(), select);
    case Qt::Key_PageDown: return SetCaretIndex(caret_ + lineSize_ * verticalScrollBar()->pageStep(), select);
    case Qt::Key_Home:
        return SetCaretIndex(event->modifiers() & Qt::ControlModifier ? 0 : caret_ - caret_ % lineSize_, select);
    case Qt::Key_End:
        // Goes to the line's last byte, or behind the last byte of the data if the line is short.
        // From caret 20 at 16 to a line that is 31, but 25 when there are only 25 bytes.
        return SetCaretIndex(event->modifiers() & Qt::ControlModifier
                                 ? data_.size()
                                 : std::min(caret_ - caret_ % lineSize_ + lineSize_ - 1, data_.size()),
                             select);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return SetInTextColumn(!inText_);
    case Qt::Key_Insert: return SetInsertMode(!insertMode_);
    case Qt::Key_Delete:
        if (SelectionLength() == 0 && caret_ < data_.size())
            Select(caret_, 1);
        return DeleteSelection();
    case Qt::Key_Backspace:
        // With nothing selected, the byte before the caret is selected first, to give
        // DeleteSelection a range; at index 0 there is none, and nothing happens.
        if (SelectionLength() == 0 && caret_ > 0)
            Select(caret_ - 1, 1);
        return DeleteSelection();
    default: break;
    }
    if (!event->text().isEmpty() && event->text()[0].isPrint() && !(event->modifiers() & Qt::ControlModifier))
        return TypeText(event->text());
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace morvane
