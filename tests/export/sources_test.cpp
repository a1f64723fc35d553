/*
 * Exports from the sources that are not plain datasets: a list view, a string grid, a database
 * grid and a custom source driven by handlers. The fixture sets up a CSV writer and a small block
 * of texts that can act as either control. A test selects the source, assigns the matching object
 * and compares the text that Run returns. Most run the same writer again after changing a setting,
 * so a run must not depend on what the last one left behind.
 */
#include "export/export_test_support.h"
#include "export/sources/custom_source.h"
#include "export/sources/export_views.h"
#include "export/writers/ascii_export.h"

namespace morvane {
namespace {

/// Serves as either control: a list view shows all rows, a string grid takes the first for a fixed one.
struct TTexts : IExportListView, IExportStringGrid {
    QList<QStringList> rows = {{"Name", "Count"}, {"a", "1000"}, {"b", "oops"}, {"c", "3"}};

    int ColumnCount() const override { return 2; }
    QString ColumnCaption(int column) const override { return column == 0 ? "Left" : "Right"; }
    int ColumnWidth(int) const override { return 5; }
    int ItemCount() const override { return RowCount(); }
    // The two interfaces order their arguments differently: the list view asks by item and column,
    // the grid by column and row.
    QString ItemText(int item, int column) const override { return Cell(column, item); }
    int ColCount() const override { return 2; }
    int ColWidth(int) const override { return 5; }
    int RowCount() const override { return int(rows.size()); }
    int FixedRows() const override { return 1; }
    int CurrentRow() const override { return 1; }
    QString Cell(int column, int row) const override { return rows.at(row).at(column); }
};

class Sources : public testing::Test {
protected:
    // Semicolons and no quote character keep the expected lines short, and a number such as 1,000
    // stays free of quotes.
    Sources() {
        writer.SetExportType(etCSV);
        writer.CSV.Delimiter = u';';
        writer.CSV.QuoteChar = QChar();
    }
    std::string Run() { return Lines(Exported(writer)); }

    TDocExportASCII writer;
    TTexts texts;
};

TEST_F(Sources, ListViewStopsSkippingAtItsEnd) {
    // Choosing the kind of source is not enough: without the object the run fails with an error.
    writer.ExportSource = esListView;
    EXPECT_EQ(ErrorOf([&] { Run(); }), "Export source (ListView) is not assigned");
    writer.ListView = &texts;
    // The name finds the caption "Right" although its case differs. Skipping two of the four items
    // leaves "oops" and "3".
    writer.ExportedFields = {"right"};
    writer.SkipRecCount = 2;
    EXPECT_EQ(Run(), "Right|oops|3|");

    qint64 skipped = 0;
    writer.OnSkippedRecord = [&](qint64 number) { skipped = number; };
    // Asking to skip ten of four items ends at the last one, so the handler last hears the number
    // 4 and only the captions are written.
    writer.SkipRecCount = 10;
    EXPECT_EQ(Run(), "Right|");
    EXPECT_EQ(skipped, 4);
}

TEST_F(Sources, StringGridTypesItsColumnsByTheirFirstText) {
    writer.ExportSource = esStringGrid;
    writer.StringGrid = &texts;
    // A column can be named by "Field" and its number or by the number alone; 7 is past the two
    // columns and is dropped. The output follows the order of this list, so column 1 comes first.
    writer.ExportedFields = {"Field1", "0", "7"};
    EXPECT_EQ(Run(), "ColNo_1;ColNo_0|1000;a|oops;b|3;c|");
    writer.CaptionRow = 0;
    // The type now comes from the first data text, "1000", so the column is numeric: that value
    // gains a thousands separator and "oops", which is no number, becomes 0.
    writer.AutoCalcStrType = true;
    EXPECT_EQ(Run(), "Count;Name|1,000;a|0;b|3;c|");

    // The word for true is matched without regard to case, and dates are read month first.
    const std::pair<const char*, TDocExportColType> samples[] = {{"", ectString},    {"YES", ectBoolean},
                                                                 {"1.5", ectFloat},  {"2/29/2024", ectDate},
                                                                 {"13:05", ectTime}, {"2/29/2024 13:05", ectDateTime}};
    for (const auto& [text, type] : samples)
        EXPECT_EQ(DetectColumnType(text, "yes", "no"), type) << text;
}

TEST_F(Sources, GridGivesItsOwnColumnsAndTitles) {
    struct TGrid : IExportDBGrid {
        // Mutable because the const DataSet() hands out a pointer that can be changed. The columns
        // point to fields of this table, so it has to live as long as the grid.
        mutable TForwardOnlyTable table = LettersTable();
        TDataSet* DataSet() const override { return &table; }
        std::vector<TExportGridColumn> Columns() const override {
            return {{&table.Field(1), "Number"}, {nullptr, "Empty"}, {&table.Field(0), "Hidden", 0, false}};
        }
    } grid;
    writer.ExportSource = esDBGrid;
    writer.DBGrid = &grid;
    writer.OnlyVisibleFields = true;
    // The format is found by the field name N, not by the title "Number". The column without a
    // field and the hidden one are left out.
    writer.UserFormats = {"N=00"};
    EXPECT_EQ(Run(), "Number|01|02|");
}

TEST_F(Sources, CustomSourceAndRowHandlers) {
    TExportCustomSource source;
    source.AddColumn().ColumnType = ectFloat;
    writer.ExportSource = esCustom;
    writer.CustomSource = &source;
    // With no handlers the source has no records, and the column gets a name made from its index.
    EXPECT_EQ(Run(), "Column0|");

    // Setting eof at record 3 still exports that record. Records 1, 2 and 3 give 0.5, 1.0 and 1.5,
    // and the row handler turns down 1.0 by its typed value.
    source.OnGetNextRecord = [](qint64 record, bool& eof) { eof = record == 3; };
    source.OnGetColumnValue = [](qint64 record, const TExportCustomColumn&, TValue& value) { value = record * 0.5; };
    writer.OnGetExportText = [](int, QString& text) { text += u'!'; };
    writer.OnBeforeExportRow = [](TDocExportRow& row, bool& accept) { accept = row[0].Value().ToDouble() != 1; };
    EXPECT_EQ(Run(), "Column0|0.50!|1.50!|");
    writer.CurrentRecordOnly = true;
    EXPECT_EQ(Run(), "Column0|0.50!|");
}

} // namespace
} // namespace morvane
