/*
 * Drives the hex editor with typed text, clipboard calls and key presses, and compares bytes,
 * caret and selection. Steps within a test build on each other: the caret and mode left by one
 * decide what the next changes.
 */
#include "support/widget_support.h"
#include "widgets/hex/hex_editor.h"

#include <QClipboard>

namespace morvane {
namespace {

TEST(HexEditor, DigitsOverwriteOrInsertAndTextTypesBytes) {
    THexEditor editor;
    editor.SetData("abc");
    int changes = 0;
    editor.OnChanged = [&changes] { ++changes; };
    // A digit replaces half a byte: 'a' is 0x61, so 4 makes it 0x41, 'A', and the following 2
    // makes it 0x42, 'B'.
    editor.TypeText("4");
    EXPECT_EQ(editor.Data(), QByteArray("Abc")) << "the high digit comes first";
    // The x is no hex digit, so it alters nothing and is not counted as a change.
    editor.TypeText("2x");
    EXPECT_EQ(editor.Data(), QByteArray("Bbc"));
    EXPECT_EQ(editor.CaretIndex(), 1);
    editor.SetInsertMode(true);
    // The first 0 inserts a byte and the second completes it: one new byte, two changes.
    editor.TypeText("00");
    EXPECT_EQ(editor.Data(), QByteArray("B\0bc", 4));
    editor.SetInTextColumn(true);
    editor.TypeText("Z");
    EXPECT_EQ(editor.Data(), QByteArray("B\0Zbc", 5));
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(changes, 5) << "each digit is a change";
    editor.SetReadOnly(true);
    editor.TypeText("Q");
    EXPECT_EQ(editor.Data().size(), 5);
}

TEST(HexEditor, ASelectionIsCopiedAsDigitsOrAsTextAndPastedBack) {
    THexEditor editor;
    editor.SetData(QByteArray("Hi\x01", 3));
    editor.SelectAll();
    EXPECT_EQ(editor.SelectionText(), "48 69 01");
    editor.Copy();
    // Index 3 lies behind the last byte, so the paste appends.
    editor.SetCaretIndex(3);
    editor.Paste();
    EXPECT_EQ(editor.Data(), QByteArray("Hi\x01Hi\x01", 6));
    editor.SetInTextColumn(true);
    editor.Select(0, 2);
    EXPECT_EQ(editor.SelectionText(), "Hi");
    editor.Cut();
    EXPECT_EQ(editor.Data(), QByteArray("\x01Hi\x01", 4));
    EXPECT_EQ(QApplication::clipboard()->text(), "Hi");
    editor.Clear();
    EXPECT_TRUE(editor.IsEmpty());
    EXPECT_FALSE(editor.IsModified());
}

TEST(HexEditor, KeysMoveTheCaretByBytesAndLines) {
    THexEditor editor;
    editor.SetData(QByteArray(40, 'x'));
    // Down moves one line of 16 bytes and Right one byte more, hence 17.
    QTest::keyClick(&editor, Qt::Key_Down);
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor.CaretIndex(), 17);
    EXPECT_EQ(editor.SelectionLength(), 1);
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor.CaretIndex(), 40);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.Data().size(), 39);
    editor.resize(640, 200);
    Screenshot(editor, "hex_editor");
}

} // namespace
} // namespace morvane
