/*
 * Shows the message list, the message panel and the overlay as live widgets, then loads encoded
 * images into a picture object. The widget tests act on a frame through its methods or through
 * children looked up by type or object name, and check what callbacks and getters report. Object
 * names such as lvMessages and sbuToolClose are therefore part of what the tests rely on. The
 * picture test needs no window and takes its bytes from Encoded.
 */
#include "gui/frames/message_frames.h"
#include "support/gui_test.h"
#include "widgets/layouts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace morvane {
namespace {

class MessageFrames : public TGuiTest {};

TEST_F(MessageFrames, TheListTellsWhichStatementAMessageCameFrom) {
    QWidget window;
    window.resize(800, 600);
    auto* list = new TfrmMessageList(&window);
    NewColumn(&window)->addWidget(list);
    // The second argument is the statement number that OnNavigate later hands back. Zero stands
    // for no statement, so "Done" must not navigate.
    list->AddMessage("Table 'x' not found\nSQLCODE=-141", 3, mtError);
    list->AddMessage("2 rows affected", 4, mtInformation);
    list->AddMessage("Done", 0, mtInformation);
    EXPECT_EQ(list->MessageCount(), 3);
    EXPECT_EQ(list->ErrorCount(), 1);
    ShowActive(window);
    Screenshots(window, "message_list");

    QList<int> visited;
    list->OnNavigate = [&](int statement) { visited << statement; };
    auto* tree = list->findChild<QTreeWidget*>("lvMessages");
    // Row 2 is activated between the other two, so a wrongly reported zero would show up as {3, 0,
    // 4}.
    for (int index : {0, 2, 1}) {
        list->SetCurrentMessage(index);
        emit tree->itemActivated(tree->currentItem(), 0);
    }
    EXPECT_EQ(visited, (QList<int>{3, 4})) << "a message without a statement goes nowhere";
    list->SetCurrentMessage(0);
    EXPECT_EQ(list->CurrentMessageText(), "Table 'x' not found\nSQLCODE=-141");

    bool closed = false;
    list->OnClose = [&] { closed = true; };
    // The click has to run OnClose and hide the frame as well. isHidden looks at the list's own
    // state, not at whether its window is visible.
    list->findChild<QToolButton*>("sbuToolClose")->click();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(list->isHidden());
    list->Clear();
    EXPECT_EQ(list->MessageCount(), 0);
}

TEST_F(MessageFrames, AMessageShowsItsLook) {
    TfrmParamMessage message;
    message.resize(800, 600);
    message.SetMessage("Cannot convert 'abc' to an integer");
    message.SetErrorLook(true);
    ShowActive(message);
    Screenshots(message, "param_message");
    EXPECT_EQ(message.findChild<QPlainTextEdit*>("mmMessage")->toPlainText(), message.Message());
    EXPECT_TRUE(message.findChild<TfrmTitle*>("frmTitle")->Title() == "Error");
    message.SetErrorLook(false);
    EXPECT_EQ(message.findChild<TfrmTitle*>("frmTitle")->Title(), "Information");
}

TEST_F(MessageFrames, TheOverlayCoversItsControlAndAnswersItsLinks) {
    QWidget covered;
    covered.resize(800, 600);
    auto* overlay = new TfrmOverlay(&covered);
    overlay->SetText("No rows. <link>Refresh</link> or <link>change the filter</link>.");
    QStringList clicked;
    overlay->OnLinkClick = [&](int index, const QString& text) { clicked << QString("%1 %2").arg(index).arg(text); };
    ShowActive(covered);
    Screenshots(covered, "overlay");
    EXPECT_EQ(overlay->geometry(), covered.rect());
    // Nothing runs the event loop between this resize and the check, so the overlay has to follow
    // its control at once.
    covered.resize(400, 300);
    EXPECT_EQ(overlay->geometry(), covered.rect());
    // The link target is the position in the text, counted from zero: "Refresh" is 0 and "change
    // the filter" is 1.
    emit overlay->findChild<QLabel*>()->linkActivated("1");
    EXPECT_EQ(clicked, QStringList{"1 change the filter"});
}

} // namespace
} // namespace morvane

#include "gui/common/picture.h"

#include <QBuffer>

namespace morvane {
namespace {

// The unequal sides of 4 by 3 let the caller notice a swapped width and height. A failed save is
// recorded but does not stop the test.
QByteArray Encoded(const char* format) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

TEST(Picture, KnowsTheFormatOfWhatItLoadedAndEmptiesOnFailure) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"PNG", "PNG", "png"}, {"JPEG", "JPEG", "jpg"}, {"BMP", "Bitmap", "bmp"}};
    // One object takes all the loads, so each has to replace the format and size left by the one
    // before.
    TNvPicture picture;
    for (const auto& [writer, name, extension] : cases) {
        picture.LoadFromBytes(Encoded(writer));
        EXPECT_EQ(picture.GetFormatName(), name);
        EXPECT_EQ(picture.GetDefaultExt(), extension);
        EXPECT_EQ(picture.GetGraphic().size(), QSize(4, 3));
    }
    // The loop ended on a BMP, so a JPEG is loaded again for its two extensions. It also leaves
    // the picture filled, which gives the emptiness checks after the failed load their meaning.
    picture.LoadFromBytes(Encoded("JPEG"));
    EXPECT_EQ(picture.GetFilter().Extensions, QStringList({"jpg", "jpeg"}));

    EXPECT_THROW(picture.LoadFromBytes("not a picture"), ELoadPicureFromStreamError);
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_TRUE(picture.GetGraphic().isNull());
    EXPECT_EQ(picture.GetFormatName(), "Empty");
    EXPECT_EQ(picture.GetFilter().Extension, "*");
    // Zero bytes are no error: unreadable content throws, while an empty array just leaves the
    // picture empty.
    picture.LoadFromBytes({});
    EXPECT_TRUE(picture.IsEmpty());
}

} // namespace
} // namespace morvane
