/*
 * Checks the pages and small dialogs of the data import. Pages are filled from options or a stored
 * item, changed through their controls and then saved back, so a test compares what went in with
 * what came out. The error question and the dialogs for scripts and replacements are tested by the
 * values they return or leave in the caller's variables.
 */
#include "import/import_engine.h"
#include "pages/import/import_dialogs.h"
#include "pages/import/import_option_frames.h"
#include "pages/import/import_source.h"
#include "pages/page_test.h"
#include "sqltext/extract/bulk_command.h"

namespace morvane {
namespace {

using TImportPagesTest = TPageTest;

TEST_F(TImportPagesTest, ANewFileLoadsItsDataSourcesAndAFolderIsNoFile) {
    // A folder that matches the mask and sorts before the workbook, so taking the first match
    // without looking at its kind would pick it.
    QDir(folder_.Path()).mkdir("a.xls");
    const QString workbook = folder_.Write("b.xls", "");
    TfrmGeneralImportOptions page;
    TfrmImportSourceFileName& source = page.SourceFrame();
    QStringList listedFiles;
    // The page calls this when it needs the data sources of a file. Recording each call shows
    // later how often it asked.
    page.OnDataSourcesNeeded = [&] {
        listedFiles.append(source.GetFirstMatchingFile());
        source.SetDataSources({"Orders", "Totals"}, true);
    };
    source.SetFileName(folder_.Path("*.xls"));
    EXPECT_EQ(source.GetDataSource(), "Orders");
    EXPECT_TRUE(page.IsValid());
    ShowActive(page);
    Screenshots(page, "import_general");

    source.SetFileName(folder_.Path("none*.xls"));
    // Still one entry: a mask that matches nothing must not ask for data sources, and without one
    // the page is invalid.
    EXPECT_EQ(listedFiles, QStringList{workbook});
    EXPECT_FALSE(page.IsValid());
    page.SetImportType(itCSV);
    // A change of type swaps the extension in the mask. CSV needs no data source, so the page is
    // valid again although no file matches.
    EXPECT_EQ(source.GetFileName(), folder_.Path("none*.csv"));
    EXPECT_TRUE(page.IsValid());
}

TEST_F(TImportPagesTest, TheSourceIsRememberedWithoutItsPassword) {
    TfrmGeneralImportOptions page;
    // An item without any values must give the defaults, here a semicolon as delimiter.
    page.Restore(TStorageItem("empty"));
    EXPECT_EQ(page.SourceFrame().GetDelimiter(), u';');
    ShowActive(page);
    page.SetImportType(itCSV);
    // "#9" stands for the tab character, as the restored page confirms.
    Type(page, "cbDelimiter", "#9");
    page.SetImportType(itODBC);
    DriveModal([&] { Child<QLineEdit>(page, "edConnectionString").actions().first()->trigger(); },
               [](QWidget& dialog) {
                   Screenshots(dialog, "odbc_sources");
                   Type(dialog, "edResult", "DSN=shop;PWD=secret");
                   Click(dialog, "OK");
               });
    // A connection alone is not enough; the page also needs a data source.
    EXPECT_FALSE(page.IsValid());
    page.SourceFrame().SetDataSource("Query01");
    page.SourceFrame().SetPassword("secret");
    page.SourceFrame().QuoteChars().SetQuoteChars(u'[', u']');
    TStorageItem item("source");
    page.Store(item);
    // The stored string must not show the password as plain text, yet Restore has to give back the
    // whole connection string. The password set separately is not restored at all.
    EXPECT_FALSE(item.Properties().ReadString("ConnectionString").contains("secret"));

    TfrmGeneralImportOptions restored;
    restored.SetImportType(itODBC);
    restored.Restore(item);
    EXPECT_TRUE(restored.IsValid());
    EXPECT_EQ(restored.SourceFrame().Connection().GetConnectionString(), "DSN=shop;PWD=secret");
    EXPECT_EQ(restored.SourceFrame().GetDelimiter(), u'\t');
    EXPECT_EQ(restored.SourceFrame().QuoteChars().GetLastQuoteChar(), u']');
    EXPECT_EQ(restored.GetSource().Password, "");
}

// Updating existing rows rules out the loader, so the page starts with row statements. Emptying
// the target ends the update mode, and the loader is chosen.
TEST_F(TImportPagesTest, EmptyingUpdatingAndTheLoaderExcludeEachOther) {
    const TBulkInsertAbility loader(
        true, [](TEngConnection&) { return nullptr; }, "LOAD TABLE", "Much faster.");
    TfrmImportOptionsController page({.CanEmpty = true, .CanUpdateExisting = true}, loader, nullptr);
    TImportOptions options{.SkipCount = 2, .UpdateMode = imUpdateExisting};
    page.LoadFrom(options);
    ShowActive(page);
    Screenshots(page, "import_options");
    EXPECT_EQ(page.GetStrategyKind(), lmRowStatements);

    Click(page, "Empty target before importing");
    Click(page, "Import only");
    page.SaveTo(options);
    EXPECT_EQ(page.GetStrategyKind(), lmBulkLoader);
    // Ticking "Import only" proposes 100 records, while the skip count of 2 passes through
    // unchanged.
    EXPECT_EQ(std::tie(options.UpdateMode, options.ImportAll, options.RecordCount, options.SkipCount),
              std::tuple(imInsert, false, 100, 2));

    // A page without any abilities must clear EmptyTarget on saving, although the first page had
    // ticked it.
    TfrmImportOptionsController plain({}, {}, nullptr);
    plain.LoadFrom(options);
    plain.SaveTo(options);
    EXPECT_EQ(plain.GetStrategyKind(), lmRowStatements);
    EXPECT_FALSE(options.EmptyTarget);
}

TEST_F(TImportPagesTest, TheQuestionAfterAnErrorCanBeSilenced) {
    bool dontAsk = false;
    // An empty error text means going on without a question, so it leaves no message behind.
    EXPECT_TRUE(ConfirmContinueAfterError({}, dontAsk));
    dialogs_.Buttons = {"Abort"};
    dialogs_.Tick = true;
    EXPECT_FALSE(ConfirmContinueAfterError("First", dontAsk));
    // The tick given along with "Abort" set dontAsk, so the second error is passed over without a
    // question and the import goes on.
    EXPECT_TRUE(ConfirmContinueAfterError("Second", dontAsk));
    EXPECT_EQ(dialogs_.Messages, QStringList{"First"});
}

TEST_F(TImportPagesTest, ScriptsChangeOnlyOnOK) {
    QString before = "delete from a;\r\ncommit";
    QString after = "commit";
    const auto edit = [&](const QString& button) {
        DriveModal([&] { ShowScriptsDialog(nullptr, before, after, nullptr); },
                   [&](QWidget& dialog) {
                       // Changes one script only, so the other must come through OK with its line
                       // breaks intact.
                       Child<TfrmImportCustomScripts>(dialog).SetAfterImport("rollback");
                       Screenshots(dialog, "import_scripts");
                       Click(dialog, button);
                   });
    };
    edit("Cancel");
    EXPECT_EQ(after, "commit");
    edit("OK");
    EXPECT_EQ(before, "delete from a;\r\ncommit");
    EXPECT_EQ(after, "rollback");
}

TEST_F(TImportPagesTest, AReplacementNeedsATextToFind) {
    TImportReplacements replacements{{"old", "new"}};
    DriveModal([&] { ShowReplacementsDialog(nullptr, replacements); },
               [](QWidget& dialog) {
                   Click(dialog, "Delete");
                   Click(dialog, "Add");
                   SetCell(dialog, 0, 1, "0");
                   // Lets pending events run, so the button has caught up with the edit before it
                   // is checked.
                   Settle();
                   EXPECT_FALSE(Button(dialog, "OK").isEnabled());
                   SetCell(dialog, 0, 0, "n/a");
                   SetCell(dialog, 0, 2, Qt::Checked, Qt::CheckStateRole);
                   // Leaves an empty last row, which OK must drop instead of returning it as a
                   // replacement.
                   Click(dialog, "Add");
                   Screenshots(dialog, "replacements");
                   Click(dialog, "OK");
               });
    EXPECT_EQ(replacements, (TImportReplacements{{"n/a", "0", true}}));
}

} // namespace
} // namespace morvane
