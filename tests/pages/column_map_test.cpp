/*
 * Tests the page that maps source columns to the target columns of an import, and the builder that
 * cuts fixed-width text into columns. Open writes a source file and configures the page with it.
 * The tests then change the map through grid cells, actions or the builder and read the result
 * from columns_, which the page edits in place. Cells hold a column for CSV and a start and width,
 * such as 0;5, for fixed-width text.
 */
#include "import/import_engine.h"
#include "import/options/target_columns.h"
#include "pages/import/fixed_width/column_builder.h"
#include "pages/import/fixed_width/text_viewer.h"
#include "pages/import/import_columns.h"
#include "pages/page_test.h"

#include <QScrollBar>

namespace morvane {
namespace {

// Column indexes in the map grid; its rows are the target columns in the order of columns_.
enum { kSource = 1, kTypedSource, kReplacements, kEmptyValues };

class TColumnMapTest : public TPageTest {
protected:
    // The header row counts twice: it names the source columns and, through SkipCount, is kept out
    // of the imported data. Both settings have to agree, and the engine is set up before it reads
    // the columns.
    void Open(TImportType type, const QByteArray& content, bool hasHeaders) {
        const TImportSource source{type, folder_.Write("source.txt", content)};
        engine_.CSVOptions().SetDelimiter(u';');
        engine_.Options().SkipCount = hasHeaders ? 1 : 0;
        page_.Configure(source, engine_.ReadSourceColumns(source, hasHeaders), hasHeaders);
        page_.resize(720, 260);
        ShowActive(page_);
    }

    QStringList MapValues() const { return {columns_[0].MapValue, columns_[1].MapValue}; }

    // The map is changed only once OK closes the builder, so tests check the viewer inside draw
    // and MapValues after Build.
    void Build(const std::function<void(QWidget&, TDocImportTXTViewer&)>& draw) {
        DriveModal([&] { Click(page_, "Define columns..."); },
                   [&](QWidget& dialog) {
                       draw(dialog, Child<TDocImportTXTViewer>(dialog));
                       Click(dialog, "OK");
                   });
    }

    static QPoint At(const TDocImportTXTViewer& viewer, int border) { return {viewer.BorderX(border), 40}; }

    // Visits each border of the path in turn, so a drag may overshoot and come back before the
    // button is released at the last one.
    static void Drag(TDocImportTXTViewer& viewer, const QList<int>& path) {
        QTest::mousePress(viewer.viewport(), Qt::LeftButton, {}, At(viewer, path.first()));
        for (const int border : path)
            QTest::mouseMove(viewer.viewport(), At(viewer, border));
        QTest::mouseRelease(viewer.viewport(), Qt::LeftButton, {}, At(viewer, path.last()));
    }

    // The page is built from the engine and the columns, so both have to be declared before it.
    TImportEngine engine_;
    TImportTargetColumns columns_{{"ID", ftInteger}, {"NAME", ftWideString}};
    TfrmImportColumns page_{engine_.DataFormats(), columns_, engine_};
};

TEST_F(TColumnMapTest, TheSecondOfTwoEqualHeadersFeedsItsOwnValues) {
    Open(itCSV, "id;name;name\r\n1;Ann;Smith\r\n", true);
    EXPECT_FALSE(IsEnabled(page_, "aPreviewResults") || IsEnabled(page_, "aBuildMap"));
    Trigger(page_, "aAutoFillByName");
    // Entry 3 is the third source column. Its header repeats the second's, so the position is
    // added to tell them apart.
    SetCell(page_, 1, kSource, 3);
    EXPECT_EQ(Cell(page_, 1, kSource).data(), "name (3)");
    EXPECT_EQ(Cell(page_, 1, kEmptyValues).data(), "As Null");
    // The integer target has no choice for empty values: its cell is blank and read-only, unlike
    // that of the string target.
    EXPECT_EQ(Cell(page_, 0, kEmptyValues).data(), "");
    EXPECT_FALSE(Cell(page_, 0, kEmptyValues).flags().testFlag(Qt::ItemIsEditable));
    Screenshots(page_, "column_map");

    DriveModal([&] { Trigger(page_, "aPreviewResults"); },
               [](QWidget& dialog) {
                   EXPECT_EQ(dialog.windowTitle(), "Import preview (100 first rows)");
                   // The preview shows target columns, where NAME now takes the third source
                   // value. The source view below still shows the second one, Ann.
                   EXPECT_EQ(Cell(dialog, 0, 1).data(), "Smith");
               });
    DriveModal([&] { Trigger(page_, "aViewDataSource"); },
               [](QWidget& dialog) {
                   EXPECT_EQ(Cell(dialog, 0, 1).data(), "Ann");
                   Screenshots(dialog, "source_view");
               });
}

TEST_F(TColumnMapTest, APreviewReportsRowsThatFail) {
    Open(itCSV, "seven;Ann\r\n", false);
    // Without headers there are no names to match, so only filling by position is left.
    EXPECT_FALSE(IsEnabled(page_, "aAutoFillByName"));
    // The preview runs into the bad ID and reports it itself. The caller's handler must not be
    // called, yet must still be set afterwards.
    engine_.OnRowFailed = [] { ADD_FAILURE() << "A handler of the real run was called"; };
    Click(page_, "buAutoFill");
    Trigger(page_, "aPreviewResults");
    EXPECT_TRUE(dialogs_.Messages.join(u' ').contains("seven"));
    EXPECT_TRUE(engine_.OnRowFailed);
}

TEST_F(TColumnMapTest, AMapSurvivesItsFileAndADamagedFileChangesNothing) {
    Open(itCSV, "1;Ann\r\n", false);
    Click(page_, "buAutoFill");
    SetCell(page_, 1, kEmptyValues, 1);
    columns_[1].Replacements = {{"<a>", "&", true}};
    const TImportTargetColumns saved = columns_;
    // The root element is never closed. Had the part before the break been applied, ID would now
    // map to 9.
    const QString damaged = folder_.Write("bad.cmf", "<columns><column name=\"ID\" map=\"9\"/>");
    // The file names answer the save and the two loads in turn; the buttons answer the two clicks
    // on Clear, the first of which is refused.
    dialogs_.Texts = {folder_.Path("map.cmf"), folder_.Path("map.cmf"), damaged};
    dialogs_.Buttons = {"No", "Yes"};
    Trigger(page_, "aSaveMap");
    Click(page_, "Clear");
    EXPECT_EQ(columns_, saved);
    Click(page_, "Clear");
    EXPECT_FALSE(columns_.AnyMapped());
    // A bare column, so that the replacements and the empty-value choice can come back only from
    // the file.
    columns_[1] = {"NAME", ftWideString};

    Trigger(page_, "aLoadMap");
    Trigger(page_, "aLoadMap");
    EXPECT_EQ(columns_, saved);
    EXPECT_EQ(dialogs_.Messages.last(), "Error load columns map from " + damaged);
}

TEST_F(TColumnMapTest, DraggingABorderResizesTheColumnsOnBothSides) {
    Open(itFixedWidth, "00001Ann  London\r\n00002Bob  Paris\r\n", false);
    SetCell(page_, 0, kTypedSource, "0;5");
    SetCell(page_, 1, kTypedSource, "5;3");
    Build([](QWidget& dialog, TDocImportTXTViewer& viewer) {
        // The border at 5 is dragged past its neighbour at 8 and back to 6. The neighbour stays,
        // so the widths go from 5 and 3 to 6 and 2.
        Drag(viewer, {5, 8, 9, 6});
        EXPECT_EQ(viewer.Borders(), (std::set{0, 6, 8}));
        Screenshots(dialog, "column_builder");
    });
    EXPECT_EQ(MapValues(), (QStringList{"0;6", "6;2"}));
    EXPECT_EQ(page_.GetSourceColumns(), MapValues());

    Build([](QWidget&, TDocImportTXTViewer& viewer) {
        // Dropped on its neighbour, the border merges with it: the first column takes all 8
        // characters and the second is left with width 0.
        Drag(viewer, {6, 8});
        EXPECT_EQ(viewer.Borders(), (std::set{0, 8}));
    });
    EXPECT_EQ(MapValues(), (QStringList{"0;8", "8;0"}));
}

TEST_F(TColumnMapTest, ColumnsAreDrawnWithTheMouseOrTyped) {
    Open(itFixedWidth, ("a\tb" + QByteArray(300, '.') + "\n").repeated(12), false);
    Build([](QWidget& dialog, TDocImportTXTViewer& viewer) {
        // Of the 12 lines only 10 are loaded, and the tab after the first character is expanded to
        // the stop at 8.
        EXPECT_EQ(viewer.Lines().size(), 10);
        EXPECT_EQ(viewer.Lines().first().indexOf(u'b'), 8);
        QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, {1, 40});
        // Scrolled to the right, so that clicks have to be converted to text positions with the
        // offset counted in.
        viewer.horizontalScrollBar()->setValue(200);
        // A double click sets a border and a second one at the same place removes it, which is why
        // 220 is missing below.
        for (const int border : {204, 210, 220, 220})
            QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, At(viewer, border));
        EXPECT_EQ(viewer.Borders(), (std::set{204, 210}));

        // 207 lies between the borders 204 and 210, so the click selects start 204, width 6;
        // clicking again clears the selection.
        QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, At(viewer, 207));
        EXPECT_EQ(viewer.GetSelection(), (TFixedWidthRange{204, 6}));
        QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, At(viewer, 207));
        EXPECT_FALSE(viewer.GetSelection().IsValid());
        SetCell(dialog, 1, 1, "204");
        SetCell(dialog, 1, 2, "6");
    });
    EXPECT_EQ(MapValues(), (QStringList{"204;6", "204;6"}));
    // Two targets may read the same range; it is listed once as a source column.
    EXPECT_EQ(page_.GetSourceColumns(), QStringList{"204;6"});
}

TEST_F(TColumnMapTest, TheBuilderNeedsItsFile) {
    EXPECT_EQ(ErrorOf([&] { TfrmImportTXTColumnBuilder(columns_, teUTF8, "/none.txt"); }),
              "File /none.txt does not exist");
}

} // namespace
} // namespace morvane
