/*
 * The models behind the SQL editor are tested without a window. Commenting takes a text and a
 * selection and yields edits, which a helper applies to a plain string so that cases read as
 * before and after. Folding regions and line marks work on line numbers that shift as text
 * changes. The last tests read snippets from XML and carry editor options through a save and a
 * load into a second module, whose highlighters are then asked for their colours.
 */
#include "core/storage/xml_storage.h"
#include "settings/editor_model/code_snippets.h"
#include "settings/editor_model/editor_settings.h"
#include "settings/editor_model/folding_regions.h"
#include "settings/editor_model/line_changes.h"
#include "settings/editor_model/text_edits.h"
#include "support/settings_support.h"
#include "support/test_support.h"

namespace morvane {
namespace {

/// The selection stands between two "|"; a single one is the caret.
QString RunCommenter(QString text, bool comment) {
    // The first bar pushes the second one place to the right, hence the - 1: in "a |b| c" the bars
    // are at 2 and 4, and the selection is 2 to 3. With one bar the last index minus one falls
    // before the start, and max() makes an empty selection.
    const qsizetype start = text.indexOf(u'|'), end = std::max(start, text.lastIndexOf(u'|') - 1);
    // remove() changes the text itself, so the edits below apply to the same bar-free text that
    // the commenter saw.
    const TTextCommenter commenter(text.remove(u'|'), {});
    // Each replacement shifts what stands after it, so the edits have to come in an order in which
    // the later positions still hold, such as from the end backwards.
    for (const TTextEdit& edit : comment ? commenter.Comment(start, end) : commenter.Uncomment(start, end))
        text.replace(edit.Start, edit.Length, edit.NewText);
    return text;
}

using TCases = std::initializer_list<std::pair<const char*, const char*>>;

TEST(TextCommenter, Comments) {
    // A caret comments its line before the first visible character, not where it stands; a
    // commented or blank line stays as it is. A selection is enclosed in a block comment, line
    // ends included.
    for (const auto& [text, expected] : TCases{{"a\r\n  b|c", "a\r\n  --bc"},
                                               {" --a|", " --a"},
                                               {"a\r\n |\r\nb", "a\r\n \r\nb"},
                                               {"a |b| c", "a /*b*/ c"},
                                               {"|a\r\nb\r\n|", "/*a\r\nb\r\n*/"}})
        EXPECT_EQ(RunCommenter(text, true), QString(expected)) << text;
}

TEST(TextCommenter, UncommentsOnlyInsideAComment) {
    // A caret removes the marks of the comment around it, even when they are on other lines, and
    // does nothing between two comments. Marks inside quotes do not count, nor do halves without a
    // partner in the selection. Of nested comments only the outer one goes, and a line comment
    // loses one pair of dashes.
    for (const auto& [text, expected] : TCases{{" ----a|", " --a"},
                                               {"x /*a\r\nb|\r\nc*/ y", "x a\r\nb\r\nc y"},
                                               {"/* a */ |x /* b */", "/* a */ x /* b */"},
                                               {"'/*' |x '*/'", "'/*' x '*/'"},
                                               {"|a */ b /* c|", "a */ b /* c"},
                                               {"|a /*b*/ c|", "a b c"},
                                               {"|/*a*/ x /*b*/|", "a x b"},
                                               {"|/*a /*b*/ c /*d*/*/|", "a /*b*/ c /*d*/"},
                                               {"|/*a '*/' b*/|", "a '*/' b"}})
        EXPECT_EQ(RunCommenter(text, false), QString(expected)) << text;
}

TEST(NameCase, CapitalizesAfterDelimitersInAnyScript) {
    // An underscore is not among the given delimiters, so the letter after it stays small.
    EXPECT_EQ(ToNameCase("HELLO world-wide o'neil a_b яблоко", " -'"), "Hello World-Wide O'Neil A_b Яблоко");
}

TEST(FoldingRegions, NeverNestOrTouchAKeptRegion) {
    const QStringList lines = {"a", "b", "x /* region Load */", "c", "d", "/* ENDREGION */", "/* no REGION */", "e",
                               "f", "g"};
    // The second parser claims each run it is given as a whole, in positions counted from the
    // start of that run.
    const TRegionParser parsers[] = {FindHardRegions, [](const QStringList& run) {
                                         return TFoldingRegions{{0, int(run.size()) - 1}};
                                     }};
    EXPECT_EQ(AnalyzeRegions(lines, {{7, 9}}, parsers), (TFoldingRegions{{0, 1}, {2, 5}, {7, 9}}));
    EXPECT_EQ(RegionStartMarker("a**//b"), "/* REGION ab */");
}

TEST(LineChanges, UndoneDeletionBringsBackTheMarks) {
    TLineChanges changes;
    changes.Follow(4, 0, TEditOrigin::User);
    changes.Follow(9, 0, TEditOrigin::User);
    changes.Follow(2, -3, TEditOrigin::User);
    EXPECT_EQ(changes.TouchedLines(), (std::vector{2, 6}));
    changes.Follow(2, 3, TEditOrigin::Undo);
    EXPECT_EQ(changes.TouchedLines(), (std::vector{2, 4, 9}));

    changes.Follow(2, -3, TEditOrigin::Redo);
    changes.MarkSaved();
    changes.Follow(2, 3, TEditOrigin::Undo);
    EXPECT_EQ(changes.StateOf(3), TLineState::Modified);
    EXPECT_EQ(changes.StateOf(9), TLineState::Saved);
}

TEST(CodeSnippets, ReadsNestedGroupsAndSkipsOtherElements) {
    TCodeSnippetGroup root;
    root.Restore(StorageFromXML(
        "<any><snippet name='s'>&#233;</snippet><x/><group name='g'><snippet name='t'>b</snippet></group></any>"));
    // One snippet and one group: the unknown element is skipped and the nested snippet is not
    // counted at the root.
    ASSERT_EQ(root.Snippets.size() + root.Groups.size(), 2u);
    EXPECT_EQ(root.Snippets[0].Text, "é");
    EXPECT_EQ(root.Groups[0].Snippets.at(0).Name, "t");
}

TEST(EditorSettings, SurviveARestart) {
    {
        // This module ends with the block, so what the second one shows must come from the saved
        // settings.
        const auto module = CreateFreshTestModule();
        TEditorProperties& options = GetEditorOptions();
        options.SQLSyn()->KeyAttr()->FromAttribute({.Foreground = clRed, .Italic = true, .UseDefForeground = false});
        options.Display()->EditorFont()->Size = 14;
        options.CodeInsight()->CodeCase = TEditorCodeInsight::ccFirstUpper;
        module->Settings()->Save();
    }
    const auto module = Create<TTestModule>();
    module->Settings()->Load();
    const TCustomHighlighter sql = GetEditorOptions().CreateHighlighter(hkSQL);
    EXPECT_EQ(sql.Resolve(TTextRole::Keyword),
              (TTextAttribute{.Foreground = clRed, .Italic = true, .UseDefForeground = false}));
    // Only the keyword colours were changed, and the other roles keep their defaults.
    EXPECT_EQ(sql.Resolve(TTextRole::Comment).Foreground, clNavy);
    // The palette's own pair, which a dark theme keeps readable: the window's colour would be dark on the blue.
    EXPECT_EQ(sql.Resolve(TTextRole::Selected).Foreground, clHighlightText);
    EXPECT_EQ(sql.Resolve(TTextRole::Selected).Background, clHighlight);
    EXPECT_EQ(GetEditorOptions().CreateHighlighter(hkPHP).Resolve(TTextRole::Number).Foreground, clWindowText);
    EXPECT_EQ(GetEditorOptions().Display()->EditorFont()->Size, 14);
    EXPECT_EQ(GetEditorOptions().CodeInsight()->ApplyCodeCase("sELECT"), "Select");
}

} // namespace
} // namespace morvane
