/*
 * Drives a memo form and its editor with simulated keys and scripted dialogs, then checks the
 * text, the selection, the messages and the saved bytes. The inherited dialogs_ answers message
 * and file boxes: a test fills Texts with file names and Buttons with answers before the call that
 * needs them, and reads Messages and LastFileRequest afterwards. Dialogs that really open are
 * worked through DriveModal, whose first callable opens the dialog and whose second acts inside
 * it.
 */
#include "editor/control/editor_control.h"
#include "editor/control/syntax_styler.h"
#include "editor/control/text_search.h"
#include "editor/frames/memo.h"
#include "editor/options/editor_options.h"
#include "gui/manager/form_manager.h"
#include "platform/files/file.h"
#include "platform/text/code_page.h"
#include "support/gui_test.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace morvane {
namespace {

class TextEdit : public TGuiTest {
protected:
    void SetUp() override {
        ShowActive(memo_);
        memo_.FocusEditor();
    }

    TfrmMemo memo_;
    // Bound while the fixture is built, so memo_ has to stay declared above it: members are
    // initialized in declaration order.
    TDBASynMemo& editor_ = memo_.Editor();
};

TEST_F(TextEdit, CountsUTF16UnitsAndTwoForALineBreak) {
    // Columns count UTF-16 units from 1: é takes 1, the emoji 2 and 3, so column 4 lies just
    // before x.
    memo_.SetText("é😀x\nab");
    editor_.SetCaretPos({4, 1});
    QTest::keyClicks(&editor_, "y");
    EXPECT_EQ(memo_.GetText(), "é😀yx\r\nab");
    EXPECT_EQ(memo_.GetStatusText(), "    1:     5");
    EXPECT_EQ(editor_.PosToCharIndex({2, 2}), 8);
    EXPECT_EQ(editor_.CharIndexToPos(8), (TCaretPos{2, 2}));
    editor_.SelectRange(0, 4);
    QTest::keyClick(&editor_, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(memo_.GetSelText(), "É😀Y");
}

TEST_F(TextEdit, IndentsNewLinesAndTabsToTheWordAbove) {
    QTest::keyClicks(&editor_, "  select a");
    QTest::keyClick(&editor_, Qt::Key_Return);
    // Return repeats the two leading spaces. After "from" the caret is in column 7, and the next
    // word above, a, starts in column 10, so the tab becomes three spaces.
    QTest::keyClicks(&editor_, "from\tb");
    EXPECT_EQ(memo_.GetText(), "  select a\r\n  from   b");
    EXPECT_TRUE(memo_.GetModified());
}

TEST_F(TextEdit, ReplaceAllAsksUntilYesToAll) {
    memo_.SetText("é a a\na a");
    // There are four matches but three questions: Yes replaces the first, No keeps the second, and
    // Yes to All replaces the third and the fourth without asking again.
    dialogs_.Buttons = {"Yes", "No", "Yes to All"};
    DriveModal([&] { QTest::keyClick(&editor_, Qt::Key_H, Qt::ControlModifier); },
               [](QWidget& dialog) {
                   TypeInto(Child<QComboBox>(dialog, "cbFind"), "a");
                   TypeInto(Child<QComboBox>(dialog, "cbReplace"), "long");
                   Screenshots(dialog, "editor_replace");
                   Click(dialog, "Replace All");
               });
    EXPECT_EQ(memo_.GetText(), "é long a\r\nlong long");
    EXPECT_EQ(dialogs_.Messages, QStringList(3, "Replace this occurence of 'a'?"));
    editor_.Undo();
    EXPECT_EQ(memo_.GetText(), "é a a\r\na a");
}

// Replace All of many matches is one edit of the document, which those who follow its changes hear of once, and one
// step to undo; the line breaks between the matches stay as they were written.
TEST_F(TextEdit, ReplaceAllIsOneEditThatKeepsTheLineBreaksAsWritten) {
    const TScratchFolder folder;
    QByteArray written;
    // Even passes hold two matches and a lone CR, odd ones one match and a lone LF inside quotes,
    // which makes 300 matches among all three kinds of line break.
    for (int line = 0; line < 200; ++line)
        written += line % 2 ? "x = 'a\nb'\r\n" : "x\rx\r\n";
    dialogs_.Texts = {folder.Write("many.txt", written)};
    ASSERT_TRUE(memo_.OpenFile());
    int changes = 0;
    const TSubscription counted = memo_.GetChangeNotifier().Subscribe([&] { ++changes; });
    const TSearchInfo search = {.FindText = "x", .ReplaceText = "yy", .Options = TSearchOptions(soReplaceAll)};
    ASSERT_TRUE(ReplaceNextMatch(editor_, search, {}));
    EXPECT_LE(changes, 2) << "one removal and one insertion";
    dialogs_.Texts = {folder.Path("out.txt")};
    ASSERT_TRUE(memo_.SaveFile());
    EXPECT_EQ(folder.Read("out.txt"), QByteArray(written).replace("x", "yy"));
    editor_.Undo();
    dialogs_.Texts = {folder.Path("undone.txt")};
    ASSERT_TRUE(memo_.SaveFile());
    EXPECT_EQ(folder.Read("undone.txt"), written);
}

TEST_F(TextEdit, SearchesBackwardByWordAndByExpression) {
    memo_.SetText("ab Ab\nabc");
    // Case is ignored here. Going backward over the whole text, the search passes over abc as a
    // longer word and meets Ab at index 3 first.
    TSearchInfo search = {.FindText = "ab", .Backward = true, .Options = soWholeWords};
    EXPECT_TRUE(FindNextMatch(editor_, search));
    EXPECT_EQ(editor_.GetSelStart(), 3);
    // From here the search goes on from the current selection: it reaches ab at index 0, then
    // finds nothing and leaves no selection.
    search.EntireScope = false;
    EXPECT_TRUE(FindNextMatch(editor_, search));
    EXPECT_FALSE(FindNextMatch(editor_, search));
    EXPECT_TRUE(editor_.IsSelectionEmpty());

    // Assigning a whole new value also drops Backward and restores the default of EntireScope. The
    // $ matches at the end of each line, so both lines change, and $1 puts back the captured
    // letter.
    search = {.FindText = "(.)$", .ReplaceText = "<$1>", .Options = TSearchOptions(soRegularExpression) | soReplaceAll};
    EXPECT_TRUE(ReplaceNextMatch(editor_, search, {}));
    EXPECT_EQ(memo_.GetText(), "ab A<b>\r\nab<c>");
    search.FindText = "(";
    EXPECT_THROW(FindNextMatch(editor_, search), EError);
}

TEST_F(TextEdit, ReplaceInSelectedLinesLeavesTheLineBelowAlone) {
    memo_.SetText("a\nb\nc\nd");
    editor_.SetCaretPos({1, 2});
    QTest::keyClick(&editor_, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&editor_, Qt::Key_Down, Qt::ShiftModifier);
    DriveModal([&] { QTest::keyClick(&editor_, Qt::Key_H, Qt::ControlModifier); },
               [](QWidget& dialog) {
                   TypeInto(Child<QComboBox>(dialog, "cbFind"), "^");
                   TypeInto(Child<QComboBox>(dialog, "cbReplace"), "-- ");
                   Child<QCheckBox>(dialog, "chReg").setChecked(true);
                   Child<QCheckBox>(dialog, "chPrompt").setChecked(false);
                   // Only the wanted button is switched on; every other one is set to the state it
                   // has at that moment, which changes nothing.
                   for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
                       button->setChecked(button->text() == "&Selected text" ? true : button->isChecked());
                   Click(dialog, "Replace All");
               });
    EXPECT_EQ(memo_.GetText(), "a\r\n-- b\r\n-- c\r\nd");
}

TEST_F(TextEdit, WritesBackTheEncodingThatItRead) {
    const QString text = "é\r\nb";
    // Neither of these two has a byte-order mark. In Latin-1 é is the byte E9, which followed by
    // CR is not valid UTF-8, so the two can be told apart by their contents.
    QList<QByteArray> samples = {text.toUtf8(), text.toLatin1()};
    for (const int codePage : {kCodePageUtf8, kCodePageUtf16, kCodePageUtf16BE, kCodePageUtf32})
        samples << ByteOrderMark(codePage) + EncodeText(text, codePage);
    for (QByteArray bytes : samples) {
        QBuffer input(&bytes), output;
        input.open(QIODevice::ReadOnly);
        output.open(QIODevice::WriteOnly);
        memo_.LoadFromStream(input);
        EXPECT_EQ(memo_.GetText(), text);
        memo_.SaveToStream(output);
        EXPECT_EQ(output.data(), bytes);
    }
}

TEST_F(TextEdit, SaveDialogOffersTheEncodingOfTheOpenedFile) {
    const TScratchFolder folder;
    const QByteArray bytes = ByteOrderMark(kCodePageUtf16) + EncodeText(QString("я"), kCodePageUtf16);
    dialogs_.Texts = {folder.Write("in.sql", bytes), folder.Path("out.sql")};
    ASSERT_TRUE(memo_.OpenFile() && memo_.SaveFile());
    EXPECT_EQ(ReadWholeFile(folder.Path("out.sql")), bytes);
}

// A Latin-1 file opened as UTF-8 is told and read in the locale's page; every byte, the five that 1252 leaves
// undefined and each kind of line break among them, comes back in a save.
TEST_F(TextEdit, ALegacyFileIsToldOfAndEveryByteSurvivesALoadAndASave) {
    const TScratchFolder folder;
    const QByteArray bytes = "SELECT 'Caf\xE9 M\xFCller\nzwei' -- \x81\x8D\x8F\x90\x9D\r\nFROM t\rWHERE 1 = 1\n";
    const QString in = folder.Write("in.sql", bytes);
    dialogs_.Texts = {in, folder.Path("out.sql")};
    ASSERT_TRUE(memo_.OpenFile());
    EXPECT_EQ(dialogs_.Messages, QStringList("The file '" + in + "' is not valid UTF8 text. It was read as ANSI."));
    // Only the start is compared, as the text given to the five undefined bytes is left open; the
    // saved file shows that they come back.
    EXPECT_TRUE(memo_.GetText().startsWith("SELECT 'Café Müller\nzwei'")) << memo_.GetText().toStdString();
    ASSERT_TRUE(memo_.SaveFile());
    EXPECT_EQ(dialogs_.LastFileRequest.Encoding, teAnsi);
    EXPECT_EQ(folder.Read("out.sql"), bytes);
}

// A new line takes the file's own line break, and a file without a byte-order mark gets none.
TEST_F(TextEdit, ASaveKeepsTheLineBreaksAndTheMarkOfTheFile) {
    const TScratchFolder folder;
    dialogs_.Texts = {folder.Write("in.sql", "SELECT 1\nFROM t\n"), folder.Path("out.sql")};
    ASSERT_TRUE(memo_.OpenFile());
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
    editor_.SetCaretPos({9, 1});
    QTest::keyClick(&editor_, Qt::Key_Return);
    editor_.SetSelText("é");
    ASSERT_TRUE(memo_.SaveFile());
    EXPECT_EQ(folder.Read("out.sql"), "SELECT 1\né\nFROM t\n");

    // An encoding chosen in the save box outweighs that of the file: the UTF-16 copy gets a mark,
    // while its line breaks stay LF.
    dialogs_.Texts = {folder.Path("utf16.sql")};
    dialogs_.Encoding = teUTF16;
    ASSERT_TRUE(memo_.SaveFile());
    EXPECT_EQ(folder.Read("utf16.sql"),
              ByteOrderMark(kCodePageUtf16) + EncodeText(u"SELECT 1\né\nFROM t\n", kCodePageUtf16));
}

TEST_F(TextEdit, ColorsTheCommentsOfEachKindOfText) {
    // Each sample ends in its comment, so the last run is the one to check. PHP needs its opening
    // tag first, since text outside it is not PHP code.
    const std::pair<THighlighterKind, const char*> cases[] = {
        {hkXML, "<!-- a -->"}, {hkHTML, "<!-- a -->"},     {hkJava, "// a"}, {hkJScript, "// a"},
        {hkCSS, "/* a */"},    {hkUnixShellScript, "# a"}, {hkINI, "; a"},   {hkPHP, "<?php // a"}};
    TfrmHighlightMemo frame;
    for (const auto& [kind, text] : cases) {
        frame.SetHighlighterKind(kind);
        frame.Memo().SetText(text);
        EXPECT_EQ(frame.Memo().Editor().Styler().GetRuns().back().Role, TTextRole::Comment) << kind;
    }
}

TEST_F(TextEdit, DialogAnswersTrueOnlyForAConfirmedChange) {
    QString text = "a\nb";
    DriveModal([&] { EXPECT_FALSE(EditText(nullptr, text)); }, [](QWidget& dialog) { Click(dialog, "OK"); });
    DriveModal([&] { EXPECT_TRUE(EditText(nullptr, text)); },
               [](QWidget& dialog) {
                   QTest::keyClicks(dialog.focusWidget(), "x");
                   Click(dialog, "OK");
               });
    EXPECT_EQ(text, "xa\nb");
}

// A value edited in the grid goes back to the database: only what the user typed may change, not every line break.
TEST_F(TextEdit, EditedValuesKeepTheirLineBreaks) {
    RegisterEditorForms(manager_.Factories);
    const std::function<bool(QString&)> editors[] = {
        [](QString& text) { return GetFormManager().EditText(text, false); },
        [](QString& text) { return EditUnicodeText(nullptr, text); }};
    for (const auto& edit : editors) {
        // The cases are LF with a break at the end, CRLF, a lone CR and no break. QPlainTextEdit
        // hands back LF for each break, so the original kind has to be restored afterwards.
        for (const QString original : {"a\nb\n", "a\r\nb", "a\rb", "a"}) {
            QString text = original;
            DriveModal([&] { EXPECT_TRUE(edit(text)); },
                       [](QWidget& dialog) {
                           QTest::keyClicks(dialog.focusWidget(), "x");
                           Click(dialog, "OK");
                       });
            EXPECT_EQ(text, "x" + original);
        }
    }
    // Nothing the dialog holds counts when the value may not be changed.
    QString text = "kept";
    DriveModal([&] { EXPECT_FALSE(EditUnicodeText(nullptr, text, {}, true)); },
               [](QWidget& dialog) {
                   // Text set from code gets past a read-only widget, so the dialog does hold a
                   // changed text when OK is clicked.
                   dialog.findChild<QPlainTextEdit*>()->setPlainText("other");
                   Click(dialog, "OK");
               });
    EXPECT_EQ(text, "kept");
}

// Opened in any encoding that the box offers and saved without a change, a file comes back byte for byte, and the
// save box offers the encoding that it was opened in: an OEM file saved as ANSI would lose its box-drawing letters.
TEST_F(TextEdit, AFileOfEachEncodingIsSavedAsItWasOpened) {
    const TScratchFolder folder;
    QByteArray all;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        all += char(byte);
    const QString wide = QString::fromUtf8("Привет 日本 \U0001D11E ı ß\r\n'a\nb'\rc");
    struct TCase {
        TNvTextFileEncoding Encoding;
        QByteArray Bytes;
    };
    // UTF-16 and UTF-32 files without a mark rely on the encoding chosen in the box; in the
    // big-endian case the mark settles the byte order. The empty files must stay empty, with no
    // mark added, and still keep their encoding.
    const QList<TCase> cases = {
        {teAnsi, "x\n" + all},
        {teOEM, "x\r\n" + all},
        {teMAC, "x\r" + all},
        {teUTF8, wide.toUtf8()},
        {teUTF8, ByteOrderMark(kCodePageUtf8) + wide.toUtf8()},
        {teUTF16, EncodeText(wide, kCodePageUtf16)},
        {teUTF16, ByteOrderMark(kCodePageUtf16BE) + EncodeText(wide, kCodePageUtf16BE)},
        {teUTF32, EncodeText(wide, kCodePageUtf32)},
        {teUTF32, ByteOrderMark(kCodePageUtf32) + EncodeText(wide, kCodePageUtf32)},
        {teUTF8, {}},
        {teUTF16, {}},
        {teAnsi, {}},
    };
    for (int n = 0; n < cases.size(); ++n) {
        const QString out = QString("out%1.sql").arg(n);
        dialogs_.Messages.clear();
        dialogs_.Encoding = cases[n].Encoding;
        dialogs_.Texts = {folder.Write(QString("in%1.sql").arg(n), cases[n].Bytes)};
        ASSERT_TRUE(memo_.OpenFile());
        // Left set, this would choose the encoding of the save itself and hide what the box
        // offers.
        dialogs_.Encoding.reset();
        dialogs_.Texts = {folder.Path(out)};
        EXPECT_TRUE(memo_.SaveFile()) << n;
        EXPECT_EQ(dialogs_.LastFileRequest.Encoding, cases[n].Encoding) << n;
        EXPECT_EQ(folder.Read(out), cases[n].Bytes) << n;
        EXPECT_TRUE(dialogs_.Messages.isEmpty()) << n << ' ' << dialogs_.Messages.join('|').toStdString();
    }
}

} // namespace
} // namespace morvane
