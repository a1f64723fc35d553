/*
 * Exercises the SQL editor frame as a user does, with keys, mouse, menu actions and dialogs,
 * against a test database that holds one table and one function. A fixture builds the database,
 * the frame and a reference to the frame's editor control; tests then set a text, act and compare
 * the text, markers, folds or exported output. SetText turns line breaks into CR LF, while
 * LoadText and OpenFile keep those they are given, which decides the breaks that a test expects.
 * Hooks such as OnCompleteQualifier and the factories of the manager stand in for the surrounding
 * application. Printed pages and copied C++ literals are read back by external programs.
 */
#include "editor/control/editor_control.h"
#include "editor/control/syntax_styler.h"
#include "editor/control/text_search.h"
#include "editor/sql/editor_dialogs.h"
#include "editor/sql/sql_completion.h"
#include "editor/sql/sql_edit.h"
#include "gui/objects/object_menus.h"
#include "metadata/routines/routine.h"
#include "platform/system/shell.h"
#include "settings/editor_model/code_snippets.h"
#include "settings/editor_model/editor_settings.h"
#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_parser.h"
#include "support/asa_database.h"
#include "support/gui_test.h"

#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTreeWidget>

namespace morvane {
namespace {

constexpr Qt::KeyboardModifiers kControlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The members are built in the order they are declared: editor_ refers into frame_, and frame_
// holds a pointer to the database, so database_ must come first and is destroyed last.
class SQLEdit : public TGuiTest {
protected:
    void SetUp() override {
        // Without a delay the completion list and the hint need no timer to run out, so tests wait
        // only for them to become visible.
        GetEditorOptions().CodeInsight()->CodeDelay = 0;
        frame_.SetDatabase(&database_.Database());
        frame_.resize(720, 360);
        ShowActive(frame_);
        frame_.FocusEditor();
    }

    // Lines count from 1 here and from 0 in Scintilla. The reply is a mask with one bit per
    // marker, and the shift binds tighter than the &, so marker 3 tests bit 8.
    bool HasMarker(int line, int marker) const {
        return editor_.Send(TDBASynMemo::SCI_MARKERGET, line - 1) & 1 << marker;
    }
    bool IsLineVisible(int line) const { return editor_.Send(TDBASynMemo::SCI_GETLINEVISIBLE, line - 1); }

    /// The middle of the line's height, so many pixels right of the caret position.
    QPoint PointAt(TCaretPos position, int shift = 2) const {
        // The editor gives a screen point under the line; it is mapped into the viewport and
        // raised by half a line height. A negative shift reaches left of the text, into the
        // margin.
        const QPoint below = editor_.viewport()->mapFromGlobal(editor_.ScreenPointBelow(editor_.PosToOffset(position)));
        return below + QPoint(shift, -editor_.Send(TDBASynMemo::SCI_TEXTHEIGHT) / 2);
    }
    // A disabled QAction ignores trigger(), so pending events are dealt with first to let the
    // action's state catch up with the text and selection.
    void Trigger(const QString& action) {
        Settle();
        frame_.FrameActions().Find(action)->trigger();
    }

    // The blank in "unit price" forces quotes on that name, which the completion test relies on.
    TASATestDatabase database_{
        "CREATE TABLE orders (id INTEGER, \"unit price\" NUMERIC(9,2))\nGO\n"
        "CREATE FUNCTION tax(IN amount INTEGER, IN rate INTEGER) RETURNS INTEGER BEGIN RETURN 1 END"};
    TfrmEdit frame_;
    TDBASynMemo& editor_ = frame_.Editor();
};

TEST_F(SQLEdit, DotAfterAnAliasListsTheFields) {
    frame_.SetText("SELECT  FROM orders o");
    // Column 8 lies between the two blanks, so the text becomes "SELECT o. FROM orders o". The
    // alias is declared after the caret, which means the whole statement has to be read, not just
    // the part before the dot.
    editor_.SetCaretPos({8, 1});
    QTest::keyClicks(&editor_, "o.");
    auto& list = Child<QTreeWidget>(frame_, "CompletionList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); }));
    EXPECT_EQ(list.topLevelItemCount(), 2);
    Screenshots(*list.window(), "editor_completion");
    // Down moves from id to the second field, which is inserted with quotes because of its blank.
    QTest::keyClick(&editor_, Qt::Key_Down);
    QTest::keyClick(&editor_, Qt::Key_Return);
    EXPECT_EQ(frame_.GetText(), "SELECT o.\"unit price\" FROM orders o");

    frame_.Clear();
    QTest::keyClicks(&editor_, "sel");
    QTest::keyClick(&editor_, Qt::Key_Space, Qt::ControlModifier);
    // With the list open, "ec" goes on narrowing the word to "selec"; the blank then accepts the
    // entry and is itself inserted after it.
    QTest::keyClicks(&editor_, "ec ");
    EXPECT_EQ(frame_.GetText(), "SELECT ");
}

// A dot inside a name is part of it: the chosen object is inserted as one name, under its schema where listed so.
// An equals sign belongs to the word before the dot, as in "a=b": only a name that stands alone is a qualifier.
TEST_F(SQLEdit, AnEqualsSignDoesNotEndTheQualifier) {
    auto& list = Child<QTreeWidget>(frame_, "CompletionList");
    // In the second text the word before the last dot reads "id=o", which is no alias, so even an
    // explicit request brings up no list.
    for (const auto& [typed, shown] : {std::pair("o.id = o.", true), std::pair("o.id=o.", false)}) {
        frame_.SetText("SELECT * FROM orders o WHERE ");
        editor_.SetCaretPos({30, 1});
        QTest::keyClicks(&editor_, typed);
        QTest::keyClick(&editor_, Qt::Key_Space, Qt::ControlModifier);
        // One of the cases expects no list, so there is nothing to wait for; events are settled
        // before looking.
        Settle();
        EXPECT_EQ(list.isVisible(), shown) << typed;
        QTest::keyClick(&editor_, Qt::Key_Escape);
    }
}

TEST_F(SQLEdit, AnObjectWhoseNameHoldsADotIsInsertedAsOneName) {
    database_.Run("CREATE TABLE \"a.b\" (x INTEGER)");
    // The new table exists in the database only; the metadata that completion reads must be loaded
    // again to know it.
    database_.Load();
    auto& list = Child<QTreeWidget>(frame_, "CompletionList");
    // A typed dot opens the list by itself; other text needs Ctrl+Space. An ASSERT in here leaves
    // only the lambda, so the comparison after the call still runs and reports the text that was
    // reached.
    const auto choose = [&](const QString& typed, const QString& caption) {
        frame_.Clear();
        QTest::keyClicks(&editor_, typed);
        if (!typed.endsWith(u'.'))
            QTest::keyClick(&editor_, Qt::Key_Space, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); })) << typed.toStdString();
        const QList<QTreeWidgetItem*> found = list.findItems(caption, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        list.setCurrentItem(found.first());
        QTest::keyClick(&editor_, Qt::Key_Return);
    };
    choose("SELECT * FROM DBA.", "a.b");
    EXPECT_EQ(frame_.GetText(), "SELECT * FROM DBA.\"a.b\"");
    // Without a qualifier the caption carries the schema. Splitting "DBA.a.b" at its last dot
    // would give a wrong name; the insertion must quote a.b as one part.
    choose("SELECT * FROM ", "DBA.a.b");
    EXPECT_EQ(frame_.GetText(), "SELECT * FROM DBA.\"a.b\"");
}

// A quote inside a quoted name is written twice, and the name goes on before it.
TEST_F(SQLEdit, DotAfterANameWithAQuoteInItListsItsFields) {
    database_.Run("CREATE TABLE \"t\"\"q\" (y INTEGER)");
    database_.Load();
    auto& list = Child<QTreeWidget>(frame_, "CompletionList");
    // The first text has no FROM, so the quoted name itself must be resolved; the second gets to
    // the same table through the alias w.
    for (const QString typed : {"SELECT \"t\"\"q\".", "SELECT * FROM DBA.\"t\"\"q\" AS w WHERE w."}) {
        frame_.Clear();
        QTest::keyClicks(&editor_, typed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); })) << typed.toStdString();
        ASSERT_EQ(list.topLevelItemCount(), 1) << typed.toStdString();
        EXPECT_EQ(list.topLevelItem(0)->text(1), "y");
        QTest::keyClick(&editor_, Qt::Key_Escape);
    }
}

TEST_F(SQLEdit, NameTypedInFullIsNotReplacedByALongerOne) {
    // The longer name stands first on purpose: taking the first entry that begins with "cost"
    // would insert cost_net. The exact match has to win when the blank accepts.
    frame_.OnCompleteQualifier = [](const QString&, TCompletionList& list) {
        list.Items = {{TCompletionKind::Field, "cost_net"}, {TCompletionKind::Field, "cost"}};
    };
    QTest::keyClicks(&editor_, "t.");
    QTest::keyClick(&editor_, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClicks(&editor_, "cost ");
    EXPECT_EQ(frame_.GetText(), "t.\"cost\" ");
}

TEST_F(SQLEdit, QualifierChoosesTheList) {
    // An empty title stands for an empty list. In the second case the unfinished "i" is no part of
    // the qualifier, which is "DBA".orders. "nobody.orders." shows that a known table under an
    // unknown schema is not accepted by its name alone.
    const std::pair<QString, QString> cases[] = {{"DBA.", "Objects of schema DBA"},
                                                 {"x=\"DBA\".orders.i", "Fields of table"},
                                                 {"orders.", "Fields of table"},
                                                 {"nobody.orders.", ""},
                                                 {"unknown.", ""},
                                                 {"ord", "All database objects"}};
    for (const auto& [text, title] : cases) {
        const TCompletionList list = BuildCompletionList(text, text.size(), &database_.Database());
        // With a title expected, both the title and the presence of items are checked; without
        // one, only that there are no items.
        EXPECT_TRUE(title.isEmpty() ? list.Items.isEmpty() : list.Title.startsWith(title) && !list.Items.isEmpty())
            << text.toStdString();
    }
}

TEST_F(SQLEdit, HintShowsTheCurrentParameterInBold) {
    // The hint needs the function's parameters, so its details are loaded before the call is
    // typed.
    database_.Database().RefreshListsOfClasses({TMetaFunction::StaticClass()}, rfDetails);
    frame_.ParamHintsEnabled = true;
    QTest::keyClicks(&editor_, "SELECT tax(1, ");
    auto& hint = Child<QLabel>(frame_, "ParameterHint");
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint.isVisible(); }));
    // The caret stands after the first comma, so amount comes before the bold part and rate inside
    // it. "INT" also matches INTEGER.
    EXPECT_TRUE(hint.text().contains(
        QRegularExpression("amount.*<b>.*rate.*</b>\\): INT", QRegularExpression::CaseInsensitiveOption)));
    Screenshots(hint, "editor_hint");
    QTest::keyClick(&editor_, Qt::Key_Escape);
    EXPECT_FALSE(hint.isVisible());
}

TEST_F(SQLEdit, CommentingIsOneUndoStep) {
    // The é takes two bytes in UTF-8, so the closing mark lands after b only if characters and
    // bytes are not mixed up.
    frame_.SetText("é\nb");
    editor_.SelectAll();
    QTest::keyClick(&editor_, Qt::Key_Greater, kControlShift);
    EXPECT_EQ(frame_.GetText(), "/*é\r\nb*/");
    // One Ctrl+Z must take away both the opening and the closing mark.
    QTest::keyClick(&editor_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(frame_.GetText(), "é\r\nb");
}

TEST_F(SQLEdit, FoldingOnlyHidesLines) {
    const QString script = "SELECT a\r\nFROM orders\r\nGO\r\nSELECT 1\r\nFROM orders";
    frame_.SetText(script);
    QTest::keyClick(&editor_, Qt::Key_Minus, kControlShift | Qt::KeypadModifier);
    ASSERT_FALSE(IsLineVisible(2) || IsLineVisible(5));
    EXPECT_EQ(frame_.GetText(), script);
    editor_.SetCaretPos({1, 4});
    QTest::keyClick(&editor_, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&editor_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "SELECT 1\r\nFROM orders");
    // Both occurrences of orders stand on hidden lines, so replacing has to reach into folds.
    ReplaceNextMatch(editor_, {.FindText = "orders", .ReplaceText = "t", .Options = soReplaceAll}, {});
    EXPECT_EQ(frame_.GetText(), QString(script).replace("orders", "t"));
}

TEST_F(SQLEdit, MouseFoldsPeeksAndUnfolds) {
    frame_.SetText("SELECT a\nFROM orders");
    Settle();
    // Ten pixels left of the first character is the fold mark in the margin.
    QTest::mouseClick(editor_.viewport(), Qt::LeftButton, {}, PointAt({1, 1}, -10));
    ASSERT_FALSE(IsLineVisible(2));
    // "SELECT a" ends before column 9, and the mark for the folded lines is drawn just right of
    // it.
    const QPoint ellipsis = PointAt({9, 1}, 20);
    // The event is sent straight to the viewport, so the hint does not depend on where the real
    // pointer is.
    QMouseEvent move(QEvent::MouseMove, ellipsis, editor_.viewport()->mapToGlobal(ellipsis), {}, {}, {});
    QApplication::sendEvent(editor_.viewport(), &move);
    EXPECT_TRUE(std::ranges::any_of(editor_.findChildren<QLabel*>(), [](const QLabel* hint) {
        return hint->isVisible() && hint->text() == "FROM orders";
    }));
    QTest::mouseDClick(editor_.viewport(), Qt::LeftButton, {}, ellipsis);
    EXPECT_TRUE(IsLineVisible(2));
}

TEST_F(SQLEdit, OwnerColorsLinesAndDotsTheGutter) {
    frame_.SetText("a\nb");
    // The handler captures this variable by reference, so changing it later changes the answer
    // without telling the editor; the next painting must ask again.
    int special = 2;
    editor_.OnSpecialLineColors = [&](int line) {
        return line == special ? std::optional(TLineColors{clWhite, clGreen}) : std::nullopt;
    };
    editor_.OnGutterMark = [](int line) { return line == 1 ? std::optional(QColor(Qt::red)) : std::nullopt; };
    const auto colorAt = [&](QPoint point) { return editor_.viewport()->grab().toImage().pixelColor(point); };
    // Fifty pixels right of "b" there is no text, so this proves that the colour fills the line
    // and not just its characters. clGreen is Qt's darkGreen.
    EXPECT_EQ(colorAt(PointAt({2, 2}, 50)), QColor(Qt::darkGreen));
    EXPECT_EQ(colorAt({8, PointAt({1, 1}).y()}), QColor(Qt::red));
    special = 1;
    EXPECT_NE(colorAt(PointAt({2, 2}, 50)), QColor(Qt::darkGreen));
    // The editor outlives this body and the handler refers to a local variable, so it is taken off
    // before that variable goes. The gutter handler captures nothing and may stay.
    editor_.OnSpecialLineColors = nullptr;
}

TEST_F(SQLEdit, DesignQueryTakesTheSelectionElseTheWholeText) {
    manager_.Factories.QueryBuilder = [](QString& text, TMetaDatabase&) { return (text = u'<' + text + u'>'), true; };
    frame_.SetText("a b");
    // Without a selection all of "a b" becomes "<a b>". Range 1 to 2 then covers only the a, which
    // gives "<<a> b>". The third trigger has no database and must change nothing.
    Trigger("aDesignQuery");
    editor_.SelectRange(1, 2);
    Trigger("aDesignQuery");
    frame_.SetDatabase(nullptr);
    Trigger("aDesignQuery");
    EXPECT_EQ(frame_.GetText(), "<<a> b>");
}

TEST_F(SQLEdit, ADesignedQueryIsShownFromItsStart) {
    manager_.Factories.QueryBuilder = [](QString& text, TMetaDatabase&) {
        return (text = "SELECT\r\n  a\r\nFROM\r\n  t\r\nWHERE\r\n  a > 1"), true;
    };
    frame_.SetText("SELECT a FROM t WHERE a > 1" + QString(300, u' ') + "-- end");
    // The query has 27 characters and 300 blanks follow, so column 330 lies in the closing
    // comment, far to the right of the visible part.
    editor_.SetCaretPos({330, 1});
    editor_.ScrollToCaret();
    // Confirms that the view really was scrolled; otherwise the zero after the action would prove
    // nothing.
    EXPECT_GT(editor_.horizontalScrollBar()->value(), 0);
    Trigger("aDesignQuery");
    EXPECT_EQ(editor_.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(editor_.GetCaretPos(), TCaretPos());
}

// A comment that stands between terminators is neither a statement nor a failure.
// Formatting is no choice of line breaks: a file of LF, a literal's among them, is saved in LF.
TEST_F(SQLEdit, FormattedCodeKeepsTheLineBreaksOfItsFile) {
    const TScratchFolder folder;
    // The two texts answer the file dialogs in order: the first is the file to open, the second
    // the name to save under.
    dialogs_.Texts = {folder.Write("in.sql", "select 'a\nb' from t\ngo\nselect b from u\n"), folder.Path("out.sql")};
    ASSERT_TRUE(frame_.OpenFile());
    DriveModal([&] { frame_.FormatCode(); }, [](QWidget& dialog) { Click(dialog, "OK"); });
    ASSERT_TRUE(frame_.SaveFile());
    const QByteArray saved = folder.Read("out.sql");
    // The literal keeps its LF, and the added terminator and blank line use LF as well.
    EXPECT_TRUE(saved.startsWith("select \n  'a\nb' \nfrom t\nGO\n\nselect")) << saved.toStdString();
    EXPECT_FALSE(saved.contains('\r')) << saved.toStdString();
}

// A line break inside a string or a quoted name is data: no mode of the text and no reformatting changes it.
TEST_F(SQLEdit, ALineBreakInsideALiteralStaysAsWrittenInEveryMode) {
    struct TCase {
        const char* Name;
        const char* FileBreak; // nullptr: a new text
        const char* LiteralBreak;
    };
    // Each row pairs a text with a literal whose break differs from the text's own; a new text
    // uses CR LF.
    const TCase cases[] = {{"new text, LF", nullptr, "\n"},
                           {"new text, CR", nullptr, "\r"},
                           {"LF file, CR LF", "\n", "\r\n"},
                           {"CR LF file, LF", "\r\n", "\n"},
                           {"CR LF file, CR", "\r\n", "\r"}};
    const TScratchFolder folder;
    for (const TCase& row : cases) {
        const QByteArray lit = row.LiteralBreak;
        const QByteArray sql = "select 'a" + lit + "b' as \"x" + lit + "y\" from t";
        if (row.FileBreak) {
            // The two literal breaks come before the two around "go" and are equal in number, so
            // neither the first break nor a count of all of them tells the file's mode; only those
            // outside literals do.
            dialogs_.Texts = {folder.Write("in.sql", sql + row.FileBreak + "go" + row.FileBreak + "select 1")};
            ASSERT_TRUE(frame_.OpenFile()) << row.Name;
        } else {
            frame_.SetText(QString::fromUtf8(sql));
        }
        const QString before = frame_.GetText();
        EXPECT_TRUE(before.contains(QString::fromUtf8("'a" + lit + "b'"))) << row.Name << ": " << before.toStdString();
        DriveModal([&] { frame_.FormatCode(); }, [](QWidget& dialog) { Click(dialog, "OK"); });
        const QString after = frame_.GetText();
        EXPECT_TRUE(after.contains(QString::fromUtf8("'a" + lit + "b'"))) << row.Name << ": " << after.toStdString();
        EXPECT_TRUE(after.contains(QString::fromUtf8("\"x" + lit + "y\""))) << row.Name << ": " << after.toStdString();
        // Outside the literals the text keeps its mode's break.
        const QString outside =
            QString(after).remove(QString::fromUtf8("'a" + lit + "b'")).remove(QString::fromUtf8("\"x" + lit + "y\""));
        const QString mode = row.FileBreak ? QString::fromLatin1(row.FileBreak) : QStringLiteral("\r\n");
        // In an LF text a CR is foreign, and in a CR text an LF is. In CR LF both belong, so a
        // doubled CR is looked for, as left by a break that was converted twice.
        EXPECT_EQ(outside.count(mode == "\n" ? "\r" : mode == "\r" ? "\n" : "\r\r"), 0) << row.Name;
        // Without this the check above could pass on a text that has lost its line breaks
        // altogether.
        EXPECT_GT(outside.count(mode), 0) << row.Name;
    }
}

TEST_F(SQLEdit, FormatCodeLosesNoComment) {
    frame_.SetText("-- one\nSELECT a /* two */ FROM t -- three\nGO\n/* four */\nGO\nDELETE FROM t\nGO\n-- five");
    std::pair<int, int> counts;
    frame_.OnFormatted = [&](int statements, int failed) { counts = {statements, failed}; };
    DriveModal([&] { frame_.FormatCode(); }, [](QWidget& dialog) { Click(dialog, "OK"); });
    for (const char* comment : {"-- one", "/* two */", "-- three", "/* four */", "-- five"})
        EXPECT_TRUE(frame_.GetText().contains(comment)) << comment << " in " << frame_.GetText().toStdString();
    EXPECT_EQ(counts, std::pair(2, 0));
    // No terminator is added after a trailing comment, since no statement stands there.
    EXPECT_TRUE(frame_.GetText().endsWith("GO\r\n\r\n-- five")) << frame_.GetText().toStdString();
}

// A file keeps its own line breaks in the editor, and its statements are those of the same text in CR LF.
TEST_F(SQLEdit, AFileOfOtherLineBreaksSplitsIntoTheSameStatements) {
    for (const QString breaks : {"\n", "\r", "\r\n"}) {
        // The replacement also changes the break inside the literal. With a lone CR, the comment
        // "-- one" must end at that CR, or it would swallow the GO and the first two statements
        // would become one.
        editor_.LoadText(QString("SELECT 1 -- one\nGO\nSELECT 'a\nb'\nGO\nSELECT 3").replace("\n", breaks));
        const QStringList statements = frame_.SplitStatements();
        ASSERT_EQ(statements.size(), 3) << statements.join('|').toStdString();
        EXPECT_EQ(statements[1].trimmed(), QString("SELECT 'a\nb'").replace("\n", breaks));
    }
}

// Without colours an export is still the text, each line as it was.
TEST_F(SQLEdit, ExportsAPlainTextToFiles) {
    const TScratchFolder folder;
    frame_.SetHighlighterKind(hkPlainText);
    frame_.SetText("a < b\n{c}");
    dialogs_.Texts = {folder.Path("plain.html"), folder.Path("plain.rtf")};
    Trigger("aExportTextToHTML");
    Trigger("aExportTextToRTF");
    // The parser undoes the HTML escapes and prints only what stands inside the pre element;
    // newline='' keeps Python from turning CR LF into LF.
    const TProcessResult read =
        Shell().Run("/usr/bin/python3", {"-c",
                                         "import html.parser, sys\n"
                                         "class Text(html.parser.HTMLParser):\n"
                                         "    inside = False\n"
                                         "    def handle_starttag(self, tag, attrs): self.inside |= tag == 'pre'\n"
                                         "    def handle_endtag(self, tag): self.inside &= tag != 'pre'\n"
                                         "    def handle_data(self, data): self.inside and sys.stdout.write(data)\n"
                                         "Text().feed(open(sys.argv[1], encoding='utf-8', newline='').read())",
                                         folder.Path("plain.html")});
    EXPECT_EQ(read.Output, "a < b\r\n{c}");
    // In RTF a brace opens a group, so the braces of the text must be escaped, and each line ends
    // in \par.
    EXPECT_TRUE(folder.Read("plain.rtf").contains("a < b\\par\r\n\\{c\\}")) << folder.Read("plain.rtf").toStdString();
}

TEST_F(SQLEdit, ExportsToTheClipboardAndPreviewsThePrint) {
    frame_.SetText("SELECT 'я' a");
    Trigger("aCopyAsDelphiString");
    // A Delphi string doubles the quotes inside it, so 'я' gets two on either side.
    EXPECT_EQ(QApplication::clipboard()->text(), "'SELECT ''я'' a'");
    Trigger("aExportTextToHTMLClipboard");
    EXPECT_TRUE(QApplication::clipboard()->text().contains("'я'</span>"));
    Trigger("aExportTextToRTFClipborard");
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->data("text/rtf").startsWith("{\\rtf1"));
    DriveModal([&] { Trigger("aPreview"); }, [](QWidget& dialog) { Screenshot(dialog, "editor_preview"); });
}

// The printed page holds the lines as the editor shows them, one below the other, whatever breaks the text has.
TEST_F(SQLEdit, PrintsEachLineOnce) {
    const TScratchFolder folder;
    for (const QString breaks : {"\r\n", "\n"}) {
        editor_.LoadText(QString("SELECT 'ä' AS a\nFROM orders\nGO\nSELECT 2").replace("\n", breaks));
        // Setting a file name makes the dialog print to a PDF, so no printer is needed. Both
        // rounds write the same file, which is read back before the next one.
        DriveModal([&] { Trigger("aPrint"); },
                   [&](QWidget& dialog) {
                       Child<QLineEdit>(dialog, "filename").setText(folder.Path("printed.pdf"));
                       static_cast<QPrintDialog&>(dialog).accept();
                   });
        const TProcessResult read =
            Shell().Run("/usr/bin/pdftotext", {"-layout", "-enc", "UTF-8", folder.Path("printed.pdf"), "-"});
        // A line printed twice, or a break taken for two, would put something between these lines
        // and spoil the match.
        EXPECT_TRUE(read.Output.startsWith("SELECT 'ä' AS a\nFROM orders\nGO\nSELECT 2\n"))
            << breaks.size() << ": " << read.Output.toStdString();
    }
}

// A C++ compiler reads the copied literal back: each line is a literal of its own, joined as C++ joins them.
TEST_F(SQLEdit, CopiesTextAsACppStringThatCompiles) {
    frame_.SetText("SELECT \"a\\b\"\nFROM t");
    Trigger("aCopyAsCppString");
    const TScratchFolder folder;
    // The compiler itself compares the literal with the expected text in a static_assert, which is
    // evaluated even with -fsyntax-only, so nothing has to be run. The CR LF of the editor is
    // expected as a plain \n.
    const QString source = "#include <string_view>\nconstexpr char text[] = " + QApplication::clipboard()->text() +
                           ";\nstatic_assert(std::string_view(text) == \"SELECT \\\"a\\\\b\\\"\\nFROM t\");\n";
    folder.Write("literal.cpp", source.toUtf8());
    const TProcessResult compiled =
        Shell().Run("/usr/bin/g++", {"-std=c++20", "-fsyntax-only", folder.Path("literal.cpp")});
    EXPECT_EQ(compiled.ExitCode, 0) << compiled.Output.toStdString();
}

// A file keeps its own line breaks in the editor; each of them still ends a literal of its own.
TEST_F(SQLEdit, CopiesTheTextOfAFileOfAnyLineBreaksAsACppString) {
    const TScratchFolder folder;
    for (const QByteArray breaks : {"\r", "\n", "\r\n"}) {
        // The text ends with a break, so the last literal must end in \n too and no empty line may
        // follow it.
        dialogs_.Texts = {folder.Write("in.sql", "SELECT 1" + breaks + "FROM t" + breaks)};
        ASSERT_TRUE(frame_.OpenFile());
        Trigger("aCopyAsCppString");
        const QString source = "#include <string_view>\nconstexpr char text[] = " + QApplication::clipboard()->text() +
                               ";\nstatic_assert(std::string_view(text) == \"SELECT 1\\nFROM t\\n\");\n";
        folder.Write("literal.cpp", source.toUtf8());
        const TProcessResult compiled =
            Shell().Run("/usr/bin/g++", {"-std=c++20", "-fsyntax-only", folder.Path("literal.cpp")});
        EXPECT_EQ(compiled.ExitCode, 0) << breaks.toHex().toStdString() << compiled.Output.toStdString();
    }
}

TEST_F(SQLEdit, CollapseSelectedFoldsTheNewRegion) {
    frame_.SetText("a\nb\nc");
    // "a", CR, LF and "b" are four characters, so the selection ends before the second line break
    // and leaves "c" outside the region.
    editor_.SelectRange(0, 4);
    dialogs_.Texts = {"Head*/er"};
    QTest::keyClick(&editor_, Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(frame_.GetText(), "/* REGION Header */\r\na\r\nb\r\n/* ENDREGION */\r\nc");
    EXPECT_TRUE(!IsLineVisible(4) && IsLineVisible(5));
}

TEST_F(SQLEdit, MarkerFollowsSaveAndUndo) {
    frame_.SetChangeMarkersEnabled(true);
    frame_.SetText("a\nb");
    editor_.SetCaretPos({1, 2});
    QTest::keyClicks(&editor_, "xy");
    EXPECT_TRUE(HasMarker(2, TDBASynMemo::kModifiedMarker) && !HasMarker(1, TDBASynMemo::kModifiedMarker));
    frame_.MarkChangesSaved();
    EXPECT_TRUE(HasMarker(2, TDBASynMemo::kSavedMarker) && !HasMarker(2, TDBASynMemo::kModifiedMarker));
    // Undo goes back past the save, so the line differs from the saved text and counts as
    // modified; Redo returns to exactly what was saved.
    editor_.Undo();
    EXPECT_TRUE(HasMarker(2, TDBASynMemo::kModifiedMarker));
    editor_.Redo();
    EXPECT_TRUE(HasMarker(2, TDBASynMemo::kSavedMarker));
}

// The control would join the markers of the removed lines to the first one; they are taken off beforehand.
TEST_F(SQLEdit, DeletedMarkedLinesLeaveOneMarkerAndComeBackOnUndo) {
    frame_.SetChangeMarkersEnabled(true);
    frame_.SetText("a\nb\nc\nd\ne\nf\ng");
    for (const int line : {2, 3, 4, 5, 6}) {
        editor_.SetCaretPos({2, line});
        QTest::keyClicks(&editor_, "x");
    }
    frame_.MarkChangesSaved();
    editor_.SetCaretPos({2, 6});
    QTest::keyClicks(&editor_, "y");
    const auto markers = [this](int lines) {
        QString shown;
        for (int line = 1; line <= lines; ++line)
            shown += HasMarker(line, TDBASynMemo::kModifiedMarker) ? 'm'
                     : HasMarker(line, TDBASynMemo::kSavedMarker)  ? 's'
                                                                   : '.';
        return shown;
    };
    ASSERT_EQ(markers(7), ".ssssm.");
    editor_.Select({editor_.PosToOffset({2, 2}), editor_.PosToOffset({1, 5})});
    QTest::keyClick(&editor_, Qt::Key_Delete);
    EXPECT_EQ(frame_.GetText(), "a\r\nbex\r\nfyx\r\ng");
    EXPECT_EQ(markers(4), ".mm.");
    // The helper above reports the modified marker first and would hide a saved one beside it, so
    // the whole mask is compared: exactly one bit may be set.
    EXPECT_EQ(editor_.Send(TDBASynMemo::SCI_MARKERGET, 1), 1 << TDBASynMemo::kModifiedMarker);
    editor_.Undo();
    EXPECT_EQ(markers(7), ".ssssm.");
}

TEST_F(SQLEdit, FormatCodeTerminatesEachStatementInOneStep) {
    const QString script = "SELECT a FROM t\r\nGO\r\nDELETE  FROM t";
    frame_.SetText(script);
    DriveModal([&] { frame_.FormatCode(); },
               [](QWidget& dialog) {
                   Screenshots(dialog, "editor_formatter");
                   Click(dialog, "OK");
               });
    // The last statement had no terminator and gets one, while the GO already there is not
    // doubled.
    EXPECT_TRUE(frame_.GetText().contains(
        QRegularExpression("^select\\s+a\\s+from\\s+t\r\nGO\r\n\r\ndelete\\s+from\\s+t\r\nGO$")))
        << frame_.GetText().toStdString();
    // A single Undo must restore both the layout and the missing terminator.
    editor_.Undo();
    EXPECT_EQ(frame_.GetText(), script);
}

TEST_F(SQLEdit, ErrorMarksItsStatementUntilTheCaretMoves) {
    frame_.SetChangeMarkersEnabled(true);
    editor_.SetShowLineNumbers(true);
    // Before the faulty statement, é takes two bytes for one UTF-16 unit and the emoji four for
    // two. That puts byte positions three ahead, so a mark set without conversion could miss its
    // place.
    frame_.SetText("SELECT 'é😀', COUNT(*) /* all */\nFROM orders\nGO\nSELEC 2\nGO\nCREATE TABLE t (\n  a INTEGER\n)");
    QTest::keyClicks(&editor_, " ");
    editor_.GoToLine(6);
    QTest::keyClick(&editor_, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    const auto parser = database_.Manager().CreateStatementParser(nullptr);
    // Split only after the blank was typed, so that the positions of the statements match the text
    // on screen.
    parser->SplitText(frame_.GetText());
    frame_.ShowStatementError(parser->GetStatement(1), "Syntax error");
    Settle();
    EXPECT_EQ(editor_.GetErrorLine(), 4);
    Screenshots(frame_, "editor_sql");
    QTest::keyClick(&editor_, Qt::Key_Right);
    EXPECT_EQ(editor_.GetErrorLine(), -1);
}

TEST_F(SQLEdit, LinksOpenObjectsAndStayOutOfExports) {
    QString opened;
    // Stores the name and returns false, since the name is not empty.
    manager_.Factories.EditObject = [&](TNvObject& object, bool) { return (opened = object.GetName()).isEmpty(); };
    frame_.SetText("SELECT '<é\n{' FROM orders");
    EXPECT_EQ(editor_.Styler().GetRuns().back().Role, TTextRole::Link);
    editor_.SetCaretPos({11, 2});
    QTest::keyClick(&editor_, Qt::Key_Return, Qt::ControlModifier);
    // The name is emptied as it is read, so the Ctrl+click that follows has to set it again.
    EXPECT_EQ(std::exchange(opened, {}), "orders");
    QTest::mouseClick(editor_.viewport(), Qt::LeftButton, Qt::ControlModifier, PointAt({11, 2}));
    EXPECT_EQ(opened, "orders");

    QBuffer output;
    output.open(QIODevice::WriteOnly);
    frame_.ExportHTMLTo(output);
    frame_.ExportRTFTo(output);
    for (const char* piece : {"\"code-keyword\">SELECT<", "\"code-text\">'&lt;é\r\n{'<", "\"code-identifier\">orders<",
                              "\\b SELECT}", "'<\\u233?\\par\r\n\\{'"})
        EXPECT_TRUE(output.data().contains(piece)) << piece;
}

// The link names the object as the catalog holds it: a quote written twice inside the quotes is one.
TEST_F(SQLEdit, ALinkOnANameWithAQuoteInItOpensThatObject) {
    database_.Run("CREATE TABLE \"t\"\"q\" (x INTEGER)");
    database_.Load();
    QString opened;
    manager_.Factories.EditObject = [&](TNvObject& object, bool) { return (opened = object.GetName()).isEmpty(); };
    frame_.SetText("SELECT * FROM DBA.\"t\"\"q\"");
    // Column 21 lies inside the quoted name, between the t and the doubled quote, so the name must
    // be read in both directions without stopping at that quote.
    editor_.SetCaretPos({21, 1});
    QTest::keyClick(&editor_, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(opened, "t\"q");
}

TEST_F(SQLEdit, DroppedTableInsertsItsSelect) {
    TDragNvObject drag;
    drag.Objects.Add(database_.Table("orders"));
    DropOn(*editor_.viewport(), drag);
    EXPECT_TRUE(frame_.GetText().contains(QRegularExpression("^SELECT \\* FROM .*orders\"?\r\nGO$")));
}

// Each dropped object's text ends with the terminator, which must stand alone on its line for the next statement to
// be one of its own.
TEST_F(SQLEdit, DroppedObjectsGiveOneStatementEach) {
    // The call of tax is written with its parameters, so the objects are loaded with details and
    // children before the drop.
    database_.Database().LoadDataContainers(rfDetails | rfChildren);
    TDragNvObject drag;
    drag.Objects.Add(database_.Table("orders"));
    drag.Objects.Add(database_.Database().FindObject("tax"));
    DropOn(*editor_.viewport(), drag);
    const QStringList statements = frame_.SplitStatements();
    ASSERT_EQ(statements.size(), 2) << frame_.GetText().toStdString();
    EXPECT_TRUE(statements[1].trimmed().startsWith("SELECT DBA.\"tax\"(")) << statements[1].toStdString();

    frame_.InsertStatementMode = false;
    frame_.SetText({});
    DropOn(*editor_.viewport(), drag);
    // Outside statement mode too, nothing may follow a GO on its own line.
    EXPECT_FALSE(frame_.GetText().contains(QRegularExpression("\\bGO[^\r\n]"))) << frame_.GetText().toStdString();

    // Dropped in front of a script, the statement does not swallow the script's first line.
    frame_.InsertStatementMode = true;
    frame_.SetText("DELETE FROM orders");
    DropOn(*editor_.viewport(), drag, PointAt({1, 1}, 0));
    // Two dropped objects and the DELETE make three; a GO joined to the DELETE would leave fewer.
    EXPECT_EQ(frame_.SplitStatements().size(), 3) << frame_.GetText().toStdString();
}

TEST_F(SQLEdit, MenuOffersOnlyWhatIsSwitchedOn) {
    frame_.FindObjectInMenu = frame_.DesignQueryEnabled = false;
    frame_.SetCodeSnippetsEnabled(true);
    Settle();
    QMenu menu;
    frame_.BuildContextMenu(&menu);
    // The pattern is anchored at "Format code", so the two entries switched off leave nothing in
    // front of it, not even a separator.
    EXPECT_TRUE(Outline(menu).contains(
        QRegularExpression("^Format code [- ]+Insert code snippet.*Code Folding\\[.*Properties$")))
        << Outline(menu).toStdString();
}

TEST_F(SQLEdit, ChooserAcceptsSnippetsButNotGroups) {
    TCodeSnippetGroup root;
    root.Groups.emplace_back().Name = "Queries";
    root.Groups.back().Snippets = {{"One", "SELECT 1"}};
    DriveModal([&] { EXPECT_EQ(SelectCodeSnippet(&frame_, root), QString("SELECT 1")); },
               [](QWidget& dialog) {
                   // The dialog opens on the group, which cannot be accepted; End moves to the
                   // last row, the snippet inside it.
                   EXPECT_FALSE(Button(dialog, "OK").isEnabled());
                   QTest::keyClick(dialog.focusWidget(), Qt::Key_End);
                   Screenshots(dialog, "editor_snippets");
                   Click(dialog, "OK");
               });
}

TEST_F(SQLEdit, TypingInALongScriptColorsOnlyWhatIsShown) {
    // Four lines repeated 50000 times make 200000 lines.
    frame_.SetText(QString("SELECT a\nFROM t\nWHERE b\nGO\n").repeated(50000));
    Settle();
    int wordsColored = 0;
    // The counter never falls below zero, so the handler counts a word and reports no link. It is
    // set after Settle, which keeps the first colouring out of the count.
    editor_.OnCheckLink = [&](const QString&) { return ++wordsColored < 0; };
    QTest::keyClicks(&editor_, "x ");
    // Painting the frame makes the editor colour the visible lines, so the count is complete
    // before it is compared.
    frame_.grab();
    EXPECT_GT(wordsColored, 0);
    EXPECT_LT(wordsColored, 2000);
}

} // namespace
} // namespace morvane
