/*
 * Checks the BLOB editor and viewer as windows: the pictures they show, where the editor is
 * placed, which widget gets the focus, the file filters and the settings the viewer takes over.
 * One fixture loads the example shop and fills in its product pictures; the other starts with an
 * empty table that a test fills through StoreAll. Its Edit opens the modal editor on the dataset's
 * current row, and moving that dataset while the editor is open changes what the editor shows.
 */
#include "editor/frames/memo.h"
#include "gui/common/images.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/objects/interfaces.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/blob/blob_edit.h"
#include "tools/blob/blob_frame.h"
#include "tools/blob/blob_viewer.h"
#include "tools/blob/blob_views.h"
#include "tools/data/data_forms.h"
#include "widgets/action.h"
#include "widgets/hex/hex_editor.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QMainWindow>

namespace morvane {
namespace {

// Takes Qt's name of the format in lower case. If Qt cannot write the format, the failure is
// reported here, but the test goes on with whatever bytes there are.
QByteArray Picture(const char* format) {
    // Qt reads GIF but does not write it: one white pixel.
    if (QByteArray(format) == "gif")
        return QByteArray::fromHex(
            "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x80, 0xC0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

/// The demo's shop, with the pictures that its products come with.
class DemoPictures : public TGuiTest {
protected:
    // Runs the shop's script first, then looks for a file named after each product's sku and
    // stores its bytes in the picture column.
    DemoPictures() {
        RegisterDataForms(forms_.Factories);
        QFile script(kExamples + "/shop.sql");
        EXPECT_TRUE(script.open(QIODevice::ReadOnly));
        db_.Run(QString::fromUtf8(script.readAll()));
        TEngDataset products(&db_.Connection());
        products.SetSQL("SELECT sku, picture FROM products ORDER BY sku");
        products.Open();
        for (TDataSet& data = products.DataSet(); !data.Eof(); data.Next()) {
            QFile picture(kExamples + "/pictures/" + data.Value(0).ToText() + ".png");
            // A product without a file keeps the value that the script gave it; the loop still
            // moves on, as Next stands in its header.
            if (!picture.open(QIODevice::ReadOnly))
                continue;
            data.Edit();
            data.SetValue(1, picture.readAll());
            data.Post();
        }
        // Comes after the script has created the tables, so that the tests can look them up by
        // name.
        db_.Load();
    }

    // The parts are joined when compiling, so the macro has to be a string literal.
    const QString kExamples = QStringLiteral(QT_TESTCASE_SOURCEDIR "/examples");
    TASATestDatabase db_;
    TDBAFormManager forms_;
};

TEST_F(DemoPictures, TheViewerShowsAProductsPicture) {
    auto* viewer = dynamic_cast<TfmBlobViewer*>(forms_.OpenDatabaseWindow(kBlobViewerKind, db_.Database()));
    ASSERT_TRUE(viewer);
    viewer->SetCurrentObject(db_.Table("products"));
    viewer->BlobFrame().SetActivePage(bpImage);
    // Every product has a picture, the first that a newcomer sees included.
    TDataSet& products = viewer->Dataset().DataSet();
    // The viewer has to open on the first row, so the status checks that follow are about the
    // first product's picture.
    EXPECT_EQ(products.RecordIndex(), 0);
    EXPECT_EQ(viewer->BlobFrame().ImageStatus(0), "Format: PNG");
    EXPECT_FALSE(viewer->BlobFrame().IsEmpty());
    // The size goes into the name of the screenshot, such as blob_viewer_demo_800x600, so the two
    // do not overwrite each other.
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        viewer->resize(size);
        ShowActive(*viewer);
        Settle();
        Screenshots(*viewer, QString("blob_viewer_demo_%1x%2").arg(size.width()).arg(size.height()));
    }
    viewer->CloseWindow();
}

/// One value of each kind that the Image page names.
class BlobWindows : public TGuiTest {
protected:
    BlobWindows() {
        RegisterDataForms(forms_.Factories);
        dataset_.SetSQL("SELECT * FROM pics ORDER BY id");
        dataset_.Open();
    }
    /// One row for each value, numbered from 1.
    void StoreAll(const QList<QByteArray>& values) {
        TDataSet& data = dataset_.DataSet();
        for (int row = 0; row < values.size(); ++row) {
            data.Append();
            data.SetValue(0, row + 1);
            data.SetValue(1, values[row]);
            data.Post();
        }
        // Appending leaves the dataset on the last row; tests expect the editor to open on the
        // first value.
        data.First();
    }
    /// The editor that the grid opens on the current row, closed once the test has driven it.
    void Edit(QWidget* owner, const std::function<void(TfmBlobEdit&)>& drive) {
        const TEditBlobRequest request{owner, -1, true, false, "data"};
        // Closes the editor after the test's steps, since the modal call returns only then.
        const auto inside = [&](QWidget& window) {
            drive(dynamic_cast<TfmBlobEdit&>(window));
            window.close();
        };
        DriveModal([&] { forms_.EditBlob(dataset_.DataSet(), request); }, inside);
    }

    TASATestDatabase db_{"CREATE TABLE pics (id INT PRIMARY KEY, data LONG BINARY)"};
    TEngDataset dataset_{&db_.Connection()};
    TDBAFormManager forms_;
};

TEST_F(BlobWindows, TheImagePageShowsEveryKindThatItNames) {
    // The first name is the one Qt writes the format under, the second the one the page shows:
    // "bmp" is expected as "Format: Bitmap". The rows are stored in this order, and the loop in
    // the editor relies on it.
    const std::pair<const char*, const char*> kinds[] = {
        {"gif", "GIF"}, {"png", "PNG"}, {"jpeg", "JPEG"}, {"bmp", "Bitmap"}, {"ico", "Icon"}};
    QList<QByteArray> pictures;
    for (const auto& kind : kinds)
        pictures << Picture(kind.first);
    StoreAll(pictures);
    Edit(nullptr, [&](TfmBlobEdit& editor) {
        TfrmBlob& frame = editor.Frame();
        frame.SetActivePage(bpImage);
        for (const auto& [format, name] : kinds) {
            EXPECT_EQ(frame.ImageStatus(0), QString("Format: ") + name);
            const QLabel* image = frame.findChild<QLabel*>(QString(), Qt::FindChildrenRecursively);
            EXPECT_TRUE(image);
            EXPECT_FALSE(frame.IsEmpty()) << format;
            // Moves on to the next kind's row under the open editor. The Image page stays active
            // and has to show the new value without being chosen again.
            dataset_.DataSet().Next();
        }
    });
}

TEST_F(BlobWindows, TheEditorStandsInTheMiddleOfItsWindowAndFocusesEachPage) {
    StoreAll({"abc"});
    QMainWindow main;
    main.setGeometry(100, 80, 1200, 900);
    main.show();
    Edit(&main, [&](TfmBlobEdit& editor) {
        // Both rectangles include the window frames. Without a frame the main window's centre
        // would be (699, 529); two pixels of difference are allowed because halving odd sizes
        // rounds.
        const QRect around = main.frameGeometry(), placed = editor.frameGeometry();
        EXPECT_LE(std::abs(placed.center().x() - around.center().x()), 2);
        EXPECT_LE(std::abs(placed.center().y() - around.center().y()), 2);

        TfrmBlob& frame = editor.Frame();
        frame.SetActivePage(bpText);
        Settle();
        // The focus may be on the text page itself or on a widget inside it; on the hex page it
        // has to be exactly the editor.
        EXPECT_TRUE(frame.TextPage().isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == &frame.TextPage());
        frame.SetActivePage(bpHex);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), &frame.HexPage().Editor());
        // The record holds a value: entering the page states the mode, not "(No Data)".
        EXPECT_THAT(frame.HexPage().StatusText(2).toStdString(), testing::AnyOf("Insert", "Overwrite"));

        // Each page's own kind of file, then all files.
        const QString all = "All files (*.*)|*.*";
        const std::pair<int, QString> filters[] = {
            {bpHex, all},
            {bpText, "Text files (*.txt)|*.txt|" + all},
            {bpImage,
             "Images (*.bmp, *.wmf, *.ico, *.jpg, *.jpeg, *.gif, *.png)|*.bmp;*.wmf;*.ico;*.jpg;*.jpeg;*.gif;*.png|" +
                 all},
            {bpHTML, "HTML files (*.html, *.htm)|*.html;*.htm|" + all},
            {bpPDF, "PDF files (*.pdf)|*.pdf|" + all}};
        for (const auto& [page, filter] : filters) {
            frame.SetActivePage(page);
            // Asks for a file from each page in turn, and the filter that the dialog was given is
            // compared at once, before the next request replaces it.
            frame.FrameActions().Find("aLoad")->trigger();
            EXPECT_EQ(dialogs_.LastFileRequest.Filter, filter) << page;
        }
    });
}

TEST_F(BlobWindows, TheViewerHasItsPictureEmptyTextDataAndGridSettings) {
    // Set before the viewer is opened, so that its grid is created with the changed text.
    GetDBAOptions().GetDBAProperties()->DBAGrids()->NullText = "(nothing)";
    auto* viewer = dynamic_cast<TfmBlobViewer*>(forms_.OpenDatabaseWindow(kBlobViewerKind, db_.Database()));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->ObjectSelector().EmptyText(), "(No table selected)");
    // Icons cannot be compared directly, so their names are.
    EXPECT_EQ(viewer->windowIcon().name(), ObjectImage(kBlobViewerImage).name());
    // Two null icons would have equal, empty names and pass the comparison above; this check rules
    // that out.
    EXPECT_FALSE(ObjectImage(kBlobViewerImage).isNull());
    EXPECT_EQ(viewer->Grid().NullText(), "(nothing)");
    viewer->SetCurrentObject(db_.Table("pics"));
    // The cast finds the container interface of the same table object, so equal pointers mean the
    // viewer offers the selected table and not a copy.
    EXPECT_EQ(viewer->GetCurrentDataContainer(), dynamic_cast<IDataContainer*>(db_.Table("pics")));
    viewer->SetCurrentObject(nullptr);
    EXPECT_FALSE(viewer->GetCurrentDataContainer());
    viewer->CloseWindow();
}

} // namespace
} // namespace morvane
