/*
 * Checks how source columns are paired with target columns and how that pairing is kept in a file.
 * The same three target columns start both mapping tests, and the map values hold the source keys,
 * either captions or positions. For fixed-width text a key is an offset and a length instead. The
 * last test covers choosing the import type from a file name.
 */
#include "import/options/import_type.h"
#include "import/options/source_columns.h"
#include "import/options/target_columns.h"
#include "support/test_support.h"

namespace morvane {
namespace {

using testing::ElementsAre;

TImportTargetColumns Columns() {
    return {{"ID", ftInteger}, {"Name", ftString}, {"total=net", ftFMTBcd}};
}

QStringList MapValues(const TImportTargetColumns& columns) {
    QStringList values;
    for (const TImportTargetColumn& column : columns)
        values << column.MapValue;
    return values;
}

TEST(ColumnMap, MapsByCaptionOrPositionAndKeepsTheKey) {
    TImportTargetColumns columns = Columns();
    // The caption match ignores case, so "A=name" gives Name the key A, while "B=other" finds no
    // target. "total=net" is itself a caption and maps whole, not split at its equals sign.
    columns.MapByName({"A=name", "B=other", "total=net"});
    EXPECT_THAT(MapValues(columns), ElementsAre("", "A", "total=net"));
    // The key ends at the first equals sign, so "1=a=b" leaves 1. The third column gets no entry
    // and loses its earlier key.
    columns.MapByPosition({"1=a=b", "2"});
    EXPECT_THAT(MapValues(columns), ElementsAre("1", "2", ""));
    columns.ClearMapValues();
    EXPECT_FALSE(columns.AnyMapped());
}

TEST(ColumnMap, SurvivesItsFileAndWritesOnlyWhatDiffers) {
    const TScratchFolder folder;
    TImportTargetColumns saved = Columns();
    saved[0].MapValue = "A";
    saved[1] = {"Name", ftString, "B", false, false, {{"é<", "", true}, {"x", "y", false}}};
    saved.SaveToFile(folder.Path("map.cmf"));

    const QByteArray xml = folder.Read("map.cmf");
    EXPECT_EQ(xml.count("empty_values_regard_as_null=\"false\""), 1);
    EXPECT_EQ(xml.count("<replacements"), 1);

    TImportTargetColumns loaded = Columns();
    // The file holds no replacements for this column, so loading must clear the stale one.
    loaded[0].Replacements = {{"stale", "", false}};
    // A column that the file does not know keeps its key; takeLast then removes it so that the
    // rest can equal what was saved.
    loaded.append({"Added", ftDate, "Z"});
    loaded.LoadFromFile(folder.Path("map.cmf"));
    EXPECT_EQ(loaded.takeLast().MapValue, "Z");
    EXPECT_TRUE(loaded == saved);

    const QString broken = folder.Write("broken.cmf", "<columns><column");
    EXPECT_EQ(ErrorOf([&] { loaded.LoadFromFile(broken); }), "Error load columns map from " + broken.toStdString());
}

TEST(ColumnMap, ReadsFixedWidthRanges) {
    EXPECT_EQ(ParseFixedWidthMapValue("3;10;"), (TFixedWidthRange{3, 10}));
    EXPECT_EQ(FormatFixedWidthMapValue({7, 0}), "7;0");
    // Malformed ranges give the default range and do not throw.
    for (const char* invalid : {"", "3", "3;x", "1;2;3"})
        EXPECT_EQ(ParseFixedWidthMapValue(invalid), TFixedWidthRange()) << invalid;
}

TEST(ImportType, FollowsTheExtension) {
    // The dot in the folder name must not be taken for the start of the extension, and case does
    // not count.
    EXPECT_EQ(ImportTypeOfFileName("/a.b/DATA.AccDB"), itAccess2007);
    EXPECT_EQ(ErrorOf([] { ImportTypeOfFileName("a.pdf"); }), "Cannot convert file type to import type");
    EXPECT_EQ(ErrorOf([] { ImportTypeHasSourceFile(static_cast<TImportType>(9)); }), "Unsupported import type");
}

} // namespace
} // namespace morvane
