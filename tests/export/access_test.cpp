/*
 * Exports small in-memory tables to an Access file and reads it back with mdb-export, so the
 * checks rest on what is stored in the file. The fixture points one writer at a scratch file, and
 * a test changes the writer's settings between runs.
 */
#include "export/export_test_support.h"
#include "export/writers/access_export.h"
#include "platform/system/shell.h"

namespace morvane {
namespace {

class AccessExport : public testing::Test {
protected:
    AccessExport() { writer.FileName = folder.Path("test.mdb"); }

    /// The table as mdbtools reads it.
    std::string Exported(TDataSet&& table) {
        writer.DataSet = &table;
        // A test may export several times into the same file and table; without this the rows of
        // earlier runs would show up too.
        writer.EmptyTargetTable = true;
        writer.Execute();
        const QStringList arguments{"--no-header", "--no-quote", "--null=NULL", writer.FileName, writer.TableName};
        return Shell().Run("mdb-export", arguments).Output.trimmed().toStdString();
    }

    TScratchFolder folder;
    TADO_DocExportAccess writer;
};

// A mask shapes the texts of other formats; a column of numbers holds the number itself.
TEST_F(AccessExport, AMaskNeverRoundsANumber) {
    // With the mask 0.0 a text format would show 1.26 as 1.3; the column has to hold 1.26.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"0.0", 1.26, "1.26"},
        {"0.00E+00", 0.00125, "0.00125"},
        {"#,##0.00", 0.1234567890123457, "0.1234567890123457"},
        {"", 0.125, "0.125"}};
    for (const auto& [mask, number, stored] : cases) {
        writer.Formats.FloatFormat = mask;
        EXPECT_EQ(Exported(TMemoryTable({{"F", ftFloat}}, {{number}})), stored) << mask;
    }
}

TEST_F(AccessExport, ATextAfterAByteOrderMarkStaysReadable) {
    const QString text = QStringView(u"\uFEFFжук").toString();
    EXPECT_EQ(Exported(TMemoryTable({{"S", ftWideString, 9}, {"M", ftWideString, 999}, {"E", ftWideString, 9}},
                                    {{text, text, ""}})),
              "жук,жук,NULL");
}

TEST_F(AccessExport, RefusesWhatOnlyAccessItselfCanDo) {
    const auto run = [this] { Exported(LettersTable()); };
    writer.Password = "secret";
    EXPECT_THROW(run(), EError);
    // Cleared so that the next refusal can come only from the file version. Neither refusal may
    // leave a file behind.
    writer.Password.clear();
    writer.FileVersion = afvAccess2007;
    EXPECT_THROW(run(), EError);
    EXPECT_FALSE(QFile::exists(writer.FileName));

    writer.FileVersion = afvAccess2003;
    writer.PrintFile = true;
    EXPECT_THAT(run, testing::ThrowsMessage<EError>(testing::HasSubstr("register the MS Access application")));
}

} // namespace
} // namespace morvane
