/*
 * Builds small pages, tables, documents and styles directly and checks that the report model keeps
 * them consistent, without a database or a report writer. Pages and tables are tested for what
 * adding, hiding and removing does to cells and links, pictures for sharing and for their errors.
 * The styles test alone goes through the registry, inside a fresh test module that outlives both
 * of its style lists.
 */
#include "platform/system/registry.h"
#include "support/settings_support.h"
#include "support/test_support.h"
#include "tools/reports/report_elements.h"

namespace morvane {
namespace {

TEST(ReportModel, EmptyTextBecomesOneSpace) {
    TReportPage page("p");
    page.Elements.AddText({});
    page.Elements.AddLink("x", &page);
    const auto* spaces = dynamic_cast<TReportSpaces*>(page.Elements.Item(0));
    ASSERT_TRUE(spaces);
    EXPECT_EQ(spaces->Count, 1);
    EXPECT_EQ(page.Elements.Item(1)->Link, &page);
    EXPECT_EQ(page.Elements.Item(1)->Index, 1);
    EXPECT_EQ(page.Elements.Item(1)->GetPage(), &page);
}

// The first row has one cell against three columns, so a removal must pass over rows that end
// before the column. Two columns are called B and just the first, index 1, is hidden: full goes
// from a2, b2, c2 to a2, c2, and DeleteColumn(1) then leaves a2.
TEST(ReportModel, ColumnsHideAndDeleteOnlyWhatIsThere) {
    TReportTable table;
    table.AppendColumn("A", 10);
    table.AppendColumn("B", 10);
    table.AppendColumn("B", 10);
    table.AddRow().AddCell(eaNone, "a1");
    TReportTableRow& full = table.AddRow();
    for (const char* text : {"a2", "b2", "c2"})
        full.AddCell(eaNone, text);
    table.HideColumn("none");
    table.HideColumn("B");
    EXPECT_EQ(table.Columns.Item(1)->Hidden, 1);
    EXPECT_EQ(table.Columns.Item(2)->Hidden, 0);
    table.RemoveHiddenColumns();
    ASSERT_EQ(table.Columns.Count(), 2);
    EXPECT_EQ(table.Row(0).Elements.Count(), 1);
    ASSERT_EQ(full.Elements.Count(), 2);
    EXPECT_EQ(full.Cell(1).Elements.Item(0)->Text, "c2");
    table.DeleteColumn(1);
    EXPECT_EQ(table.Row(0).Elements.Count(), 1);
    EXPECT_EQ(full.Elements.Count(), 1);
}

TEST(ReportModel, RemovedPageLeavesNoLinkBehind) {
    TReportDocument document;
    TReportPage* kept = document.Pages.AddPage("kept");
    TReportPage* gone = document.Pages.AddPage("gone");
    kept->Prev = kept->Next = kept->Chapter = gone;
    auto& table = *kept->Elements.Add(std::make_unique<TReportTable>());
    table.AddRow().AddCell(gone, "to gone");
    document.Pages.RemovePage(gone);
    EXPECT_EQ(document.Pages.Count(), 1);
    EXPECT_FALSE(kept->Prev || kept->Next || kept->Chapter);
    // This link sits in a cell of a table row, not directly on the page, so RemovePage has to go
    // down into nested elements as well.
    EXPECT_FALSE(table.Row(0).Cell(0).Elements.Item(0)->Link);
    EXPECT_FALSE(document.Pages.FindByName("gone"));
    EXPECT_EQ(document.Pages.FindByNameAndFolder("kept", {}), kept);
}

TEST(ReportModel, PicturesAreLoadedOnceAndAreSmallGifs) {
    const int before = CommonGraphics().Count();
    const TReportPicture first("YES", TReportPicture::psResource), second("YES", TReportPicture::psResource);
    EXPECT_EQ(first.Picture, second.Picture);
    // The count stays the same when YES was loaded earlier in the same process, so the bound is at
    // most one more, not exactly one.
    EXPECT_LE(CommonGraphics().Count(), before + 1);
    for (const char* name : {"YES", "NO", "PREV", "CHAPTER", "NEXT"}) {
        const TReportPicture picture(name, TReportPicture::psResource);
        EXPECT_EQ(picture.GetGraphic().Extension(), "gif") << name;
        EXPECT_EQ(picture.GetGraphic().Image().width(), 16) << name;
    }
    EXPECT_THAT(ErrorOf<EError>([] { TReportPicture("MISSING", TReportPicture::psResource); }),
                testing::HasSubstr("MISSING"));
    const TScratchFolder folder;
    const QString text = folder.Write("text.bin", "no picture");
    // The file exists and can be read, so this error comes from its content.
    EXPECT_EQ(ErrorOf<EError>([&] { TReportPicture(text, TReportPicture::psFile); }), "Cannot detect image format");
}

TEST(ReportStyles, CopiesLooksAndLoadsWhatWasSaved) {
    TElementStyle base("Base");
    base.Caption = "Base caption";
    base.IsLinkStyle = 1;
    base.Font.Name = "Arial";
    base.Margin.Left = 3;
    // A copy takes over the look, such as font and margins, but neither the caption nor the link
    // flag.
    const TElementStyle copy(base, "Copy");
    EXPECT_EQ(copy.Name, "Copy");
    EXPECT_TRUE(copy.Caption.isEmpty());
    EXPECT_EQ(copy.IsLinkStyle, 0);
    EXPECT_EQ(copy.Font.Name, "Arial");
    EXPECT_EQ(copy.Margin.Left, 3);

    const TOwned<TTestModule> module = CreateFreshTestModule();
    TElementStyleList saved;
    TElementStyle* title = saved.NewStyle("PageTitle");
    title->Font.Bold = false;
    title->BackColor = clRed;
    saved.SaveToRegistry(ReportStylesKeyPath());
    TElementStyleList loaded;
    // Bold starts as true so that the false found later must come from the registry. Other was not
    // saved and has to keep its value through the load.
    loaded.NewStyle("PageTitle")->Font.Bold = true;
    loaded.NewStyle("Other")->Font.Bold = true;
    int loads = 0;
    loaded.OnLoaded = [&loads](TElementStyleList&) { ++loads; };
    loaded.LoadFromRegistry(ReportStylesKeyPath());
    EXPECT_FALSE(loaded.Find("PageTitle")->Font.Bold);
    EXPECT_EQ(loaded.Find("PageTitle")->BackColor, clRed);
    EXPECT_TRUE(loaded.Find("Other")->Font.Bold);
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace morvane
