/*
 * Drives the BLOB export and import controllers through their modal dialogs, then checks the files
 * written or the field values stored. Each test gives Transfer a controller and a lambda that
 * fills in the parameters. Transfer confirms them and closes the progress window, so the checks
 * after it see a finished run.
 */
#include "pages/blob/blob_controllers.h"
#include "pages/page_test.h"

#include <QAbstractItemView>

namespace morvane {
namespace {

class TBLOBDialogsTest : public TPageTest {
protected:
    /// Fills in the parameters, and closes the progress window once it says that the transfer is complete.
    static void Transfer(TTransferBLOBController& controller, const std::function<void(QWidget&)>& fillIn) {
        // Run blocks while its windows are open, so the progress window has to be closed by a
        // timer that fires inside the nested event loop.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            QWidget* window = QApplication::activeModalWidget();
            const auto* progress = window ? window->findChild<TfrmProgress*>() : nullptr;
            if (progress && !progress->Caption().endsWith("...") && !progress->Caption().isEmpty()) {
                EXPECT_EQ(progress->Caption(), "Completed");
                window->close();
            }
        });
        closer.start(1);
        DriveModal([&] { controller.Run(nullptr); },
                   [&](QWidget& dialog) {
                       EXPECT_FALSE(Button(dialog, "OK").isEnabled());
                       fillIn(dialog);
                       Click(dialog, "OK");
                   });
    }
};

TEST_F(TBLOBDialogsTest, AnExportTakesAllRowsAndReturnsToTheCurrentOne) {
    // Starts on the last row, so rows before the cursor have to be exported too and the cursor has
    // to come back.
    people_.Last();
    TExportBLOBController controller(people_, "photo", folder_.Path());
    Transfer(controller, [](QWidget& dialog) {
        auto& name = Child<QComboBox>(dialog, "cbTemplate");
        TypeInto(name, "no_");
        // Picking from the popup adds to the typed text: the prefix is still there in no_1.
        name.showPopup();
        QTest::keyClick(name.view(), Qt::Key_Return);
    });
    EXPECT_EQ(QDir(folder_.Path()).entryList(QDir::Files), QStringList{"no_1"});
    EXPECT_EQ(folder_.Read("no_1"), "first");
    EXPECT_EQ(people_.RecordIndex(), 1);
}

TEST_F(TBLOBDialogsTest, AnImportFallsBackToTheDefaultFile) {
    folder_.Write("Ann.png", "own");
    TImportBLOBController controller(people_, "PHOTO", folder_.Path());
    Transfer(controller, [&](QWidget& dialog) {
        // The first row finds Ann.png by its name; the next has no such file and takes the
        // default.
        Type(dialog, "cbTemplate", "%name%.png");
        Type(dialog, "edDefaultFileName", folder_.Write("blank.png", "default"));
        Screenshots(dialog, "blob_import");
    });
    EXPECT_EQ(people_.FieldByName(u"PHOTO").AsBytes(), "own");
    people_.Next();
    EXPECT_EQ(people_.FieldByName(u"PHOTO").AsBytes(), "default");
}

} // namespace
} // namespace morvane
