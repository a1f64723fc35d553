/// Bytes shown and edited as hexadecimal digits beside their text, with the offset of each line at the left. The
/// caret stands in the digits or in the text; a selection is copied as digits from the one and as text from the
/// other.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

namespace morvane {

class THexEditor : public QAbstractScrollArea {
public:
    explicit THexEditor(QWidget* parent = nullptr);

    const QByteArray& Data() const { return data_; }
    /// Replaces the bytes, puts the caret at the start and clears the modified mark.
    void SetData(const QByteArray& data);
    bool IsEmpty() const { return data_.isEmpty(); }
    void Clear() { SetData({}); }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified);
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    /// Typing inserts bytes; otherwise it overwrites them. The Insert key switches.
    bool IsInsertMode() const { return insertMode_; }
    void SetInsertMode(bool insert);
    int LineSize() const { return lineSize_; }
    void SetLineSize(int bytes);

    /// The byte that the caret stands on, from 0; at most the number of bytes.
    qsizetype CaretIndex() const { return caret_; }
    void SetCaretIndex(qsizetype index, bool select = false);
    /// The caret is in the text column rather than in the digits.
    bool InTextColumn() const { return inText_; }
    void SetInTextColumn(bool inText);
    qsizetype SelectionStart() const { return std::min(anchor_, caret_); }
    qsizetype SelectionLength() const { return std::abs(caret_ - anchor_); }
    void Select(qsizetype start, qsizetype length);
    void SelectAll() { Select(0, data_.size()); }
    QByteArray SelectedBytes() const { return data_.mid(SelectionStart(), SelectionLength()); }

    /// The selection as "4D 6F" from the digits, or as its characters from the text column.
    QString SelectionText() const;
    void Copy() const;
    void Cut();
    /// Digits when the caret is in the digits and the clipboard holds only digits and blanks; bytes otherwise.
    void Paste();
    void DeleteSelection();
    /// Types a digit or a character at the caret, as a user would.
    void TypeText(const QString& text);

    /// After every change of the bytes.
    std::function<void()> OnChanged;
    /// After every move of the caret or of the selection.
    std::function<void()> OnCaretMoved;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TLayout {
        int Char;
        int Line;
        int OffsetWidth;
        int HexLeft;
        int TextLeft;
    };

    TLayout Measure() const;
    void UpdateScrollBars();
    void EnsureCaretVisible();
    /// The byte under a point, and whether it lies in the text column.
    std::pair<qsizetype, bool> HitTest(QPoint point) const;
    void Replace(qsizetype start, qsizetype length, const QByteArray& bytes);
    void TypeDigit(int digit);
    void TypeByte(char byte);
    void Changed();

    QByteArray data_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    /// In the digits: the caret is on the low digit of its byte.
    bool lowNibble_ = false;
    bool inText_ = false;
    bool insertMode_ = false;
    bool readOnly_ = false;
    bool modified_ = false;
    int lineSize_ = 16;
};

} // namespace morvane
