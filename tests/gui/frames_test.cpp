/*
 * Checks the building blocks of the forms: frame actions and their context menu, shortcuts shared
 * between frames, frame dialogs with validation, help, collapsible parts and message boxes. Small
 * frames defined here stand in for those of the program, and key presses and clicks go through
 * real widgets. Dialogs that block are operated from a callback of DriveModal, while the other
 * questions are answered by the script in dialogs_.
 */
#include "gui/common/file_dialogs.h"
#include "gui/common/help.h"
#include "gui/forms/dialog.h"
#include "gui/frames/composite.h"
#include "gui/frames/image_radio_group.h"
#include "gui/frames/info_panel.h"
#include "gui/frames/titles.h"
#include "support/gui_test.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace morvane {
namespace {

using Frames = TGuiTest;

// A frame with two controls that treat Ctrl+C differently: the list leaves it to the frame's
// action, while the line edit handles it itself.
class TListFrame : public TfrmBase {
public:
    TListFrame(TActionUpdateMode mode, QWidget* parent) : TfrmBase(parent), mode_(mode) {
        PlaceControl(List, this);
        PlaceControl(Edit, this);
        PlaceControl(this, parent);
        // The actions are released last, when mode_ is set and the controls are in their places.
        SetActionsLocked(false);
    }

    QListWidget* List = new QListWidget;
    QLineEdit* Edit = new QLineEdit;
    int Copies = 0;
    // A member initialiser, so it runs after the base class has created the action list and before
    // the body of the constructor.
    TAction* Copy =
        FrameActions().Add({.Name = "aCopy", .OnExecute = [this] { ++Copies; }, .ShortCut = QKeySequence::Copy});

protected:
    TActionUpdateMode GetActionUpdateMode() const override { return mode_; }

private:
    TActionUpdateMode mode_;
};

void PressCopyIn(QWidget* control) {
    // The focus decides which frame's shortcut is live, so it has to move before the key is sent.
    control->setFocus();
    QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
}

TEST_F(Frames, TagBitsBuildTheContextMenu) {
    TfrmBase frame;
    const std::tuple<const char*, int, const char*> actions[] = {{"Top", 0, ""},
                                                                 {"A", afCategorySubmenu | afBeginGroup, "X"},
                                                                 {"B", afChecked, ""},
                                                                 {"Never", afNoMenu, ""},
                                                                 {"C", afCategorySubmenu, "X"},
                                                                 {"D", afBeginGroup, ""},
                                                                 {"E", afCategorySubmenu, ""},
                                                                 {"Hidden", afCategorySubmenu, "Y"}};
    for (const auto& [name, tag, category] : actions)
        frame.FrameActions().Add({.Name = name, .Caption = name, .Tag = tag, .Category = category});
    // Hidden before the menu is built. Being the only entry of category Y, it must not leave an
    // empty submenu behind.
    frame.FrameActions().Find("Hidden")->setVisible(false);
    QMenu menu;
    frame.BuildContextMenu(&menu);
    // A dash marks a separator, which comes from afBeginGroup. B joins the submenu opened by A
    // without naming a category, while C stands outside it. Never and Hidden are missing.
    EXPECT_EQ(Outline(menu), "Top - X[A B] C - D E");
    EXPECT_TRUE(frame.FrameActions().Find("B")->isCheckable());
}

TEST_F(Frames, OfTwoFramesThatShareAShortcutOnlyTheFocusedOneFires) {
    // The two modes reach the goal in different ways, but the counts must be the same.
    for (const TActionUpdateMode mode : {umMoveShortCuts, umDisableWhenInactive}) {
        QWidget window;
        auto* first = new TListFrame(mode, &window);
        auto* second = new TListFrame(mode, &window);
        ShowActive(window);
        PressCopyIn(first->List);
        PressCopyIn(second->List);
        // The line edit consumes the key for its own copy, so second stays at 1.
        PressCopyIn(second->Edit);
        PressCopyIn(first->List);
        EXPECT_EQ(first->Copies, 2) << mode;
        EXPECT_EQ(second->Copies, 1) << mode;

        // Moving to the other frame and back lets the focus handling switch actions off and on. An
        // action disabled by its frame must come out of this still disabled.
        first->Copy->setEnabled(false);
        PressCopyIn(second->List);
        PressCopyIn(first->List);
        EXPECT_EQ(first->Copies, 2) << "Coming back must not enable what the frame itself has disabled";
    }
}

class TNameFrame : public TfrmTitled, public IValidatable {
public:
    TNameFrame() : TfrmTitled("Name") {
        auto* formats = new TfrmImageRadioGroup(2);
        for (const char* name : {"CSV", "PDF", "XML"})
            formats->AddItem(name, {});
        Client()->addWidget(new TfrmModernInfoPanel("Type a <b>name</b> <i>here</i>, or <link>read more</link>."));
        Client()->addWidget(Edit);
        Client()->addWidget(formats);
    }

    // Asked by the frame dialog before it accepts. An empty name keeps the dialog open.
    bool IsValid() const override { return !Edit->text().isEmpty(); }

    QLineEdit* Edit = new QLineEdit;
};

TEST_F(Frames, AFrameDialogAcceptsOnlyAValidFrame) {
    // Lives on the stack and is shown in two dialogs in turn, so a dialog must hand the frame back
    // when it closes and not delete it.
    TNameFrame frame;
    bool accepted = false;
    const auto open = [&] { accepted = ExecuteFrameDialog(nullptr, "Caption", frame); };
    DriveModal(open, [&](QWidget& dialog) {
        // The group starts with its first item selected, without a call that sets it.
        EXPECT_EQ(Child<TfrmImageRadioGroup>(dialog).ItemIndex(), 0);
        // The name is still empty, so Return is refused and the dialog stays.
        QTest::keyClick(frame.Edit, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        TypeInto(*frame.Edit, "x");
        Screenshots(dialog, "frame_dialog");
        QTest::keyClick(frame.Edit, Qt::Key_Return);
    });
    EXPECT_TRUE(accepted);

    DriveModal(open, [&](QWidget& dialog) {
        // The text "x" from the first round is still there and the frame is valid, so it is Escape
        // alone that makes the result false.
        QTest::keyClick(frame.Edit, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_FALSE(accepted);
}

TEST_F(Frames, F1OpensTheTopicOfTheFocusedControlOnceThereIsAnAddress) {
    QStringList opened;
    // Takes the place of the real shell call and notes the link. The comma expression appends
    // first and then returns true for success.
    Shell().Open = [&](const QString& link) { return opened.append(link), true; };
    TfmOKDialog dialog;
    auto* frame = new TNameFrame;
    dialog.Client()->addWidget(frame);
    // The topic is set on the frame while the focus is in its edit, so F1 has to look upwards
    // through the parents.
    SetHelpContext(frame, 140);
    ShowActive(dialog);
    frame->Edit->setFocus();
    QTest::keyClick(frame->Edit, Qt::Key_F1);
    // Without a stored web site there is nowhere to go, and the key press is ignored.
    EXPECT_TRUE(opened.isEmpty());

    TRegistryKey(module_->Settings()->GetRegistryPath()).WriteString("WebSite", "example.org");
    QTest::keyClick(frame->Edit, Qt::Key_F1);
    // The stored name is completed with a prefix in front and the path of the topic behind it.
    EXPECT_EQ(opened, QStringList{"http://www.example.org/products/asa/morvane/help/01_06_00_WhatsNew"});
}

TEST_F(Frames, SidePartsCollapseAndTheirPlacementIsStored) {
    // Builds the same two parts under the same names each time. The stored placement is found
    // again by these names.
    const auto build = [](TfrmSplittedComposite& composite) {
        for (const char* name : {"Side", "Main"}) {
            auto* part = NewControl<TfrmTitled>(name);
            part->Client()->addStretch();
            composite.AddPart(name, part, name);
        }
        composite.resize(400, 500);
        ShowActive(composite);
        return std::pair(&Child<TfrmTitled>(composite, "Side"), &Child<TfrmTitled>(composite, "Main"));
    };
    TfrmSplittedComposite first;
    auto [side, main] = build(first);
    EXPECT_EQ(main->TitleFrame()->Link()->text(), "Maximize");
    // Collapses the side part. Main then fills the composite, so its own link changes from
    // "Maximize" to "Restore".
    Click(*side->TitleFrame()->Link());
    EXPECT_EQ(main->TitleFrame()->Link()->text(), "Restore");
    first.StorePlacement("Composite");
    // Overwrites the size just stored with one that takes 450 of the 500 pixels in height, more
    // than the side part will be allowed below.
    TRegistryKey("Composite\\Side").WriteInteger("Size", 450);

    TfrmSplittedComposite second;
    std::tie(side, main) = build(second);
    side->setMaximumHeight(200);
    second.RestorePlacement("Composite");
    // The collapsed state came back from the store, although the new composite was built with the
    // part open.
    EXPECT_FALSE(second.IsOpen(side));
    // Restoring main opens the side part again. The stored 450 is then cut to the maximum height
    // of 200.
    Click(*main->TitleFrame()->Link());
    EXPECT_EQ(side->height(), 200);
}

TEST_F(Frames, ClosingAQuestionCountsAsCancel) {
    // Removes the scripted answers, so that a real message box opens. The previous object is kept
    // and put back below.
    IDialogs* scripted = SetDialogs(nullptr);
    TModalResult answer = mrNone;
    DriveModal([&] { answer = ConfirmYesNoCancel("Save the changes to the template before closing?"); },
               [](QWidget& box) {
                   Screenshots(box, "message");
                   // Closed without a button being pressed, which must not be taken for a yes or a
                   // no.
                   box.close();
               });
    SetDialogs(scripted);
    EXPECT_EQ(answer, mrCancel);
}

TEST_F(Frames, AnExceptionThroughTheModalLoopLeavesTheDialogClosedAndReusable) {
    auto* dialog = new TfmDialog;
    {
        const TEscapeExpected escape;
        // With a delay of 0 the timer fires as soon as the modal loop runs, so the exception
        // passes through Execute and not through the test body.
        QTimer::singleShot(0, dialog, [] { throw EError("Broken"); });
        EXPECT_THROW(dialog->Execute(), EError);
    }
    EXPECT_FALSE(dialog->isVisible());
    // The same dialog runs a second time, which would fail if the exception had left it in its
    // modal state. Closing it counts as not accepted.
    DriveModal([&] { EXPECT_FALSE(dialog->Execute()); }, [](QWidget& shown) { shown.close(); });
    delete dialog;
}

TEST_F(Frames, SavingInALossyEncodingAsksFirst) {
    TNvTextFileEncoding encoding = teAnsi;
    // Every character fits into ANSI, so the save goes ahead without a question.
    EXPECT_TRUE(ConfirmSaveWithEncoding(encoding, "plain"));
    EXPECT_TRUE(dialogs_.Messages.isEmpty());
    // One answer for each of the three calls that follow, used up in this order.
    dialogs_.Buttons = {"Cancel", "Save as ANSI", "Save as UTF8"};
    EXPECT_FALSE(ConfirmSaveWithEncoding(encoding, "Ж"));
    // The user accepts the loss, so the encoding stays as it was.
    EXPECT_TRUE(ConfirmSaveWithEncoding(encoding, "Ж"));
    EXPECT_EQ(encoding, teAnsi);
    EXPECT_TRUE(ConfirmSaveWithEncoding(encoding, "Ж"));
    // The encoding is passed by reference, and the choice of UTF8 changes the caller's variable.
    // The file must be written with that value, not with the one first asked for.
    EXPECT_EQ(encoding, teUTF8);
}

} // namespace
} // namespace morvane
