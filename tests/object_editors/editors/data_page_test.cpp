#include "editor_support.h"

#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/settings/dba_settings.h"
#include "platform/widgets/action.h"
#include "platform/widgets/labels.h"
#include "support/test_support.h"
#include "tools/data/data_frame.h"
#include "transfer_pages/common/transfer_forms.h"
#include "transfer_pages/export/data_export_dialog.h"
#include "transfer_pages/export/export_option_frames.h"
#include "transfer_pages/import/data_import_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTimer>
#include <QXmlStreamReader>

// The rows of an object on its editor's data page, and what the page's commands do with them.

namespace morvane {
namespace {

class DataPage : public TObjectEditorTest {
protected:
    void SetUp() override {
        TObjectEditorTest::SetUp();
        RegisterTransferForms(forms_.Factories);
        GetDBAProperties().Objects()->Tables()->InitTab = 2;
    }

    TfmTableEditor& EditOrders() {
        auto& editor = Edit<TfmTableEditor>(*db_.Table("orders"));
        Finished(editor);
        return editor;
    }

    TScratchFolder folder_;
};

TEST_F(DataPage, ImportDataRunsTheImportDialogOnTheTableAndReadsTheRowsAgain) {
    db_.Run("INSERT INTO orders VALUES (1, 'kept', 1)");
    folder_.Write("new.csv", "id,note,amount\n2,first,2.50\n3,second,3\n");
    TfmTableEditor& editor = EditOrders();
    TAction* import = editor.DataAction("aImportData");
    ASSERT_TRUE(import && import->isEnabled() && import->isVisible());
    bool shown = false;
    DriveModal([&] { import->trigger(); },
               [&](QWidget& window) {
                   auto* found = dynamic_cast<TfmDataImport*>(&window);
                   TfmDataImport& dialog = found ? *found : Child<TfmDataImport>(window);
                   shown = true;
                   TypeInto(Child<QWidget>(Child<QWidget>(dialog, "tsBegin"), "edFileName"), folder_.Path("new.csv"));
                   auto& delimiter = Child<QComboBox>(dialog, "cbDelimiter");
                   delimiter.setCurrentIndex(delimiter.findText(","));
                   Child<QAction>(dialog, "aNext").trigger();
                   Settle();
                   Click(Child<QCheckBox>(dialog, "chFileContainsHeader"));
                   Settle();
                   Child<QAction>(dialog, "aAutoFillByName").trigger();
                   Child<QAction>(dialog, "aNext").trigger();
                   Settle();
                   // A table has a statement that empties it, so the import may offer to.
                   EXPECT_TRUE(Child<QWidget>(dialog, "chEmptyTarget").isEnabled());
                   Screenshots(dialog, "data_page_import_options");
                   Child<QAction>(dialog, "aReady").trigger();
                   Settle();
               });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(dialogs_.Messages.isEmpty()) << dialogs_.Messages.join('\n').toStdString();
    EXPECT_EQ(Catalog("SELECT id, note, amount FROM orders ORDER BY id"),
              QStringList({"1|kept|1.00", "2|first|2.50", "3|second|3.00"}));
    EXPECT_EQ(Finished(editor).RecordCount(), 3) << "the data is read again";
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

TEST_F(DataPage, EscCancelsTheQueryThatThePageRuns) {
    QStringList values;
    for (int i = 0; i < 120; ++i)
        values << QString("(%1)").arg(i);
    db_.Run("CREATE TABLE n (x INT)\nGO\nINSERT INTO n VALUES " + values.join(',') +
            "\nGO\nCREATE VIEW slow AS SELECT COUNT(*) AS c FROM n a, n b, n c, n d");
    TfmDBCompileObject& editor = Edit(Loaded("slow"));
    // Esc goes where the user's focus is; a press that comes before the statement has started is lost.
    int pressed = 0;
    QTimer esc;
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (!editor.Data().IsExecuting())
            return;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &editor, Qt::Key_Escape);
        ++pressed;
    });
    esc.start(100);
    Show(editor, editor.DataPage());
    for (int round = 0; (pressed == 0 || editor.Data().IsExecuting()) && round < 3000; ++round)
        QTest::qWait(10);
    esc.stop();
    Settle();
    EXPECT_GT(pressed, 0) << "the query did not run";
    EXPECT_FALSE(editor.Data().IsExecuting());
    // A view's page keeps its information quiet, so only the missing row tells a cancel from the end of the count.
    EXPECT_EQ(editor.Data().Pane()->RecordCount(), 0);
    EXPECT_FALSE(editor.Data().Pane()->IsGridVisible());
    EXPECT_EQ(EditorCount(), 1) << "Esc ends the query, not the window";
}

// The column layout is kept and brought back only while the setting is on.
TEST_F(DataPage, TheColumnLayoutIsNeitherKeptNorRestoredWithTheSettingOff) {
    auto& grids = *GetDBAProperties().Grids();
    const auto reopen = [&](bool save) {
        grids.SetSaveColumns(save);
        return &EditOrders().Data().Pane()->DataFrame()->GetGrid().TableView();
    };
    const auto close = [&] {
        for (TfmChild* each : forms_.Windows())
            each->SubWindow()->close();
        Settle();
        ASSERT_EQ(EditorCount(), 0);
    };
    reopen(true)->setColumnWidth(1, 141);
    close();
    auto* view = reopen(false);
    EXPECT_NE(view->columnWidth(1), 141) << "restored with the setting off";
    view->setColumnWidth(1, 163);
    close();
    EXPECT_EQ(reopen(true)->columnWidth(1), 141) << "the layout of the run with the setting off was kept";
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Export data from the page opens the export dialog through the form manager, on the rows shown.
TEST_F(DataPage, ExportSettingsSavedToAFileComeBackInTheNextExportDialog) {
    db_.Run("INSERT INTO orders VALUES (1, 'a', 1.5), (2, 'b', 2)");
    const QString configuration = folder_.Path("orders.ecf");
    const QString target = folder_.Path("orders.csv");
    TfmTableEditor& editor = EditOrders();
    TAction& exportData = *editor.DataAction("aExportData");
    ASSERT_TRUE(exportData.isEnabled());
    const auto drive = [&](const std::function<void(TfmDataExport&)>& steps) {
        bool shown = false;
        DriveModal([&] { exportData.trigger(); },
                   [&](QWidget& window) {
                       auto* dialog = dynamic_cast<TfmDataExport*>(&window);
                       ASSERT_TRUE(dialog) << window.windowTitle().toStdString();
                       shown = true;
                       steps(*dialog);
                   });
        EXPECT_TRUE(shown);
    };
    const auto destination = [](TfmDataExport& dialog, const QString& name) {
        TypeInto(Child<QWidget>(dialog, "edFileName"), name);
        Settle();
    };
    drive([&](TfmDataExport& dialog) {
        // Without an export folder in the profile the object's name stands alone.
        EXPECT_EQ(dialog.Destination(), "orders.xls");
        destination(dialog, folder_.Path("orders.xlsx"));
        EXPECT_EQ(dialog.ExportType(), extXLSX);
        destination(dialog, folder_.Path("orders.abc"));
        EXPECT_EQ(dialog.ExportType(), extXLSX) << "an unknown extension keeps the format";
        destination(dialog, target);
        EXPECT_EQ(dialog.ExportType(), extCSV);
        Child<QAction>(dialog, "aNext").trigger();
        Settle();
        DriveModal([&] { Child<TfrmExportFormatOptionsTitle>(dialog).Link()->Click(); },
                   [](QWidget& options) {
                       TypeInto(Child<QWidget>(options, "Delimiter"), ";");
                       Click(options, "OK");
                   });
        dialogs_.Texts = {configuration};
        Child<QAction>(dialog, "aSaveTemplate").trigger();
        Settle();
        Click(dialog, "Cancel");
    });
    ASSERT_TRUE(QFile::exists(configuration));
    const QByteArray stored = folder_.Read("orders.ecf");
    QXmlStreamReader reader(stored);
    ASSERT_TRUE(reader.readNextStartElement()) << reader.errorString().toStdString();
    EXPECT_EQ(reader.name(), u"export_data");
    EXPECT_FALSE(stored.contains("orders.csv")) << "the destination is not part of the settings";
    EXPECT_FALSE(QFile::exists(target));

    drive([&](TfmDataExport& dialog) {
        dialogs_.Texts = {configuration};
        Child<QAction>(dialog, "aLoadTemplate").trigger();
        Settle();
        EXPECT_EQ(dialog.ExportType(), extCSV);
        EXPECT_EQ(dialog.Destination(), "orders.csv") << "the name stays, its extension follows the format";
        destination(dialog, target);
        Child<QAction>(dialog, "aNext").trigger();
        Child<QAction>(dialog, "aNext").trigger();
        Settle();
        Child<QAction>(dialog, "aReady").trigger();
        Settle();
    });
    const QStringList lines = QString::fromUtf8(folder_.Read("orders.csv")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[1].count(';'), 2) << "the delimiter of the loaded settings: " << lines[1].toStdString();
}

} // namespace
} // namespace morvane
