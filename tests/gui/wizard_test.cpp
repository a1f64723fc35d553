/*
 * Exercises the page wizard, window placement, template files and the object grid. Two small
 * wizard subclasses supply the pages and let a test decide how a step turns out, while the tests
 * click buttons and read back the page, the header and the messages. The grid fixture ties a
 * collection to a view through a controller. Its tests go both ways: user input has to reach the
 * objects, and changes of the collection have to reach the current object.
 */
#include "core/objects/item_collection.h"
#include "gui/common/images.h"
#include "gui/forms/form_base.h"
#include "gui/frames/titles.h"
#include "gui/grids/grid_presentation.h"
#include "gui/wizards/core_wizard.h"
#include "gui/wizards/template_wizard.h"
#include "support/gui_test.h"
#include "support/test_support.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace morvane {
namespace {

using Wizard = TGuiTest;

class TThreePageWizard : public TfmCoreWizard {
public:
    TThreePageWizard() {
        setWindowTitle("Data export wizard");
        // Pages is declared further down but is initialised before this body runs, so the loop
        // finds all three labels.
        for (QLabel* page : Pages)
            AddPage(page, "Comment of " + page->text());
    }

    const QList<QLabel*> Pages = {new QLabel("first"), new QLabel("second"), new QLabel("third")};
    bool Connects = true;
    bool Finishes = true;

protected:
    // Refuses by throwing and not by returning false, so the wizard has to show the message and
    // stay on its page.
    bool PageChanging(QWidget*) override { return Connects ? true : throw EError("Cannot connect"); }
    bool ExecuteWizard() override { return Finishes; }
    // Wizards that return the same name share one stored placement, which the restart test depends
    // on.
    QString GetPlacementName() const override { return "Data Export"; }
};

TEST_F(Wizard, StepsOverHiddenPagesAndStaysWhenAPageChangeFails) {
    TThreePageWizard wizard;
    wizard.SetPageVisible(wizard.Pages[1], false);
    ShowActive(wizard);
    EXPECT_FALSE(Button(wizard, "< Back").isEnabled());
    EXPECT_FALSE(Button(wizard, "Ready").isEnabled());

    Screenshots(wizard, "wizard");
    wizard.Connects = false;
    Click(wizard, "Next >");
    EXPECT_EQ(wizard.ActivePage(), wizard.Pages[0]);
    EXPECT_EQ(dialogs_.Messages, QStringList{"Cannot connect"});

    wizard.Connects = true;
    // Return acts as Next here. The second page is hidden, so a single step must lead from the
    // first page to the third.
    QTest::keyClick(&wizard, Qt::Key_Return);
    EXPECT_EQ(wizard.Header()->Description(), "Comment of third");

    // A false result from ExecuteWizard keeps the wizard open for another try, so the button still
    // reads "Cancel". Only success turns it into "Close".
    wizard.Finishes = false;
    Click(wizard, "Ready");
    EXPECT_EQ(wizard.CancelButton()->text(), "Cancel");
    wizard.Finishes = true;
    Click(wizard, "Ready");
    EXPECT_EQ(wizard.CancelButton()->text(), "Close");
}

TEST_F(Wizard, PlacementSurvivesARestart) {
    const QRect place(20, 30, 740, 500);
    TThreePageWizard first;
    ShowActive(first);
    first.setGeometry(place);
    // Cancelling has to store the placement too. The second wizard is a new object, so it can know
    // these bounds only from what was stored.
    Click(first, "Cancel");

    TThreePageWizard second;
    ShowActive(second);
    EXPECT_EQ(second.geometry(), place);
}

TEST(KeepOnScreen, LeavesRoomForTheFrameOfTheDesktop) {
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame(1, 24, 1, 1);
    // Too large for the screen, as a wizard of its usual size is at 800 by 600.
    const QRect fitted = KeepOnScreen({desktop.topLeft(), desktop.size() + QSize(160, 60)}, frame);
    // The fitted bounds leave out the frame, so adding it back must fill the desktop exactly. On a
    // desktop of 800 by 600 they are 798 by 575.
    EXPECT_EQ(fitted.marginsAdded(frame), desktop);
    // Bounds that fit are kept, only moved off the title's place.
    const QRect small(desktop.topLeft(), QSize(300, 200));
    // In the top left corner the frame would stick out by 1 to the left and 24 at the top, so the
    // bounds move by that much and keep their size. Without margins there is nothing to make room
    // for.
    EXPECT_EQ(KeepOnScreen(small, frame), small.translated(1, 24));
    EXPECT_EQ(KeepOnScreen(small), small);
}

/// Two pages; the first one's name is what the template keeps.
class TNameTemplateWizard : public TfmTemplateWizard {
public:
    TNameTemplateWizard() {
        setWindowTitle("Create table wizard");
        AddPage(Name, "Name of the table");
        AddPage(new QLabel("Columns"), "Columns of the table");
    }

    // The states are updated first because a disabled action ignores trigger(). ASSERT_TRUE needs
    // a function that returns void and leaves only this one, so the calling test goes on after a
    // failure.
    void Trigger(const char* command) {
        UpdateActions();
        auto* action = findChild<QAction*>(command);
        ASSERT_TRUE(action && action->isEnabled()) << command;
        action->trigger();
    }

    // Updates the states first, so the answer fits the current page and name.
    bool IsEnabled(const char* command) {
        UpdateActions();
        return findChild<QAction*>(command)->isEnabled();
    }

    QLineEdit* const Name = new QLineEdit;

protected:
    QString GetTemplateFilter() const override { return "Table templates (*.ttp)"; }
    QString GetTemplateExt() const override { return "ttp"; }
    // Throws before Name is touched, so a file that cannot be opened leaves the field as it was.
    void ReadTemplate(const QString& fileName) override {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EError("Cannot open " + fileName);
        Name->setText(QString::fromUtf8(file.readAll()));
    }
    // A failed write returns -1, so an empty name, which writes 0 bytes, still counts as saved.
    // Opening for writing truncates the file, so nothing of a longer old name remains.
    void WriteTemplate(const QString& fileName) const override {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(Name->text().toUtf8()) < 0)
            throw EError("Cannot write " + fileName);
    }
};

TEST_F(Wizard, ATemplateKeepsTheChoicesAndIsSavedOverOnceOpen) {
    const TScratchFolder folder;
    TNameTemplateWizard first;
    ShowActive(first);
    EXPECT_TRUE(first.IsEnabled("aLoadTemplate"));
    EXPECT_FALSE(first.IsEnabled("aSaveTemplate"));
    first.resize(800, 600);
    Screenshots(first, "template_wizard");
    first.Name->setText("orders");
    Click(first, "Next >");
    // Load is off on the second page, while Save has to be available there, as the Trigger call
    // below demands.
    EXPECT_FALSE(first.IsEnabled("aLoadTemplate"));

    // Without an open template, Save asks for the name; then it writes there without asking.
    dialogs_.Texts = {folder.Path("orders.ttp")};
    first.Trigger("aSaveTemplate");
    EXPECT_EQ(dialogs_.LastFileRequest.Kind, fdSave);
    EXPECT_EQ(first.GetTemplateFileName(), folder.Path("orders.ttp"));
    first.Name->setText("order_lines");
    first.Trigger("aSaveTemplate");
    EXPECT_TRUE(dialogs_.Texts.isEmpty());
    EXPECT_EQ(folder.Read("orders.ttp"), "order_lines");

    TNameTemplateWizard second;
    ShowActive(second);
    dialogs_.Texts = {folder.Path("orders.ttp")};
    second.Trigger("aLoadTemplate");
    EXPECT_EQ(second.Name->text(), "order_lines");
    EXPECT_EQ(second.GetTemplateFileName(), folder.Path("orders.ttp"));

    // A template that cannot be read leaves none open, so that Save cannot write over the old one.
    dialogs_.Texts = {folder.Path("missing.ttp")};
    second.Trigger("aLoadTemplate");
    // ASSERT ends the test here, because the next line reads the first message.
    ASSERT_EQ(dialogs_.Messages.size(), 1);
    EXPECT_TRUE(dialogs_.Messages[0].contains("missing.ttp")) << dialogs_.Messages[0].toStdString();
    EXPECT_TRUE(second.GetTemplateFileName().isEmpty());
}

class Grid : public TGuiTest {
protected:
    Grid() {
        for (const char* name : {"orders", "customers", "items"})
            items_->Add(name);
        // This becomes column 0, with the button, and the selection column added next becomes
        // column 1. The tests address cells by these numbers.
        controller_->AddColumn<TNvItem>(
            {.Name = "name",
             .Caption = "Name",
             .Get = [](TNvItem& item) { return item.Name(); },
             .Set = [](TNvItem& item, const QVariant& name) { item.SetName(name.toString()); },
             .Image = [](TNvItem&) { return ObjectImage(3); },
             .Buttons = {{"Shout", [](TNvItem& item) { item.SetName(item.Name().toUpper()); }}}});
        controller_->AddSelectionColumn("Selected");
        controller_->SetCollection(items_.get());
        grid_.resize(500, 240);
        ShowActive(grid_);
    }

    /// Negative distances count from the cell's right edge.
    void ClickCell(int row, int column, int x) {
        const QRect cell = grid_.View()->visualRect(controller_->index(row, column));
        QTest::mouseClick(grid_.View()->viewport(), Qt::LeftButton, {},
                          {(x < 0 ? cell.right() : cell.left()) + x, cell.center().y()});
    }

    // Declared before grid_, so the collection is destroyed after the grid that shows it.
    TOwned<TNvCollectionOf<TNvItem>> items_ = Create<TNvCollectionOf<TNvItem>>();
    TSelectCoreObjectController* controller_ = new TSelectCoreObjectController;
    TfrmCoreGridPresentation grid_{controller_};
};

TEST_F(Grid, TypingButtonsAndTicksReachTheObjects) {
    ClickCell(1, 0, -10);
    EXPECT_EQ(items_->GetItem(1)->Name(), "CUSTOMERS");
    // The click above made row 1 current, so F2 opens the editor there. The editor takes the
    // focus, which is how the next line finds it.
    QTest::keyClick(grid_.View(), Qt::Key_F2);
    TypeInto(*QApplication::focusWidget(), "people");
    grid_.EndEditing();
    EXPECT_EQ(items_->GetItem(1)->Name(), "people");
    // The rows start out ticked, so one click takes out row 0 and leaves the other two selected.
    ClickCell(0, 1, 10);
    EXPECT_EQ(controller_->SelectedObjects(), QList<TCoreObject*>({items_->GetItem(1), items_->GetItem(2)}));
    Screenshots(grid_, "grid");

    // Turning off editing has to stop the cell's button as well, so "orders" must not become upper
    // case.
    controller_->SetColumnEditable("name", false);
    ClickCell(0, 0, -10);
    EXPECT_EQ(items_->GetItem(0)->Name(), "orders");
}

TEST_F(Grid, TheCurrentObjectOutlastsChangesOfTheCollection) {
    TNvItem* customers = items_->GetItem(1);
    grid_.SetCurrentObject(customers);
    QList<TCoreObject*> announced;
    grid_.OnCurrentChanged = [&] { announced.append(grid_.CurrentObject()); };
    // Customers goes from row 1 to row 0 and stays selected. The current object is still the same
    // one, so nothing is announced.
    items_->Move(1, 0);
    EXPECT_EQ(grid_.SelectedObjects(), QList<TCoreObject*>{customers});
    EXPECT_TRUE(announced.isEmpty());

    // After the move the order is customers, orders, items. Removing the first makes orders item
    // 0, and it must be announced exactly once.
    items_->Remove(customers);
    EXPECT_EQ(announced, QList<TCoreObject*>{items_->GetItem(0)});
    // With nothing left to be current, the callback still has to run and report null.
    items_->Clear();
    EXPECT_EQ(announced.last(), nullptr);
}

} // namespace
} // namespace morvane
