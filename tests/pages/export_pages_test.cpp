/*
 * Tests the export pages and dialogs by working their controls as a user would and comparing the
 * option structs they fill. Frames are placed on a page and asked to load or save, while dialogs
 * run modally under DriveModal and write to the struct they were given when OK is clicked. Several
 * tests feed a result back in, to show that values survive a round trip.
 */
#include "export/options/export_options.h"
#include "pages/common/data_formats.h"
#include "pages/export/export_destination.h"
#include "pages/export/export_dialogs.h"
#include "pages/export/export_option_frames.h"
#include "pages/page_test.h"
#include "platform/system/clock.h"
#include "widgets/layouts.h"

namespace morvane {
namespace {

using TExportPagesTest = TPageTest;

TEST_F(TExportPagesTest, EveryFormatCanBeChosen) {
    TfrmGeneralExportOptions page;
    ShowActive(page);
    // Counting down ends on type 0, which is not one of those in the "Other" box, so cbOther must
    // be disabled afterwards.
    for (int type = kExportTypeCount - 1; type >= 0; --type) {
        page.SetExportType(type);
        EXPECT_EQ(page.GetExportType(), type);
    }
    EXPECT_FALSE(IsEnabled(page, "cbOther"));

    QList<TExportType> announced;
    // Hooked up after the loop, so it records only what the clicks below cause. Clicking "Other"
    // already announces the type shown in the box, Access, before LaTeX is chosen.
    page.OnExportTypeChange = [&] { announced.append(page.GetExportType()); };
    Click(page, "Other");
    Choose(page, "cbOther", "LaTex");
    EXPECT_EQ(announced, (QList{extAccess, extLaTeX}));
    Screenshots(page, "export_general");
}

TEST_F(TExportPagesTest, TheDestinationExpandsMacrosAndFollowsTheFilter) {
    // A fixed clock makes the date in the expanded name predictable: the macro turns into
    // 2026_12_13.
    const TClockOverride clock([] { return QDateTime({2026, 12, 13}, {9, 0}); });
    TfrmGeneralExportOptions page;
    page.SetFileFilter("CSV|*.csv", "csv");
    EXPECT_FALSE(page.HasFileName());
    // A name made of nothing but this macro counts as no name.
    page.SetFileName("%x%");
    EXPECT_FALSE(page.HasFileName());
    page.SetFileName("/out/orders_%ts:yyyy_mm_dd%.csv");
    EXPECT_EQ(page.GetFileName(), "/out/orders_2026_12_13.csv");
    // The extension is accepted with or without its dot, and a new filter replaces the one in the
    // name: .csv becomes .xml while the rest stays.
    page.SetFileFilter("XML|*.xml", ".xml");
    EXPECT_EQ(page.GetFileName(), "/out/orders_2026_12_13.xml");
}

TEST_F(TExportPagesTest, TheRecordLimitKeepsItsCountWhileItIsOff) {
    QWidget page;
    auto* links = new TfrmExportOptionsController;
    auto* constraints = new TfrmExportConstraintOptions;
    for (QWidget* frame : QList<QWidget*>{links, constraints, new TfrmAfterExportOptions(true)})
        PlaceControl(frame, &page);
    links->SetFormatOptionsTitle(false, "JSON", "Never shown");
    TExportOptions options;
    constraints->LoadOptions(options);
    ShowActive(page);
    Screenshots(page, "export_options");
    EXPECT_FALSE(IsEnabled(page, "seRecordCount"));

    Click(page, "Export only first");
    Type(page, "seRecordCount", "250");
    constraints->SaveOptions(options);
    // The whole struct is compared, so a save that touched any other option would show up too.
    EXPECT_EQ(options, (TExportOptions{.ExportRecCount = 250, .ExportMode = exmNumber}));
    Click(page, "Export all records");
    constraints->SaveOptions(options);
    // Only the mode goes back; the 250 is kept for the next time the limit is switched on.
    EXPECT_EQ(options, (TExportOptions{.ExportRecCount = 250, .ExportMode = exmAll}));
}

TEST_F(TExportPagesTest, TheFieldsDialogNeedsAFieldAndRemembersItsEdits) {
    // Column numbers of the grid, counting on from 1: width is 2, alignment 3 and the tick box 4.
    enum { kCaption = 1, kWidth, kAlignment, kTick };
    TExportFieldOptions options;
    DriveModal([&] { ShowFieldsDialog(nullptr, people_, extText, options); },
               [](QWidget& dialog) {
                   Screenshots(dialog, "export_fields");
                   EXPECT_EQ(Cell(dialog, 0, kAlignment).data(), "Right");
                   EXPECT_EQ(Cell(dialog, 1, kTick).data(Qt::CheckStateRole), Qt::Checked);
                   EXPECT_EQ(Cell(dialog, 2, kTick).data(Qt::CheckStateRole), Qt::Unchecked);
                   Trigger(dialog, "aExcludeAll");
                   // Lets pending updates run, since the OK button may follow the ticks only
                   // afterwards.
                   Settle();
                   EXPECT_FALSE(Button(dialog, "OK").isEnabled());
                   // One ticked field is enough to make OK available again. Row 1 is NAME, the
                   // only field left in the result.
                   SetCell(dialog, 1, kTick, Qt::Checked, Qt::CheckStateRole);
                   SetCell(dialog, 1, kCaption, "Who");
                   SetCell(dialog, 1, kWidth, 7);
                   // The alignment is set by its index, and 2 is stored as "Center".
                   SetCell(dialog, 1, kAlignment, 2);
                   Click(dialog, "OK");
               });
    // In order: the chosen fields, captions, alignments and widths, with each edit kept as
    // name=value.
    EXPECT_EQ(options, (TExportFieldOptions{{"NAME"}, {"NAME=Who"}, {"NAME=Center"}, {"NAME=7"}}));

    DriveModal([&] { ShowFieldsDialog(nullptr, people_, extCSV, options); },
               [](QWidget& dialog) {
                   EXPECT_EQ(Cell(dialog, 0, kTick).data(Qt::CheckStateRole), Qt::Unchecked);
                   EXPECT_EQ(Cell(dialog, 1, kCaption).data(), "Who");
                   // CSV has no use for a column width, so the cell is locked although the options
                   // still hold 7.
                   EXPECT_FALSE(Cell(dialog, 1, kWidth).flags().testFlag(Qt::ItemIsEditable));
               });
}

TEST_F(TExportPagesTest, HeaderAndFooterAreEditedAsLines) {
    THeaderFooterOptions options{{"One", "", "Three"}, {"Old"}};
    DriveModal([&] { ShowHeaderFooterDialog(nullptr, options); },
               [](QWidget& dialog) {
                   Type(dialog, "mmFooter", "");
                   Screenshots(dialog, "export_header");
                   Click(dialog, "OK");
               });
    // An emptied box gives a list without lines, not a list with one empty line, while the blank
    // line inside the header is kept.
    EXPECT_EQ(options, (THeaderFooterOptions{{"One", "", "Three"}, {}}));

    // Left without a change, the lines stay as they were, an empty last one too.
    const THeaderFooterOptions blanks{{"", "Title  ", ""}, {"end ", "", ""}};
    options = blanks;
    DriveModal([&] { ShowHeaderFooterDialog(nullptr, options); }, [](QWidget& dialog) { Click(dialog, "OK"); });
    EXPECT_EQ(options, blanks);
}

TEST_F(TExportPagesTest, SeparatorsAreShownAndReadAsCodes) {
    TDataFormats formats;
    // A tab cannot be seen in an edit box, so it is shown by its character code, 9, as "#9".
    // Typing "#32" gives a space in the same way.
    formats.DecimalSeparator = u'\t';
    formats.ThousandSeparator = u',';
    DriveModal([&] { ShowDataFormatsDialog(nullptr, formats, TDataFormatsUse::Export); },
               [](QWidget& dialog) {
                   Screenshots(dialog, "data_formats");
                   EXPECT_EQ(Child<QWidget>(dialog, "DecimalSeparator").property("text"), "#9");
                   Type(dialog, "DecimalSeparator", "#32");
                   Type(dialog, "ThousandSeparator", "");
                   Type(dialog, "FloatFormat", "0.000");
                   Click(dialog, "OK");
               });
    EXPECT_EQ(formats.DecimalSeparator, u' ');
    // An empty box means no separator, which is stored as a null character.
    EXPECT_TRUE(formats.ThousandSeparator.isNull());
    EXPECT_EQ(formats.FloatFormat, "0.000");
}

// The legend of the formats is one wrapped text beside the grid; every line of it stays readable.
TEST_F(TExportPagesTest, TheDataFormatsLegendShowsItsWholeText) {
    TDataFormats formats;
    DriveModal([&] { ShowDataFormatsDialog(nullptr, formats, TDataFormatsUse::Export); },
               [](QWidget& dialog) {
                   // The list is built before the first resize, so its first entry is the size the
                   // dialog opened with.
                   for (const QSize size : {dialog.size(), QSize(800, 600)}) {
                       dialog.resize(size);
                       // The label's width and height are valid only after the layout has caught
                       // up with the new size.
                       Settle();
                       const auto labels = dialog.findChildren<QLabel*>();
                       const auto legend = std::ranges::find_if(
                           labels, [](const QLabel* label) { return label->text().contains("Numeric formats"); });
                       // Stops here if the legend is not found, as the next check dereferences the
                       // iterator.
                       ASSERT_NE(legend, labels.end());
                       // A wrapped label needs more height the narrower it is, so its height is
                       // compared with what its current width calls for.
                       EXPECT_GE((*legend)->height(), (*legend)->heightForWidth((*legend)->width()))
                           << size.width() << "x" << size.height();
                   }
                   Click(dialog, "Cancel");
               });
}

} // namespace
} // namespace morvane
