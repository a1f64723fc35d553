/*
 * Drives the report style editor through its modal dialog and compares three places where a style
 * shows: the widgets, the TDatabaseReport being edited, and the defaults in the registry. A report
 * comes from a TDBAFormManager whose factories RegisterReportForms has filled; EditReportStyles
 * then opens the dialog inside DriveModal, and the second callback works on its window. Edits
 * reach the report while the dialog is still open, but a report created later sees them only after
 * "Save As Default". The last tests go through EditStyles, which wraps this sequence and hands
 * back the edited report.
 */
#include "gui/manager/dba_form_manager.h"
#include "platform/color.h"
#include "platform/system/registry.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/reports/database_report.h"
#include "tools/reports/html_report_writer.h"
#include "tools/reports/report_forms.h"
#include "tools/reports/report_styles.h"
#include "tools/reports/style_editor.h"
#include "widgets/edits.h"

#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace morvane {
namespace {

using ReportStyleEditor = TGuiTest;

// Matches the whole caption, so "Table" does not also find "Table Cell" or "Table Cell Image". The
// result is -1 when no row has the caption, which the colour test uses to pass over styles that
// the list does not offer.
int IndexOf(const TfrmStyleEditor& editor, const QString& caption) {
    const auto found = editor.List().findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? -1 : editor.List().row(found.front());
}

TEST_F(ReportStyleEditor, OffersWhatEachStyleUsesAndEditsTheReport) {
    TDBAFormManager forms;
    RegisterReportForms(forms.Factories);
    const std::shared_ptr<TDatabaseReport> made = forms.CreateDatabaseReport();
    TDatabaseReport& report = *made;
    DriveModal([&] { forms.EditReportStyles(report); },
               [&](QWidget& window) {
                   auto& dialog = static_cast<TfmReportStyleEditor&>(window);
                   window.resize(800, 600);
                   TfrmStyleEditor& editor = dialog.Editor();
                   EXPECT_EQ(editor.List().count(), 20);
                   EXPECT_EQ(dialog.windowTitle(), "Report Style Editor");
                   // No edit waits for an OK: the size set further down is found in the report
                   // while the dialog is still open. That leaves one button, which only closes.
                   EXPECT_FALSE(dialog.OkButton()->isVisible());
                   EXPECT_EQ(dialog.CancelButton()->text(), "Close");

                   // Table takes a border only and Page Body a background only. Selecting them one
                   // after the other shows that a group enabled for one style is switched off
                   // again for the next.
                   editor.Select(IndexOf(editor, "Table"));
                   EXPECT_FALSE(editor.FontEnabled());
                   EXPECT_FALSE(editor.BackgroundEnabled());
                   EXPECT_TRUE(editor.BorderEnabled());
                   editor.Select(IndexOf(editor, "Page Body"));
                   EXPECT_FALSE(editor.FontEnabled());
                   EXPECT_TRUE(editor.BackgroundEnabled());
                   EXPECT_FALSE(editor.BorderEnabled());
                   editor.Select(IndexOf(editor, "Page Title"));
                   EXPECT_TRUE(editor.SizeEnabled());
                   // The face that the style names, not the font that stands in for it here.
                   EXPECT_EQ(editor.findChild<QFontComboBox*>()->currentText(), "Courier New");

                   auto* size = editor.findChild<QSpinBox*>();
                   ASSERT_TRUE(size);
                   // The new size has to differ from the 16 that the style starts with, because
                   // QSpinBox emits valueChanged only when the value really changes.
                   size->setValue(22);
                   EXPECT_EQ(report.PageTitle->Font.Size, 22);
                   // The flag buttons are told apart by their one-letter text. Page Title starts
                   // out bold, so a single click on "B" has to clear the flag; the font name
                   // checked after it shows that a flag edit leaves the face alone.
                   for (QToolButton* flag : editor.findChildren<QToolButton*>()) {
                       if (flag->text() == "B")
                           Click(*flag);
                   }
                   EXPECT_FALSE(report.PageTitle->Font.Bold);
                   EXPECT_EQ(report.PageTitle->Font.Name, "Courier New");
                   Screenshots(window, "report_style_editor");

                   // A click on a part of the miniature page selects its style.
                   for (const auto& [text, caption] : {std::pair{"public", "Link"}, {"table1", "Table Cell"}}) {
                       // Page Title is still selected when the first label is clicked, and Link
                       // when the second is, so neither expected caption can be current before its
                       // own click.
                       for (QLabel* label : editor.Preview().findChildren<QLabel*>()) {
                           if (label->text() == text)
                               QTest::mouseClick(label, Qt::LeftButton);
                       }
                       EXPECT_EQ(editor.List().currentItem()->text(), caption);
                   }

                   // The order matters. The defaults are saved with bold off and size 22, and only
                   // then is the open report put back to bold and 16. The stored state now differs
                   // from the report's, so the next report can come out without bold only by
                   // reading what was saved, which also shows that restoring leaves the stored
                   // defaults alone.
                   Click(window, "Save As Default");
                   Click(window, "Restore Styles");
                   EXPECT_EQ(report.PageTitle->Font.Size, 16);
                   EXPECT_TRUE(report.PageTitle->Font.Bold);
                   // Restoring replaces the contents of the styles and must neither drop nor
                   // double a row.
                   EXPECT_EQ(editor.List().count(), 20);
               });
    // Sizes are not stored; the rest comes back in the next report that the form manager makes.
    const std::shared_ptr<TDatabaseReport> next = forms.CreateDatabaseReport();
    EXPECT_FALSE(next->PageTitle->Font.Bold);
    // The size was 22 at the moment of saving, so a stored size would show up here as 22.
    EXPECT_EQ(next->PageTitle->Font.Size, 16);
}

TEST_F(ReportStyleEditor, StylesLookedAtButNotChangedAreStoredAndComeBackAsTheyWere) {
    TDBAFormManager forms;
    RegisterReportForms(forms.Factories);
    const std::shared_ptr<TDatabaseReport> made = forms.CreateDatabaseReport();
    // The reference for all comparisons below. It has to be made before "Save As Default" is
    // clicked, or it would itself be built from the data under test.
    const std::shared_ptr<TDatabaseReport> fresh = forms.CreateDatabaseReport();
    DriveModal([&] { forms.EditReportStyles(*made); },
               [&](QWidget& window) {
                   auto& dialog = static_cast<TfmReportStyleEditor&>(window);
                   // Selecting a row loads its style into the widgets. Going through all rows
                   // catches a widget that writes back what it merely displays, such as a
                   // substitute for a font that is not installed.
                   for (int row = 0; row < dialog.Editor().List().count(); ++row)
                       dialog.Editor().Select(row);
                   Click(window, "Save As Default");
                   Click(window, "Close");
               });
    const TElementStyleList& after = made->Document.Styles;
    const TElementStyleList& before = fresh->Document.Styles;
    // An assertion that stops the test, because the loop uses one index for both lists.
    ASSERT_EQ(after.Count(), before.Count());
    for (int index = 0; index < after.Count(); ++index) {
        const TElementStyle& a = *after.Item(index);
        const TElementStyle& b = *before.Item(index);
        SCOPED_TRACE(b.Name.toStdString());
        EXPECT_EQ(a.Name, b.Name);
        // A failed EXPECT_TRUE reports just the expression and its value, so the font's name and
        // size are streamed in by hand.
        EXPECT_TRUE(a.Font == b.Font) << a.Font.Name.toStdString() << " " << a.Font.Size << " vs "
                                      << b.Font.Name.toStdString() << " " << b.Font.Size;
        EXPECT_EQ(a.BackColor, b.BackColor);
        EXPECT_TRUE(a.Border == b.Border);
        EXPECT_EQ(a.Align, b.Align);
        EXPECT_EQ(a.FontSizeUnit, b.FontSizeUnit);
    }
    // Every style is stored whole, and the next report reads back what the first one had.
    const TRegistryKey key(ReportStylesKeyPath() + "\\PageTitle");
    // The count is exact, so a property added to or taken from the stored set needs a new number
    // here. On failure the value names are listed, to show which one is missing or extra.
    EXPECT_EQ(key.ValueNames().size(), 9) << key.ValueNames().join(",").toStdString();
    const std::shared_ptr<TDatabaseReport> next = forms.CreateDatabaseReport();
    // The index comes from the new report and is used on the earlier list as well, so the
    // comparison relies on every report having the same styles in the same order.
    for (int index = 0; index < next->Document.Styles.Count(); ++index) {
        const TElementStyle& a = *next->Document.Styles.Item(index);
        const TElementStyle& b = *before.Item(index);
        SCOPED_TRACE("loaded " + b.Name.toStdString());
        EXPECT_TRUE(a.Font == b.Font) << a.Font.Name.toStdString() << " vs " << b.Font.Name.toStdString();
        EXPECT_EQ(a.BackColor, b.BackColor);
        EXPECT_TRUE(a.Border == b.Border);
    }
}

TEST_F(ReportStyleEditor, AChosenColourAndBorderAreStoredAsTheDefaultsOfTheNextReport) {
    TDBAFormManager forms;
    RegisterReportForms(forms.Factories);
    const std::shared_ptr<TDatabaseReport> made = forms.CreateDatabaseReport();
    DriveModal([&] { forms.EditReportStyles(*made); },
               [&](QWidget& window) {
                   auto& dialog = static_cast<TfmReportStyleEditor&>(window);
                   TfrmStyleEditor& editor = dialog.Editor();
                   const QList<TColorBox*> boxes = editor.findChildren<TColorBox*>();
                   // A box is known only by its position among the children found, so the count is
                   // checked before the first one is taken for the background.
                   ASSERT_EQ(boxes.size(), 3);
                   TColorBox* back = boxes[0];
                   // A style without a background says so, rather than showing some colour.
                   const auto none = std::ranges::find_if(made->Document.Styles, [&](const auto& style) {
                       // Any style without a background will do, provided that it has a row to
                       // select.
                       return style->BackColor == clNone && IndexOf(editor, style->Caption) >= 0;
                   });
                   ASSERT_NE(none, made->Document.Styles.end());
                   editor.Select(IndexOf(editor, (*none)->Caption));
                   EXPECT_EQ(back->currentText(), "Color not selected") << (*none)->Name.toStdString();
                   editor.Select(IndexOf(editor, "Table Cell"));
                   // The colour box also offers a colour under the caption of a style. The one
                   // listed as "Page Title" is 0x33, 0x33, 0x99, the value expected in the report,
                   // in the registry and in the next report.
                   const int named = back->findText("Page Title");
                   ASSERT_GE(named, 0);
                   back->setCurrentIndex(named);
                   // QComboBox emits activated for a user's choice but not for setCurrentIndex, so
                   // the signal is sent by hand.
                   emit back->activated(named);
                   const QList<QComboBox*> border = editor.findChildren<QComboBox*>();
                   // The search also returns classes derived from QComboBox, such as the font box,
                   // so the border style box is recognised by its contents. The count is tested
                   // first, so that entry 2 is asked for only where it exists. Its index is also
                   // the number stored: choosing "Dotted" gives 2 in Border.Style and in the
                   // BorderStyle value.
                   for (QComboBox* combo : border)
                       if (combo->count() == 3 && combo->itemText(2) == "Dotted")
                           combo->setCurrentIndex(2);
                   Click(window, "Save As Default");
                   Click(window, "Close");
               });
    const TElementStyle* cell = made->Document.Styles.Find("TableCell");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->BackColor, MakeColor(0x33, 0x33, 0x99));
    EXPECT_EQ(int(cell->Border.Style), 2);
    const TRegistryKey key(ReportStylesKeyPath() + "\\TableCell");
    // The fallback of 0 differs from the expected colour and, in the next check, from the expected
    // style, so a value that was never written fails the test.
    EXPECT_EQ(key.ReadInteger("Color", 0), MakeColor(0x33, 0x33, 0x99));
    EXPECT_EQ(key.ReadInteger("BorderStyle", 0), 2);
    const std::shared_ptr<TDatabaseReport> next = forms.CreateDatabaseReport();
    EXPECT_EQ(next->Document.Styles.Find("TableCell")->BackColor, MakeColor(0x33, 0x33, 0x99));
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Throws when no label has the text, so a caller can use the reference without a check. The tests
// look the label up anew for each expectation instead of holding on to it across edits.
QLabel& PreviewText(TfrmStyleEditor& editor, const QString& text) {
    for (QLabel* label : editor.Preview().findChildren<QLabel*>()) {
        if (label->text() == text)
            return *label;
    }
    throw EError("no preview text " + text);
}

// Plays a user's pick: setCurrentIndex changes the box, and the emitted signal reports the choice,
// which Qt would not do by itself here. The name must be one that the box lists, as findText gives
// -1 for others.
void ChooseColour(TColorBox& box, const QString& name) {
    const int index = box.findText(name);
    box.setCurrentIndex(index);
    emit box.activated(index);
}

/// Opens the editor, through the form manager, on the styles of a new report, which it returns.
std::shared_ptr<TDatabaseReport> EditStyles(const std::function<void(QWidget&, TfrmStyleEditor&)>& edit) {
    TDBAFormManager forms;
    RegisterReportForms(forms.Factories);
    // The shared pointer lets the report outlive the form manager, which is gone on return. Checks
    // on widgets therefore belong in the callback, while checks on the report can follow the call.
    const std::shared_ptr<TDatabaseReport> report = forms.CreateDatabaseReport();
    DriveModal([&] { forms.EditReportStyles(*report); },
               [&](QWidget& window) { edit(window, static_cast<TfmReportStyleEditor&>(window).Editor()); });
    return report;
}

TEST_F(ReportStyleEditor, ThePreviewShowsEachFlagAndTheCellsOfPictures) {
    const std::shared_ptr<TDatabaseReport> report = EditStyles([](QWidget& window, TfrmStyleEditor& editor) {
        // A click toggles the flag, so a second call with the same letter for the same style would
        // undo the first.
        const auto flag = [&](const QString& text) {
            for (QToolButton* button : editor.findChildren<QToolButton*>()) {
                if (button->text() == text)
                    Click(*button);
            }
        };
        editor.Select(IndexOf(editor, "Base Text"));
        flag("U");
        EXPECT_TRUE(PreviewText(editor, "base text").font().underline());
        EXPECT_FALSE(PreviewText(editor, "base text").font().strikeOut());
        flag("S");
        // Underline is checked again after strikeout is switched on, because the preview font has
        // to carry both and not just the latest.
        EXPECT_TRUE(PreviewText(editor, "base text").font().underline());
        EXPECT_TRUE(PreviewText(editor, "base text").font().strikeOut());
        // The database name shows neither, whatever its flags.
        editor.Select(IndexOf(editor, "Database Name"));
        flag("U");
        EXPECT_FALSE(PreviewText(editor, "database").font().underline());

        // The cells of pictures take the cells of the miniature table while they are edited.
        editor.Select(IndexOf(editor, "Table Cell Image"));
        flag("I");
        EXPECT_TRUE(PreviewText(editor, "table1").font().italic());
        // The label "table1" serves two styles. It is italic while Table Cell Image is selected
        // and has to turn upright here, which shows that the edit did not leak into Table Cell.
        editor.Select(IndexOf(editor, "Table Cell"));
        EXPECT_FALSE(PreviewText(editor, "table1").font().italic());
        Screenshots(window, "report_style_editor_cells");
    });
    EXPECT_TRUE(report->TableCellImage->Font.Italic);
}

TEST_F(ReportStyleEditor, ColorNotSelectedWritesNoColourIntoTheReport) {
    const std::shared_ptr<TDatabaseReport> report = EditStyles([](QWidget&, TfrmStyleEditor& editor) {
        editor.Select(IndexOf(editor, "Caption"));
        QList<TColorBox*> boxes = editor.findChildren<TColorBox*>();
        ASSERT_EQ(boxes.size(), 3);
        // Setting all three boxes avoids having to know which one stands for the font, the
        // background or the border.
        for (TColorBox* box : boxes)
            ChooseColour(*box, "Color not selected");
    });
    EXPECT_EQ(report->Caption->Font.Color, clNone);
    EXPECT_EQ(report->Caption->Border.Color, clNone);
    // Caption needs a visible border, so that the test can tell a border written without a colour
    // from no border at all.
    report->Caption->Border.SetAll(1);
    report->Caption->Border.Style = bsSolid;
    const TASATestDatabase db("CREATE TABLE t (id INT)\nGO\nCOMMIT");
    const TScratchFolder out;
    THTMLReportWriter writer;
    report->Source = &db.Database();
    report->Name = "start";
    report->Path = out.Path();
    ASSERT_TRUE(report->Generate(writer));
    const QString css = QString::fromUtf8(out.Read("style.css"));
    // Cuts out the body of the rule, from behind the opening brace to the next closing one.
    // Without such a rule the result is empty, and an empty text would pass the search for colours
    // below, hence the assertion.
    const QString caption = css.section(".Caption {", 1).section('}', 0, 0);
    ASSERT_FALSE(caption.isEmpty()) << css.toStdString();
    // One search covers every colour property, since "background-color: #" also contains the text
    // looked for.
    EXPECT_FALSE(caption.contains("color: #")) << caption.toStdString();
    EXPECT_TRUE(caption.contains("border-top: 1px solid")) << caption.toStdString();
}

} // namespace
} // namespace morvane
