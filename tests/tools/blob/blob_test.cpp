/*
 * Drives the BLOB editor and the BLOB viewer through their widgets and actions against a small
 * table, then checks what the widgets show or which bytes the table holds. Store appends rows
 * through one shared dataset, and Edit opens the modal editor on whatever row that dataset stands
 * on, so the order of storing and moving decides which value a test edits. The viewer comes from
 * the same form manager but walks a dataset of its own. The editor tests that click Post read the
 * value back with a separate query, so that they see the table and not the dataset's copy.
 */
#include "editor/frames/memo.h"
#include "gui/forms/nav_child.h"
#include "gui/frames/message_frames.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/tables/table.h"
#include "pages/blob/blob_parameters.h"
#include "pages/common/transfer_forms.h"
#include "platform/system/registry.h"
#include "settings/option_groups/gui_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/blob/blob_edit.h"
#include "tools/blob/blob_frame.h"
#include "tools/blob/blob_viewer.h"
#include "tools/blob/blob_views.h"
#include "tools/data/data_forms.h"
#include "widgets/hex/hex_editor.h"
#include <QComboBox>
#include <QToolButton>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace morvane {
namespace {

/// A JPEG of exactly 3000 bytes: a picture of noise, padded after its end marker.
QByteArray Jpeg3000() {
    QImage image(40, 40, QImage::Format_RGB32);
    // The fixed seed gives the same noise in each run. Noise compresses badly, so the size of the
    // file depends strongly on the quality.
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, noise.generate());
    // Tries the qualities 90, 85 and so on down to 10 and takes the first encoding that fits. One
    // of 2900 bytes, for example, gets 100 zero bytes after it.
    for (int quality = 90; quality > 5; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", quality);
        if (bytes.size() <= 3000)
            return bytes + QByteArray(3000 - bytes.size(), '\0');
    }
    // Reached only if even quality 10 gives more than 3000 bytes; the first test asserts the size
    // and so stops on this empty result.
    return {};
}

// A QPdfWriter begins with a page of its own and newPage is not called, so the document has the
// one page that the PDF test counts.
QByteArray OnePagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, "page one");
    // Ending the painter completes the document in the buffer, so it has to come before the bytes
    // are returned.
    painter.end();
    return bytes;
}

// Keeps the order of the actions and the ampersands of their shortcuts, so expected lists are
// written as "&Copy", not "Copy".
QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions)
        captions << action->text();
    return captions;
}

class Blobs : public TGuiTest {
protected:
    Blobs() {
        RegisterDataForms(forms_.Factories);
        // The star yields the columns in the table's order: id is 0 and data is 1, the indexes
        // that Store writes to.
        dataset_.SetSQL("SELECT * FROM pics ORDER BY id");
        dataset_.Open();
        dataset_.RaiseError();
    }

    // Leaves the dataset on the row just added. A test that stores two rows and wants to edit the
    // first has to call First in between.
    void Store(int id, const QByteArray& bytes) {
        TDataSet& data = dataset_.DataSet();
        data.Append();
        data.SetValue(0, id);
        data.SetValue(1, bytes);
        data.Post();
    }

    // Blocks until the editor is closed. The drive function runs while the editor is open, and a
    // window of another type makes the cast throw.
    void Edit(bool readOnly, const std::function<void(TfmBlobEdit&)>& drive) {
        DriveModal(
            [&] {
                forms_.EditBlob(dataset_.DataSet(), {nullptr, -1, true, readOnly, "data"});
            },
            [&](QWidget& window) {
                drive(dynamic_cast<TfmBlobEdit&>(window));
                // An ASSERT that fails inside the drive function returns only from that function,
                // so the window is still closed here and the modal call can end.
                window.close();
            });
    }

    // The order of these members matters: the dataset takes the connection of the database, so the
    // database is built before it and destroyed after it.
    TASATestDatabase db_{"CREATE TABLE pics (id INT PRIMARY KEY, data LONG BINARY)"};
    TEngDataset dataset_{&db_.Connection()};
    TDBAFormManager forms_;
};

TEST_F(Blobs, AJpegIsNamedAndItsBytesSurviveEveryPage) {
    const QByteArray jpeg = Jpeg3000();
    ASSERT_EQ(jpeg.size(), 3000);
    Store(1, jpeg);
    // The edit is begun before the editor opens, so the later check for dsBrowse shows that the
    // Post button ended it.
    dataset_.DataSet().Edit();
    Edit(false, [&](TfmBlobEdit& editor) {
        TfrmBlob& frame = editor.Frame();
        frame.SetActivePage(bpImage);
        EXPECT_EQ(frame.ImageStatus(0), "Format: JPEG");
        // 3000 / 1024 is about 2.93, which the page shows as 3 K.
        EXPECT_EQ(frame.ImageStatus(1), "Size: 3 K");
        editor.resize(800, 600);
        Screenshots(editor, "blob_editor_image");
        // Visits the five pages and comes back to the hex page. A page that wrote back its own
        // rendering would lose the zero bytes after the picture's end marker, and the comparison
        // with the table would fail.
        for (const int page : {bpHex, bpText, bpHTML, bpPDF, bpImage, bpHex})
            frame.SetActivePage(page);
        Screenshots(editor, "blob_editor_hex");
        Click(editor.PostButton());
    });
    EXPECT_EQ(dataset_.DataSet().State(), dsBrowse);
    const auto query = db_.Database().OpenQuery("SELECT data FROM pics WHERE id = 1");
    EXPECT_EQ(query->FieldValue(0).ToBytes(), jpeg);
}

TEST_F(Blobs, AnEditInTheHexPageReachesTheTableAndTheGridSeesIt) {
    Store(1, "abc");
    Edit(false, [&](TfmBlobEdit& editor) {
        THexEditor& hex = editor.Frame().HexPage().Editor();
        // Index 3 is just past the last byte of "abc". The two digits 4 and 4 make one byte, 0x44,
        // which is the letter D, so the value grows to "abcD".
        hex.SetCaretIndex(3);
        hex.TypeText("44");
        EXPECT_EQ(dataset_.DataSet().State(), dsEdit) << "typing begins the edit";
        EXPECT_EQ(editor.Frame().HexPage().StatusText(1), "Modified");
        Click(editor.PostButton());
    });
    const auto query = db_.Database().OpenQuery("SELECT data FROM pics WHERE id = 1");
    EXPECT_EQ(query->FieldValue(0).ToBytes(), QByteArray("abcD"));
}

TEST_F(Blobs, AReadOnlyEditorOffersNoChange) {
    Store(1, "abc");
    Edit(true, [&](TfmBlobEdit& editor) {
        // Brings the enabled states up to date before they are read below.
        editor.UpdateActions();
        EXPECT_FALSE(editor.PostButton().isEnabled());
        EXPECT_FALSE(editor.Frame().FrameActions().Find("aLoad")->isEnabled());
        EXPECT_FALSE(editor.Frame().FrameActions().Find("aClear")->isEnabled());
        // Saving only copies the value out to a file, so it stays available while loading and
        // clearing do not.
        EXPECT_TRUE(editor.Frame().FrameActions().Find("aSave")->isEnabled());
        EXPECT_EQ(editor.Frame().HexPage().StatusText(2), "Read-Only");
        EXPECT_EQ(Captions(editor.Frame().ImageActions()), QStringList({"&Copy", "&Save..."})) << "no Cut";
    });
}

TEST_F(Blobs, CuttingThePictureCopiesItAndLeavesTheValue) {
    const QByteArray jpeg = Jpeg3000();
    Store(1, jpeg);
    Edit(false, [&](TfmBlobEdit& editor) {
        TfrmBlob& frame = editor.Frame();
        frame.SetActivePage(bpImage);
        const QList<QAction*> actions = frame.ImageActions();
        // The order is asserted first because the next step triggers the action at index 0 and
        // relies on its being Cut.
        ASSERT_EQ(Captions(actions), QStringList({"Cu&t", "&Copy", "&Save..."}));
        actions[0]->trigger();
        EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 40));
        // The emptiness is that of the Image page; the record still has its value, as the buffer
        // shows further down.
        EXPECT_TRUE(frame.IsEmpty()) << "nothing left to save on the page";
        // With the dataset in edit mode, leaving the Image page could store what the page holds.
        // The switch to the hex page must leave the JPEG in the buffer although the picture was
        // cut.
        dataset_.DataSet().Edit();
        frame.SetActivePage(bpHex);
        EXPECT_EQ(frame.Buffer(), jpeg) << "an empty picture is not taken back";
        Click(editor.PostButton());
    });
    const auto query = db_.Database().OpenQuery("SELECT data FROM pics WHERE id = 1");
    EXPECT_EQ(query->FieldValue(0).ToBytes(), jpeg);
}

TEST_F(Blobs, AnHtmlValueLoadsNothingFromOutside) {
    // The page refers to outside content in two ways, over http and as a local file, and the
    // refusals of both pictures are checked below.
    Store(1, R"(<html><head><link rel="stylesheet" href="http://127.0.0.1:9/style.css"></head>
                <body><p>Hello</p><img src="http://127.0.0.1:9/track.png"><img src="file:///etc/hostname">
                <a href="http://127.0.0.1:9/">out</a></body></html>)");
    Edit(false, [&](TfmBlobEdit& editor) {
        editor.Frame().SetActivePage(bpHTML);
        TfrmHTMLViewer& html = editor.Frame().HTMLPage();
        EXPECT_TRUE(html.toPlainText().contains("Hello"));
        // With both properties off, a QTextBrowser neither follows a clicked anchor itself nor
        // hands it to the desktop.
        EXPECT_FALSE(html.openLinks());
        EXPECT_FALSE(html.openExternalLinks());
        EXPECT_TRUE(html.RefusedResources().contains("http://127.0.0.1:9/track.png"));
        EXPECT_TRUE(html.RefusedResources().contains("file:///etc/hostname"));
        editor.resize(800, 600);
        Screenshots(editor, "blob_editor_html");
    });
}

TEST_F(Blobs, APdfIsShownFromAPrivateFileThatGoesWithIt) {
    Store(1, OnePagePdf());
    Store(2, "not a pdf");
    // Storing left the dataset on row 2. The editor has to start on the PDF in row 1, so that the
    // Next button leads to the value that is not one.
    dataset_.DataSet().First();
    Edit(false, [&](TfmBlobEdit& editor) {
        TfrmBlob& frame = editor.Frame();
        frame.SetActivePage(bpPDF);
        TfrmPDFViewer& pdf = frame.PDFPage();
        EXPECT_FALSE(pdf.HasNoDocument());
        EXPECT_EQ(pdf.PageCount(), 1);
        // The name is kept now because the viewer has no document after Next, while the test still
        // has to look for the file then.
        const QString file = pdf.FileName();
        EXPECT_TRUE(QFileInfo(file).absolutePath().startsWith(QDir::tempPath()));
        // Only the read bits of group and others are compared; the owner's bits are masked out.
        EXPECT_EQ(QFile::permissions(file) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        editor.resize(800, 600);
        Screenshots(editor, "blob_editor_pdf");
        const QTemporaryDir folder;
        const QString saved = folder.filePath("saved.pdf");
        // The answer to the file dialog has to be in place before the action opens it.
        dialogs_.Texts = {saved};
        frame.FrameActions().Find("aSave")->trigger();
        // The filter and the extension follow the active page, here PDF.
        EXPECT_EQ(dialogs_.LastFileRequest.Filter, "PDF files (*.pdf)|*.pdf|All files (*.*)|*.*");
        EXPECT_EQ(dialogs_.LastFileRequest.DefaultExt, "pdf");
        QFile written(saved);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), frame.Buffer());
        Click(Button(editor, "Next"));
        EXPECT_TRUE(pdf.HasNoDocument()) << "not a PDF";
        EXPECT_FALSE(QFile::exists(file));
    });
}

TEST_F(Blobs, TheHighlighterIsKeptPerFieldAndFieldCount) {
    Store(1, "<a/>");
    Edit(false, [&](TfmBlobEdit& editor) {
        editor.Frame().SetActivePage(bpText);
        editor.Frame().TextPage().SetHighlighterKind(hkXML);
        editor.resize(800, 600);
        Screenshots(editor, "blob_editor_text");
    });
    // The value is named by the number of fields and then the field: two fields, id and data, give
    // "2data". A result of -1 would mean that nothing was stored.
    EXPECT_EQ(TRegistryKey(GetToolWindowsKey() + "\\Blob\\Highlighters").ReadInteger("2data", -1), hkXML);
    // A second editor, opened afresh, has to pick the stored kind up again.
    Edit(false, [&](TfmBlobEdit& editor) { EXPECT_EQ(editor.Frame().TextPage().GetHighlighterKind(), hkXML); });
}

TEST_F(Blobs, TheViewerShowsTheChosenFieldBesideTheOtherColumns) {
    // This table has no BLOB column; the end of the test selects it to see the grid give way to
    // the message.
    db_.Run("CREATE TABLE plain (id INT PRIMARY KEY)");
    db_.Load();
    Store(1, "first");
    Store(2, "second");
    auto* viewer = dynamic_cast<TfmBlobViewer*>(forms_.OpenDatabaseWindow(kBlobViewerKind, db_.Database()));
    ASSERT_TRUE(viewer);
    viewer->SetCurrentObject(db_.Table("pics"));
    EXPECT_TRUE(viewer->Overlay().isHidden());
    EXPECT_EQ(viewer->FieldChooser().count(), 1);
    EXPECT_EQ(viewer->FieldChooser().currentText(), "data");
    EXPECT_TRUE(viewer->IsGridShown());
    EXPECT_TRUE(viewer->Grid().TableView().isColumnHidden(1)) << "the BLOB column stays out of the grid";
    EXPECT_EQ(viewer->BlobFrame().Buffer(), QByteArray("first"));
    EXPECT_TRUE(viewer->BlobFrame().IsReadOnly());
    EXPECT_FALSE(viewer->CanReplace()) << "the viewer's text is read-only";
    // Finds a command by its caption and returns the first match, or null. The cast on the last
    // return gives both returns the same type, which the lambda needs to deduce its own.
    const auto command = [viewer](const QString& caption) {
        for (QAction* action : viewer->findChildren<QAction*>())
            if (action->text() == caption)
                return action;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_TRUE(command("Save bookmark") && command("Go to bookmark") && command("Next"));
    command("Save bookmark")->trigger();
    command("Next")->trigger();
    EXPECT_EQ(viewer->BlobFrame().Buffer(), QByteArray("second"));
    command("Go to bookmark")->trigger();
    EXPECT_EQ(viewer->BlobFrame().Buffer(), QByteArray("first"));
    // Moves the dataset itself instead of using a command, and the frame has to follow. It also
    // leaves the viewer on "second", the value edited further down.
    viewer->Dataset().DataSet().Next();
    EXPECT_EQ(viewer->BlobFrame().Buffer(), QByteArray("second"));
    RegisterTransferForms(forms_.Factories);
    UpdateAllActions();
    TAction* toFiles = viewer->ObjectActions().Find("aExportToFiles");
    ASSERT_TRUE(toFiles->isVisible());
    viewer->resize(800, 600);
    Screenshots(*viewer, "blob_viewer");
    // Every command of the bar has its picture; one without would have its caption centred.
    auto* general = viewer->findChild<TNavGroup*>("nbgGeneral");
    ASSERT_TRUE(general);
    for (const QToolButton* button : general->findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->isVisible()) {
            EXPECT_FALSE(button->defaultAction()->icon().isNull()) << button->text().toStdString();
        }
    }
    // An action without an icon still has to get a button with one, also after its text has
    // changed.
    QAction bare("Bare");
    general->AddAction(&bare);
    bare.setText("Bare again");
    const QList<QToolButton*> buttons = general->findChildren<QToolButton*>();
    EXPECT_FALSE(buttons.back()->icon().isNull()) << "the caption starts where the others' do";
    DriveModal([&] { toFiles->trigger(); },
               [&](QWidget& window) {
                   EXPECT_TRUE(window.findChild<TfrmTransferBLOBParameters*>());
                   Click(window, "Cancel");
               });
    DriveModal([&] { viewer->ObjectActions().Find("aEditBlob")->trigger(); },
               [&](QWidget& window) {
                   auto& editor = dynamic_cast<TfmBlobEdit&>(window);
                   EXPECT_FALSE(editor.Frame().IsReadOnly());
                   // Index 6 is past the last byte of "second", and 0x21 is the exclamation mark,
                   // so posting gives "second!".
                   editor.Frame().HexPage().Editor().SetCaretIndex(6);
                   editor.Frame().HexPage().Editor().TypeText("21");
                   Click(editor.PostButton());
                   window.close();
               });
    EXPECT_EQ(viewer->BlobFrame().Buffer(), QByteArray("second!"));
    QString exported;
    // Replaces the transfer dialog with a function that records the field, so this second export
    // opens no window and shows which dataset and field the viewer passes.
    forms_.Factories.ExportBLOBsToFiles = [&](TDataSet& dataSet, const TTransferBLOBsRequest& request) {
        EXPECT_EQ(&dataSet, &viewer->Dataset().DataSet());
        exported = request.FieldName;
    };
    forms_.Factories.ImportBLOBsFromFiles = [](TDataSet&, const TTransferBLOBsRequest&) {};
    viewer->ObjectActions().Update();
    ASSERT_TRUE(viewer->ObjectActions().Find("aExportToFiles")->isEnabled());
    viewer->ObjectActions().Find("aExportToFiles")->trigger();
    EXPECT_EQ(exported, "data");
    viewer->SetCurrentObject(db_.Table("plain"));
    EXPECT_FALSE(viewer->IsGridShown());
    EXPECT_EQ(viewer->Overlay().Text(), "Select a table, view, or query that contains BLOB columns.");
    EXPECT_FALSE(viewer->Overlay().isHidden());
    viewer->CloseWindow();
}

TEST_F(Blobs, HelpFollowsThePageInTheEditorAndNotInTheViewer) {
    Store(1, "abc");
    struct Case {
        TBlobPage Page;
        int Editor;
        int Viewer;
    };
    // The numbers are the help contexts of the editor and of the viewer's frame. For the text page
    // they are 40012 and 50043, while the viewer window stays at 50040; the PDF page expects 0 in
    // both.
    constexpr Case cases[] = {
        {bpHex, 40011, 50042}, {bpText, 40012, 50043}, {bpImage, 40013, 50044}, {bpHTML, 40014, 50045}, {bpPDF, 0, 0}};
    Edit(false, [&](TfmBlobEdit& editor) {
        for (const Case& each : cases) {
            editor.Frame().SetActivePage(each.Page);
            EXPECT_EQ(editor.GetHelpContext(), each.Editor) << each.Page;
        }
    });
    auto* viewer = dynamic_cast<TfmBlobViewer*>(forms_.OpenDatabaseWindow(kBlobViewerKind, db_.Database()));
    ASSERT_TRUE(viewer);
    for (const Case& each : cases) {
        viewer->BlobFrame().SetActivePage(each.Page);
        EXPECT_EQ(viewer->BlobFrame().ActivePageHelpContext(), each.Viewer) << each.Page;
        EXPECT_EQ(viewer->GetHelpContext(), 50040) << "the window keeps its own";
    }
    viewer->CloseWindow();
}

TEST_F(Blobs, TheViewerRefreshLinkFindsTheFirstTable) {
    // The view has the same BLOB column as the table, so both could be chosen and the order
    // between them shows.
    db_.Run("CREATE VIEW pic_view AS SELECT * FROM pics");
    db_.Load();
    auto* viewer = dynamic_cast<TfmBlobViewer*>(forms_.OpenDatabaseWindow(kBlobViewerKind, db_.Database()));
    ASSERT_TRUE(viewer);
    viewer->SetCurrentObject(nullptr);
    EXPECT_TRUE(viewer->Overlay().Text().startsWith("There are no applicable objects.")) << viewer->Overlay().Text();
    // Calls the link's handler directly, as a click on the word would.
    viewer->Overlay().OnLinkClick(0, "here");
    EXPECT_EQ(viewer->GetCurrentObject(), db_.Table("pics")) << "tables before views";
    viewer->CloseWindow();
}

TEST_F(Blobs, TheViewerKeepsItsGridClosedForTheNextWindow) {
    Store(1, "first");
    const auto open = [this] {
        auto* viewer = dynamic_cast<TfmBlobViewer*>(forms_.OpenDatabaseWindow(kBlobViewerKind, db_.Database()));
        viewer->resize(800, 600);
        viewer->SetCurrentObject(db_.Table("pics"));
        return viewer;
    };
    TfmBlobViewer* viewer = open();
    ASSERT_TRUE(viewer);
    EXPECT_FALSE(viewer->IsGridClosed());
    // The second window has to start closed. It is then opened again, and the third window shows
    // that this state is kept too, not just the closed one.
    viewer->SetGridClosed(true);
    viewer->CloseWindow();
    Settle();
    viewer = open();
    EXPECT_TRUE(viewer->IsGridClosed());
    viewer->SetGridClosed(false);
    EXPECT_FALSE(viewer->IsGridClosed());
    viewer->CloseWindow();
    Settle();
    viewer = open();
    EXPECT_FALSE(viewer->IsGridClosed());
    viewer->CloseWindow();
}

} // namespace
} // namespace morvane
