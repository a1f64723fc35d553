/*
 * Drives the editor options dialog through its widgets and compares what the boxes show with what
 * the settings hold before and after saving. Each test changes the shared editor options, builds a
 * frame on them, then calls Initialize and LoadAllPages before it touches a page. Edits reach the
 * options through SaveAllPages.
 */
#include "editor/control/editor_control.h"
#include "editor/options/editor_options.h"
#include "settings/editor_model/editor_settings.h"
#include "support/gui_test.h"

#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>

namespace morvane {
namespace {

using EditorOptions = TGuiTest;

TEST_F(EditorOptions, ChangeTheSettingsOnlyWhenSaved) {
    TEditorProperties& options = GetEditorOptions();
    TfrmTextEditorOptions frame(options, "-- sample\nSELECT 'a', 1 FROM t");
    frame.Initialize();
    frame.LoadAllPages();
    frame.resize(760, 520);
    ShowActive(frame);
    // Going down from 11070 leaves page 11010 current for the steps after the loop.
    for (int page = 11070; page >= 11010; page -= 10) {
        ASSERT_TRUE(frame.SelectPage(page));
        Screenshots(frame, QString("editor_options_%1").arg(page));
    }
    // The box is disabled until smart tabs are clicked, so the click must come before the typing.
    EXPECT_FALSE(Child<QSpinBox>(frame, "edTabStops").isEnabled());
    Click(frame, "chSmartTabs");
    TypeInto(Child<QSpinBox>(frame, "edTabStops"), "8");

    frame.SelectPage(11030);
    // Bold has nothing to act on until a row of the list is chosen.
    EXPECT_FALSE(Button(frame, "Bold").isEnabled());
    Child<QListWidget>(*frame.ActivePage()).setCurrentRow(3);
    Click(frame, "Bold");
    // The click has changed only what the dialog holds; the attribute itself follows with
    // SaveAllPages.
    EXPECT_FALSE(options.SQLSyn()->CommentAttr()->ToAttribute().Bold);
    frame.SaveAllPages();
    EXPECT_TRUE(options.SQLSyn()->CommentAttr()->ToAttribute().Bold);
    EXPECT_EQ(options.General()->TabStops, 8);
}

// The box cannot show a gutter narrower than 20, so that is what OK stores.
TEST_F(EditorOptions, AGutterStoredTooNarrowIsSavedAsWideAsItIsShown) {
    TEditorProperties& options = GetEditorOptions();
    options.Display()->GutterWidth = 10;
    TfrmTextEditorOptions frame(options, "SELECT 1");
    frame.Initialize();
    frame.LoadAllPages();
    frame.SelectPage(11020);
    EXPECT_EQ(Child<QSpinBox>(frame, "edGutterWidth").value(), 20);
    frame.SaveAllPages();
    EXPECT_EQ(options.Display()->GutterWidth, 20);
}

// A blank font name names no font; the editor would fall back to a proportional one.
TEST_F(EditorOptions, ABlankFontNameKeepsTheEditorFont) {
    TEditorProperties& options = GetEditorOptions();
    options.Display()->EditorFont()->Name = "DejaVu Sans Mono";
    TfrmTextEditorOptions frame(options, "SELECT 1");
    frame.Initialize();
    frame.LoadAllPages();
    frame.SelectPage(11020);
    // The second value is not empty but only spaces, so a plain test for an empty name would let
    // it through.
    for (const char* blank : {"", "   "}) {
        TypeInto(Child<QComboBox>(frame, "cbEditFont"), blank);
        frame.SaveAllPages();
        EXPECT_EQ(options.Display()->EditorFont()->Name, "DejaVu Sans Mono") << '"' << blank << '"';
    }

    options.Display()->EditorFont()->Name = "";
    // This editor gets its settings without the dialog, so ApplyDisplay itself must replace the
    // empty name by the default font's.
    TDBASynMemo editor;
    editor.ApplyDisplay(*options.Display());
    EXPECT_EQ(editor.GetEditorFont().family(), TEditorFont().Name) << "a blank name stored by an earlier version";
}

} // namespace
} // namespace morvane
