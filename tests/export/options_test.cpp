/*
 * Checks that export options come back unchanged after being stored: those of an engine through a
 * tree of storage items, styles through their files, and a writer's settings through an ini file.
 * The engine tests store into a tree, restore a second engine from it and compare. For the
 * broadest of them, helpers alter the stored values first, since an option that is never restored
 * would otherwise hide behind its default, and flatten both trees into lines that can be compared.
 */
#include "core/storage/storage_item.h"
#include "export/base/doc_ini_file.h"
#include "export/export_engine.h"
#include "export/export_storage.h"
#include "export/export_test_support.h"
#include "export/writers/ascii_export.h"

namespace morvane {
namespace {

// The same BindExportEngine serves both directions: with a storer it fills the item from the
// engine, with a restorer it fills the engine from the item.
TStorageItem Stored(const TExportEngine& engine) {
    TStorageItem item;
    BindExportEngine(TOptionStorer(item), engine);
    return item;
}

/// One "path/key=value" line for each property and value.
QStringList Flattened(const TStorageItem& item, const QString& path = {}) {
    // Goes depth first: the item's properties, then its own value under an empty key, then its
    // children with the path extended, as in "pdf/page/". The order of the lines follows the tree,
    // so comparing lists also compares the order of items.
    QStringList lines;
    for (const TStorageItemProperty& property : item.Properties())
        lines << path + property.Name + u'=' + property.Value;
    if (item.HasValue())
        lines << path + u'=' + item.Value();
    for (const TStorageItem& child : item.Children())
        lines << Flattened(child, path + child.Name() + u'/');
    return lines;
}

// Gives a value that differs from the stored one but still suits its key. The key decides first,
// then "01", then the table of values; otherwise a number goes down by one and a text gets an "x",
// so 20 becomes 19. Without the tables "0" would become -1 and "true" would become "truex".
QString OtherValue(const TStorageItemProperty& property) {
    static const QMap<QString, QString> kByKey = {
        {"template", "0"}, {"format", "8"}, {"units", "2"}, {"thousand_separator", " "}, {"decimal_separator", "'"}};
    static const QMap<QString, QString> kByValue = {{"true", "false"}, {"false", "true"}, {"0", "1"}, {"00", "05"}};
    bool isNumber = false;
    const double number = property.Value.toDouble(&isNumber);
    const QString other = isNumber ? QString::number(int(number) - 1) : property.Value + "x";
    return kByKey.value(property.Name, property.Value == "01" ? "02" : kByValue.value(property.Value, other));
}

// Only properties are altered. The value of a child item is carried over as it is, so the shape of
// the tree and the item values stay those of the source.
void CopyWithOtherValues(const TStorageItem& source, TStorageItem& target) {
    for (const TStorageItemProperty& property : source.Properties())
        target.Properties().Add(property.Name, OtherValue(property));
    for (const TStorageItem& child : source.Children())
        CopyWithOtherValues(child, target.AddChild(child.Name(), child.Value()));
}

TEST(ExportStorage, EveryStoredOptionSurvives) {
    // These make the keys and items appear that the defaults leave out.
    TExportEngine full;
    full.GetHeaderFooterOptions() = {{"One", "", "Three"}, {"End"}};
    full.GetXLSOptions().StripStyles = {{}, {.Font = {.Size = 20}}};
    full.GetODTOptions().StripStyles.Items = {{}, {.FontSize = 20}};
    full.GetRTFOptions() = {.StripStyles = {{}}, .StripType = stRow};
    full.GetHTMLOptions().Template = htCustom;
    full.GetPDFOptions().PageOptions.SetWidth(10);
    TStorageItem changed;
    CopyWithOtherValues(Stored(full), changed);
    // Added after the copy, so this text reaches the restorer as written and does not pass through
    // OtherValue.
    changed.FindChild("csv")->Properties().Add("delimiter", "#9");

    // The values pass through a restore, an Assign and a second store before they are compared, so
    // an option that one of these three leaves out shows up as a line with its default.
    TExportEngine restored, copy;
    BindExportEngine(TOptionRestorer(changed), restored);
    copy.Assign(restored);
    EXPECT_THAT(Flattened(Stored(copy)), testing::ElementsAreArray(Flattened(changed)));
    // Confirms that the values really moved away from what was stored, such as the font size from
    // 20 to 19. The match is on exact text, so the key "oreintation" must keep this spelling.
    EXPECT_THAT(Flattened(changed),
                testing::IsSupersetOf({"pdf/page/oreintation=1", "odt/strip/style/font_size=19", "xlsx/use_border=true",
                                       "html/table/border_color=16777214"}));
    // The text comparison would also pass if storing and restoring confused the flags in the same
    // way, so two sets of flags are checked by name.
    EXPECT_EQ(copy.GetXLSOptions().XLSOptions.DataFormat.Font.Style, (TxlsFontStyle{.Bold = true, .StrikeOut = true}));
    EXPECT_EQ(copy.GetRTFOptions().DataStyle.Font.Style, (TExportFontStyle{.Bold = true, .Underline = true}));
}

// A group that is absent leaves its options alone, so the spacing of 7 stays. A group that is
// present resets what it lacks: SkipRecCount goes from 3 back to its default although only the
// encoding is given, and that encoding is not a valid one.
TEST(ExportStorage, MissingGroupsStayAndBadKeysGetTheirDefaults) {
    TExportEngine engine;
    engine.GetTXTOptions().ColumnSpacing = 7;
    engine.Options.SkipRecCount = 3;
    TStorageItem item;
    item.AddChild("COMMON_OPTIONS").Properties().Add("text_file_encoding", "99");
    item.AddChild("data_formats");
    BindExportEngine(TOptionRestorer(item), engine);
    EXPECT_EQ(engine.GetTXTOptions().ColumnSpacing, 7);
    EXPECT_EQ(engine.Options, TExportOptions());
    EXPECT_EQ(engine.GetDataFormats().ThousandSeparator, u',');
}

// A Letter page is 612 by 792 points, so in landscape the box ends at 792 - 57 = 735 across and
// 612 - 85 = 527 down. The numbers are the same for the three units, so converting the margins
// must not shift them by a point.
TEST(PdfPageOptions, ALandscapePageKeepsItsLengthsInEveryUnit) {
    for (const TDocExportUnits units : {unInch, unMillimeter, unDot}) {
        TExportEngine engine, restored;
        TDocExportPDFPageOptions& page = engine.GetPDFOptions().PageOptions;
        page.SetUnits(units);
        page.SetOrientation(poLandscape);
        page.SetFormat(pfLetter);
        BindExportEngine(TOptionRestorer(Stored(engine)), restored);
        EXPECT_EQ(restored.GetPDFOptions().PageOptions, page);
        EXPECT_EQ(page.PrintBox(), (TPDFBox{56, 42, 792 - 57, 612 - 85}));
    }
}

TEST(StyleFiles, SurviveSaveAndLoad) {
    const TScratchFolder folder;
    // Twelve formats give section numbers of two digits, where the order as text (0, 1, 10, 11, 2)
    // differs from the order as numbers.
    TxlsFormats formats(12), loadedFormats;
    formats[11] = {.Font = {"Жук", 12, {.Italic = true}, clrBrown, fscNone, fulDouble},
                   .Borders = {.Top = {bstHair, clrRed}},
                   .Fill = {clrGold, ptChess},
                   .Alignment = {halFill, valTop}};
    // Write returns the path of a file that already holds a style section. Saving must remove it,
    // or loading would find a style beyond the twelve.
    SaveXLSStyles(folder.Write("a.xst", "[XLS_STYLE_99]\r\nFontSize=1\r\n"), formats);
    LoadXLSStyles(folder.Path("a.xst"), loadedFormats);
    EXPECT_EQ(loadedFormats, formats);
    // The section name is in lower case and has a single key; the rest of that style must come out
    // as defaults, not as leftovers of the format loaded before.
    LoadXLSStyles(folder.Write("b.xst", "[xls_style_0]\nFontSize=8\n"), loadedFormats);
    EXPECT_EQ(loadedFormats.back().Font.Size, 8);
    EXPECT_EQ(loadedFormats.back().Fill, TxlsFill());
    EXPECT_EQ(loadedFormats.back().Alignment.Vertical, valBottom);

    // Loading RTF styles appends to the list: one style is saved, loading it back makes two, and
    // b.rst adds a third with only the size set. The section named Other is passed over.
    TrtfStyles styles = {{.Font = {.Style = {.StrikeOut = true}}, .AllowHighlight = false, .Alignment = talFill}};
    SaveRTFStyles(folder.Path("a.rst"), styles);
    LoadRTFStyles(folder.Path("a.rst"), styles);
    LoadRTFStyles(folder.Write("b.rst", "[Other]\nFontSize=1\n[rtf_strip_style_0]\nFontSize=8\n"), styles);
    EXPECT_EQ(styles, (TrtfStyles{styles[0], styles[0], {.Font = {.Size = 8}}}));

    // A new options object already equals the Classic template, so applying it changes nothing.
    // Murky then moves the values off the defaults, which makes the comparison after loading
    // meaningful.
    THTMLExportOptions html, loadedHtml;
    ApplyHTMLTemplate(htClassic, html.HTMLOptions, html.TableOptions);
    EXPECT_EQ(html, loadedHtml);
    ApplyHTMLTemplate(htMurky, html.HTMLOptions, html.TableOptions);
    SaveHTMLStyle(folder.Path("a.htf"), html.HTMLOptions, html.TableOptions);
    LoadHTMLStyle(folder.Path("a.htf"), loadedHtml.HTMLOptions, loadedHtml.TableOptions);
    EXPECT_EQ(loadedHtml, html);
    // Here a missing key keeps the current value, unlike in the XLS styles: only the link colour
    // changes, and 255 is red because red is the low byte of a colour.
    LoadHTMLStyle(folder.Write("b.htf", "[HTML options]\nLinkColor=255\n"), loadedHtml.HTMLOptions,
                  loadedHtml.TableOptions);
    html.HTMLOptions.LinkColor = clRed;
    EXPECT_EQ(loadedHtml, html);
}

TEST(WriterSettings, SurviveTheirFile) {
    const TScratchFolder folder;
    TDocExportASCII writer, loaded;
    writer.SetExportType(etCSV);
    writer.CSV.Delimiter = u'\t';
    // Leading blanks, an empty line, quotes and an equals sign are what ini syntax tends to trim,
    // drop or split.
    writer.Header = {"  indented", "", "\"a=b\""};
    writer.Formats.ThousandSeparator = u' ';
    TDocIniFile ini;
    writer.SaveToIni(ini);
    ini.Save(folder.Path("writer.ini"));
    loaded.LoadFromIni(TDocIniFile::Load(folder.Path("writer.ini")));
    EXPECT_EQ(loaded.Formats, writer.Formats);
    // Comparing the output covers the type, the delimiter and the header at once. The table can be
    // read only once, so both writers get their own.
    EXPECT_EQ(Exported(loaded, LettersTable()), Exported(writer, LettersTable()));
}

} // namespace
} // namespace morvane
