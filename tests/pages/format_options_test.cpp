/*
 * Works the format options dialogs as a user would and checks what comes of it, either in the
 * option records of the export engine or in the bytes of an exported file. An edit opens the modal
 * dialog, changes controls by name and presses a button; a later export reads the options from the
 * same engine, so the engine carries the result from one step to the next. Options set earlier in
 * a test therefore stay in force until something changes them. The last test needs no dialog: it
 * paints format samples on a small picture and counts coloured pixels.
 */
#include "export/export_engine.h"
#include "export/export_types.h"
#include "pages/export/export_dialogs.h"
#include "pages/export/styles/object_list.h"
#include "pages/export/styles/sample_painters.h"
#include "pages/page_test.h"
#include "platform/files/zip.h"

#include <QFontDatabase>
#include <QPainter>

namespace morvane {
namespace {

using TEdit = std::function<void(QWidget& dialog)>;

// GoogleTest builds a new fixture for each test, so each test starts with an engine that holds
// default options.
class TFormatOptionsTest : public TPageTest {
protected:
    // The first callable blocks inside the modal dialog while the second works on it. The button
    // is pressed after the edit, so passing "Cancel" runs the same edit but leaves by the other
    // way out.
    void Edit(TExportType type, const TEdit& edit, const QString& button = "OK") {
        DriveModal([&] { ShowFormatOptionsDialog(nullptr, engine_, type); },
                   [&](QWidget& dialog) {
                       edit(dialog);
                       Click(dialog, button);
                   });
    }

    /// The exported file, or one member of it.
    QByteArray Export(TExportType type, const QString& member = {}) {
        // A new number for each export keeps a test from reading the file of an earlier run. The
        // extension brings its own dot, so the first CSV export is "1.csv".
        const QString name = QString::number(++exportCount_) + GetExportTypeExtension(type);
        // One test exports the same table many times, so it goes back to its first row before each
        // run.
        people_.First();
        engine_.ExportData(type, people_, folder_.Path(name));
        // The office formats are zip archives whose parts are normally compressed, so their text
        // can be searched only after the named member is unpacked. The other formats are read
        // whole.
        return member.isEmpty() ? folder_.Read(name) : TZipReader(folder_.Path(name)).OpenEntry(member)->readAll();
    }

    // Must come before the edit of a style, because the font controls work on the row selected in
    // the list. In the RTF dialog, row 1 of tlBaseStyles leads to CaptionStyle.
    static void ChooseNode(QWidget& dialog, const QString& list, int index) {
        Child<TfrmTreeListObject>(dialog, list).setCurrentRow(index);
    }

    // One edit serves RTF, XLS, XLSX, DOCX, ODS and ODT, because their dialogs use the same names
    // for the style list and the font box.
    static TEdit SetCaptionFont() {
        return [](QWidget& dialog) {
            ChooseNode(dialog, "tlBaseStyles", 1);
            Type(dialog, "cbFontName", "Quaint");
        };
    }

    TExportEngine engine_;
    int exportCount_ = 0;
};

// Gives the bytes of the text as two per UTF-16 unit, so "Staff" becomes 10 bytes. The byte array
// copies them, so the result outlives the text. XLS and Access files are searched for text in this
// form.
QByteArray Utf16(const QString& text) {
    return {reinterpret_cast<const char*>(text.utf16()), text.size() * 2};
}

// The export before the edit must lack the expected bytes, which proves that the edit put them
// there. The cases share one engine, so each begins with what the earlier ones of its type left:
// the second CSV case starts from a tab as delimiter.
TEST_F(TFormatOptionsTest, AnOptionSetThroughItsControlReachesTheFile) {
    struct TCase {
        TExportType Type;
        TEdit Change;
        QByteArray Expected;
        QString Member;
    };
    // The two CSV boxes read "#" differently. As a delimiter "#9" gives the character "#", while
    // as a quote "#39" is a character code and gives an apostrophe. Cases without a member search
    // the whole file.
    const TCase cases[] = {
        {extCSV, [](QWidget& dialog) { Type(dialog, "Delimiter", "TAB"); }, "1\t\"Ann\""},
        {extCSV, [](QWidget& dialog) { Type(dialog, "Delimiter", "#9"); }, "1#\"Ann\""},
        {extCSV, [](QWidget& dialog) { Type(dialog, "QuoteChar", "#39"); }, "'Ann'"},
        {extText, [](QWidget& dialog) { Type(dialog, "ColumnSpacing", "12"); }, "            Ann"},
        {extXML, [](QWidget& dialog) { Choose(dialog, "DataLocation", "Subnodes"); }, ">Ann</NAME>"},
        {extPDF, [](QWidget& dialog) { Choose(dialog, "Size", "Letter"); }, "[0 0 611 791]"},
        {extPDF, [](QWidget& dialog) { ChooseNode(dialog, "tlFonts", 2), Choose(dialog, "BaseFont", "Times Bold"); },
         "/Times-Bold"},
        {extHTML, [](QWidget& dialog) { OpenTab(dialog, "Basic"), Type(dialog, "Title", "Staff"); }, ">Staff<"},
        {extHTML, [](QWidget& dialog) { OpenTab(dialog, "Advanced"), Type(dialog, "DefaultFont", "Quaint"); },
         "Quaint"},
        {extHTML, [](QWidget& dialog) { OpenTab(dialog, "Advanced"), Type(dialog, "CellPadding", "9"); },
         "Cellpadding=\"9\""},
        {extRTF, SetCaptionFont(), "Quaint"},
        {extWord, [](QWidget& dialog) { Click(dialog, "Landscape"); }, "\\landscape"},
        {extXLS, SetCaptionFont(), Utf16("Quaint")},
        {extAccess, [](QWidget& dialog) { Type(dialog, "TableName", "Staff"); }, Utf16("Staff")},
        {extXLSX, SetCaptionFont(), "Quaint", "xl/styles.xml"},
        {extDOCX, SetCaptionFont(), "Quaint", "word/document.xml"},
        {extODS, SetCaptionFont(), "Quaint", "content.xml"},
        {extODT, SetCaptionFont(), "Quaint", "content.xml"},
    };
    for (const TCase& test : cases) {
        // All cases fail at the same source lines, so the trace tells which one it was.
        SCOPED_TRACE(GetExportTypeName(test.Type).toStdString() + ": " + test.Expected.toStdString());
        // An exception counts as a failure of its own case, and the loop goes on to the next.
        EXPECT_NO_THROW({
            EXPECT_FALSE(Export(test.Type, test.Member).contains(test.Expected));
            Edit(test.Type, [&](QWidget& dialog) {
                test.Change(dialog);
                // Taken after the change, so the picture shows the edited control. Dropping the
                // dot turns ".csv" into "format_csv".
                Screenshots(dialog, "format_" + GetExportTypeExtension(test.Type).sliced(1));
            });
            EXPECT_TRUE(Export(test.Type, test.Member).contains(test.Expected));
        });
    }
    // Called without DriveModal, so for a type without options it has to return false without
    // waiting in a dialog.
    EXPECT_FALSE(ShowFormatOptionsDialog(nullptr, engine_, extJSON));
}

// The same edit runs twice, first cancelled and then accepted. The second run meets the same
// starting values only if the first left nothing behind.
TEST_F(TFormatOptionsTest, APdfPageEditKeepsTheOtherEditsAndCancelKeepsNone) {
    const TEdit edit = [](QWidget& dialog) {
        Type(dialog, "GridLineWidth", "3");
        // The unit is chosen before the width is typed, so 127 is taken as millimetres.
        Choose(dialog, "Units", "Millimeters");
        // 210 mm is the width of A4, so the value shown has followed the change of unit.
        EXPECT_EQ(Child<QWidget>(dialog, "Width").property("value"), 210);
        // A named paper size fixes the width; the box takes input after "User" is chosen.
        EXPECT_FALSE(IsEnabled(dialog, "Width"));
        Choose(dialog, "Size", "User");
        Type(dialog, "Width", "127");
    };
    Edit(extPDF, edit, "Cancel");
    EXPECT_EQ(engine_.GetPDFOptions(), TPDFOptions());

    Edit(extPDF, edit);
    EXPECT_EQ(engine_.GetPDFOptions().GridLineWidth, 3);
    // 127 mm / 25.4 = 5 inches, and 5 * 72 = 360 points.
    EXPECT_EQ(engine_.GetPDFOptions().PageOptions.WidthInPoints(), 360);
    EXPECT_EQ(engine_.GetPDFOptions().PageOptions.HeightInPoints(), TPDFOptions().PageOptions.HeightInPoints());
}

// The expected record is the Olive template with one colour replaced and the template marked as
// custom. Comparing whole records also shows that no other option moved.
TEST_F(TFormatOptionsTest, AnHtmlColorMakesTheTemplateCustomAndSurvivesAFile) {
    THTMLExportOptions expected{.Template = htCustom};
    ApplyHTMLTemplate(htOlive, expected.HTMLOptions, expected.TableOptions);
    // The colour keeps red in its lowest byte, so red 1, green 2 and blue 3 make 0x030201.
    expected.TableOptions.HeadersRowBgColor = 0x030201;
    dialogs_.Colors = {QColor(1, 2, 3)};
    // Scripted answers to the file dialogs: the save takes the first path and the load the second,
    // both naming one file.
    dialogs_.Texts = {folder_.Path("look.htf"), folder_.Path("look.htf")};
    Edit(extHTML, [](QWidget& dialog) {
        Screenshots(dialog, "html_preview");
        Choose(dialog, "cbTemplate", "Olive");
        Click(dialog, "pnlHeader");
        EXPECT_EQ(Child<QComboBox>(dialog, "cbTemplate").currentText(), "Custom");
        EXPECT_EQ(Child<QWidget>(dialog, "pnlHeader").grab().toImage().pixelColor(2, 2), QColor(1, 2, 3));
        Click(dialog, "buSaveTemplate");
        // Replaces the edited colours, so the custom ones can come back only from the saved file.
        Choose(dialog, "cbTemplate", "Gray");
        Click(dialog, "buLoadTemplate");
    });
    EXPECT_EQ(engine_.GetHTMLOptions(), expected);
}

// The first edit ticks the box and the second clicks it again. The engine remembers the tick in
// between, so the same toggle turns splitting off.
TEST_F(TFormatOptionsTest, HtmlIsSplitOnlyWhileMultiFileIsTicked) {
    const auto toggle = [](QWidget& dialog) {
        OpenTab(dialog, "Multi-file");
        Click(dialog, "UseMultiFile");
    };
    Edit(extHTML, [&](QWidget& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, "NextLinkTitle"));
        toggle(dialog);
        // With one record to a file, the two people need at least two files.
        Type(dialog, "MaxRecords", "1");
        EXPECT_TRUE(IsEnabled(dialog, "NextLinkTitle"));
        EXPECT_FALSE(IsEnabled(dialog, "IndexLinkTitle"));
        Screenshots(dialog, "html_multi_file");
        OpenTab(dialog, "Basic");
        EXPECT_FALSE(IsEnabled(dialog, "CSSFileName"));
        Screenshots(dialog, "html_basic");
    });
    engine_.ExportData(extHTML, people_, folder_.Path("split.html"));
    // The "?" asks for at least one character after "split", so "split.html" itself would not be
    // counted.
    EXPECT_GE(QDir(folder_.Path()).entryList({"split?*.html"}).size(), 2);

    Edit(extHTML, toggle);
    const QByteArray whole = Export(extHTML);
    // The limit of one record was set by the first edit and is not touched by the second, so both
    // names in one file show that the untick alone ends the splitting.
    EXPECT_TRUE(whole.contains("Ann") && whole.contains("Bob"));
}

// Qt tells apart a family that several foundries make by "Family [foundry]"; a document names the family alone.
TEST_F(TFormatOptionsTest, AFontChosenFromTheListReachesTheFileByItsFamilyName) {
    const QStringList families = QFontDatabase::families();
    const auto made = std::ranges::find_if(families, [](const QString& family) { return family.endsWith(u']'); });
    // Whether such a family exists depends on the fonts of the machine, so the test is skipped
    // where there is none.
    if (made == families.end())
        GTEST_SKIP() << "no family here comes from two foundries";
    // Cuts at the last " [", so "Sans [maker]" becomes "Sans".
    const QString family = made->first(made->lastIndexOf(" ["));
    Edit(extRTF, [&](QWidget& dialog) {
        ChooseNode(dialog, "tlBaseStyles", 1);
        auto& names = Child<QComboBox>(dialog, "cbFontName");
        QStringList shown;
        for (int index = 0; index < names.count(); ++index)
            shown.append(names.itemText(index));
        // Several foundries of one family must fold into a single entry.
        EXPECT_EQ(shown.count(family), 1);
        EXPECT_FALSE(std::ranges::any_of(shown, [](const QString& name) { return name.endsWith(u']'); }));
        // findText returns -1 for a text that is not listed, so the larger index is the one that
        // was found.
        names.setCurrentIndex(std::max(names.findText(*made), names.findText(family)));
    });
    EXPECT_EQ(engine_.GetRTFOptions().CaptionStyle.Font.Name, family);
    // An entry of the RTF font table ends with the name, a semicolon and a brace, as in " Sans;}".
    // Matching up to the brace shows that no foundry follows the name.
    EXPECT_TRUE(Export(extRTF).contains(" " + family.toUtf8() + ";}"));
}

TEST_F(TFormatOptionsTest, RtfStripStylesAreOrderedSavedAndAppended) {
    // Answers in the order in which they are used: the path to save to, then the two files to
    // load. In the sparse file one section is a strip style, numbered 7 with none before it, and
    // the other must be ignored.
    dialogs_.Texts = {folder_.Path("strips.rst"), folder_.Path("strips.rst"),
                      folder_.Write("sparse.rst", "[rtf_strip_style_7]\r\nFontSize=7\r\n[Other]\r\nFontSize=8\r\n")};
    Edit(extRTF, [](QWidget& dialog) {
        OpenTab(dialog, "Strip styles");
        EXPECT_FALSE(IsEnabled(dialog, "aSaveStyle"));
        Trigger(dialog, "aAddStyle");
        // Text that is no number must leave the font size at its default, as the expected centred
        // style shows.
        Type(dialog, "cbFontSize", "big");
        Click(dialog, "tbCenter");
        Trigger(dialog, "aAddStyle");
        Type(dialog, "cbFontSize", "14");
        // The style just added is the last one, so it cannot go further down.
        EXPECT_FALSE(IsEnabled(dialog, "aMoveDown"));
        Trigger(dialog, "aMoveUp");
        // The moved style stays selected, so the underline joins size 14 in the style that is now
        // first.
        Click(dialog, "tbUnderline");
        Click(dialog, "Row");
        for (const char* command : {"aSaveStyle", "aLoadStyle", "aLoadStyle"})
            Trigger(dialog, command);
        Screenshots(dialog, "rtf_strips");
    });
    const TrtfStyle large{.Font = {.Size = 14, .Style = {.Underline = true}}};
    const TrtfStyle centred{.Alignment = talCenter};
    // Saving writes large and centred. The first load appends that pair again and the second
    // appends the single style of size 7, which makes five.
    EXPECT_EQ(engine_.GetRTFOptions().StripStyles, (TrtfStyles{large, centred, large, centred, {.Font = {.Size = 7}}}));
    EXPECT_EQ(engine_.GetRTFOptions().StripType, stRow);
}

TEST_F(TFormatOptionsTest, AnExcelFormatIsEditedOnEveryPageAndSurvivesAFile) {
    dialogs_.Texts = {folder_.Path("strips.xst"), folder_.Path("strips.xst")};
    Edit(extXLS, [](QWidget& dialog) {
        OpenTab(dialog, "Strip");
        Trigger(dialog, "aAddStyle");
        Click(dialog, "tbDouble");
        Click(dialog, "tbRight");
        // The second click takes the alignment back, so the expected format has none.
        Click(dialog, "tbRight");
        OpenTab(dialog, "Borders");
        Click(dialog, "tbTopBorder");
        // The enum value is used as the row, so the box has to list the styles in the order of the
        // enum. Picking a style must also press the button of that side.
        Child<QComboBox>(dialog, "cbLeftBorder").setCurrentIndex(bstMediumDashDot);
        EXPECT_TRUE(Button(dialog, "tbLeftBorder").isChecked());
        Screenshots(dialog, "xls_borders");
        OpenTab(dialog, "Fill");
        DriveModal([&] { Click(dialog, "Foreground Color"); },
                   [](QWidget& palette) {
                       Screenshots(palette, "xls_palette");
                       // The position falls on the teal swatch, which the expected foreground
                       // confirms.
                       QTest::mouseDClick(&Child<QWidget>(palette, "pbSwatches"), Qt::LeftButton, {}, {100, 30});
                   });
        Child<QComboBox>(dialog, "cbPattern").setCurrentIndex(ptThinDiagLeft);
        Screenshots(dialog, "xls_fill");
        Trigger(dialog, "aSaveStyle");
        Trigger(dialog, "aLoadStyle");
        OpenTab(dialog, "Advanced");
        Screenshots(dialog, "xls_advanced");
    });
    const TxlsFormat expected{.Font = {.Underline = fulDouble},
                              .Borders = {.Left = {bstMediumDashDot}, .Top = {bstThin}},
                              .Fill = {.Pattern = ptThinDiagLeft, .Foreground = clrTeal}};
    // The load adds the saved format to the list instead of replacing it, hence two equal entries.
    EXPECT_EQ(engine_.GetXLSOptions().StripStyles, (TxlsFormats{expected, expected}));
}

TEST_F(TFormatOptionsTest, ResetAllTakesOnlyTheShownList) {
    // A reference to the engine's own record, so the checks below see what the dialog stored.
    TXLSExportOptions& options = engine_.GetXLSOptions();
    options.StripStyles = {{.Font = {.Size = 20}}};
    // Gives the footer, the data and the strip style the same size 20. The footer belongs to the
    // list shown first and is reset; the other two must keep their size.
    options.XLSOptions.FooterFormat = options.XLSOptions.DataFormat = options.StripStyles[0];
    dialogs_.Buttons = {"Yes"};
    Edit(extXLS, [](QWidget& dialog) { Click(dialog, "Reset All"); });
    EXPECT_EQ(options.XLSOptions.FooterFormat, TxlsFormat());
    EXPECT_EQ(options.XLSOptions.DataFormat.Font.Size, 20);
    EXPECT_EQ(options.StripStyles[0].Font.Size, 20);
}

// Bold and the border survive Cancel because these edits go straight into the engine's options.
// The strip type is written on OK, so Cancel leaves it at stNone.
TEST_F(TFormatOptionsTest, OfficeEditsTakeEffectAtOnceExceptTheStripType) {
    TOfficeExportOptions& options = engine_.GetXLSXOptions();
    Edit(
        extXLSX,
        [](QWidget& dialog) {
            Click(dialog, "tbBold");
            Click(dialog, "Use border");
            Choose(dialog, "cbBorderStyle", "dotted");
            OpenTab(dialog, "Strip styles");
            Click(dialog, "Reset Item");
            Click(dialog, "Col");
        },
        "Cancel");
    EXPECT_TRUE(options.HeaderStyle.FontStyle.Bold && options.UseBorder);
    EXPECT_EQ(options.Border.Style, xbsDotted);
    EXPECT_EQ(options.StripStyles.StripType, stNone);

    dialogs_.Buttons = {"Yes"};
    Edit(extXLSX, [](QWidget& dialog) {
        Click(dialog, "Reset All");
        // The controls must follow the reset while the dialog is still open.
        EXPECT_FALSE(Button(dialog, "tbBold").isChecked() || Button(dialog, "Use border").isChecked());
    });
    EXPECT_EQ(options.HeaderStyle, TStyle());
    EXPECT_FALSE(options.UseBorder);
}

/// How many pixels of the colour a painter leaves on a grey picture of 100 by 40.
int CountPixels(const QColor& color, const TSampleBox::TPaint& paint) {
    QImage picture(100, 40, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    paint(painter, picture.rect());
    // A 32-bit format has no padding between rows, so the 100 * 40 pixels can be read as one run
    // of 4000 values.
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
    return int(std::count(pixels, pixels + picture.width() * picture.height(), color.rgb()));
}

TEST(SamplePainters, ShowFillsLinesAndHighlights) {
    const auto redOfFill = [](TxlsPattern pattern) {
        return CountPixels(Qt::red, [&](QPainter& painter, const QRect& box) {
            // The tiny font keeps the sample text from covering much of the fill.
            DrawXLSFormatSample(painter, box, {.Font = {.Size = 1}, .Fill = {clrWhite, pattern, clrRed}});
        });
    };
    // A solid fill shows the first colour, white, and nothing of the pattern's red.
    EXPECT_EQ(redOfFill(ptSolid), 0);
    // A chess pattern colours about half of the 4000 pixels.
    EXPECT_NEAR(redOfFill(ptChess), 2000, 20);

    const auto blackOfLine = [](TxlsBorderStyle style) {
        return CountPixels(Qt::black,
                           [&](QPainter& painter, const QRect& box) { DrawXLSBorderSample(painter, box, style); });
    };
    // The counts fit a line about 80 pixels long: 3 * 80 = 240 for the thick one and 2 * 80 = 160
    // for the double one. The tolerances leave room at the ends.
    EXPECT_NEAR(blackOfLine(bstThick), 240, 6);
    EXPECT_NEAR(blackOfLine(bstDouble), 160, 4);
    EXPECT_NEAR(blackOfLine(bstDashed), 42, 6);

    const auto redOfStyle = [](const TrtfStyle& style) {
        return CountPixels(Qt::red,
                           [&](QPainter& painter, const QRect& box) { DrawRTFStyleSample(painter, box, style); });
    };
    EXPECT_GT(redOfStyle({.HighlightColor = clRed}), 0);
    // Without AllowBackground neither the background nor the highlight may be painted.
    EXPECT_EQ(redOfStyle({.BackgroundColor = clRed, .HighlightColor = clRed, .AllowBackground = false}), 0);
}

} // namespace
} // namespace morvane
