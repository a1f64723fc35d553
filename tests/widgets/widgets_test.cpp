/*
 * Puts the guard functions, the message box, the property grid, the ribbon and the check combo box
 * through calls, clicks and keys, and compares what they show, store or report. Where a failure or
 * a question would open a box, a TScriptedDialogs object created at the start of the test records
 * the messages or supplies the answer. Widgets that have to be visible or take keys are shown with
 * ShowActive first, and Settle stands before checks whose result may arrive later.
 */
#include "support/widget_support.h"
#include "widgets/check_combo_box.h"
#include "widgets/edits.h"
#include "widgets/guard.h"
#include "widgets/popup_edit.h"
#include "widgets/property_grid.h"
#include "widgets/ribbon.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

namespace morvane {
namespace {

// Both actions throw out of their handlers. Only the EError leaves a message, with its markup
// unchanged, while EAbort ends the work silently.
TEST(Guard, AFailureShowsABoxAndAnAbortNone) {
    TScriptedDialogs dialogs;
    QWidget window;
    TActionList actions(&window);
    actions.Add({"aFail", "Fail", [] { throw EError("<b>Broken</b>"); }})->trigger();
    actions.Add({"aAbort", "Abort", [] { throw EAbort(); }})->trigger();
    EXPECT_EQ(dialogs.Messages, QStringList{"<b>Broken</b>"});
}

class TFailingReceiver : public QObject {
public:
    QList<int> Seen;
    // Records the value before it throws, so Seen proves that the call arrived even though it
    // failed.
    void Take(int value) {
        Seen << value;
        throw EError(QString("Slot %1").arg(value));
    }
};

TEST(Guard, AConnectionHandsOnTheArgumentsThatItsWorkTakesAndShowsWhatFails) {
    TScriptedDialogs dialogs;
    QSpinBox box;
    TFailingReceiver receiver;
    int calls = 0;
    QList<int> values;
    // Three forms are connected to one signal: a lambda without parameters, one that takes the
    // value, and a member function. The first throws on each change, yet the other two must still
    // run, so a failure may not leave the connection it happened in.
    Connect(&box, &QSpinBox::valueChanged, &box, [&] {
        ++calls;
        throw EError("Without arguments");
    });
    Connect(&box, &QSpinBox::valueChanged, &box, [&](int value) { values << value; });
    Connect(&box, &QSpinBox::valueChanged, &receiver, &TFailingReceiver::Take);
    // The box starts at 0, so both calls change the value and emit the signal.
    box.setValue(3);
    box.setValue(4);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(values, QList<int>({3, 4}));
    EXPECT_EQ(receiver.Seen, QList<int>({3, 4}));
    // Messages come in the order of the connections: for 3 the lambda without arguments, then the
    // slot, and the same again for 4.
    EXPECT_EQ(dialogs.Messages, QStringList({"Without arguments", "Slot 3", "Without arguments", "Slot 4"}));
}

TEST(Guard, WhatEscapesAnEventHandlerIsLoggedAndShownAndAnswersHandled) {
    TScriptedDialogs dialogs;
    QObject receiver;
    // The first argument is the answer given when the work throws. Work that succeeds answers for
    // itself, so 8 comes back and not 7.
    EXPECT_EQ(RunGuardedOr(7, []() -> int { throw EError("Answer"); }), 7);
    EXPECT_EQ(RunGuardedOr(7, [] { return 8; }), 8);
    // Static, because the handler below must convert to a plain function pointer and therefore
    // cannot capture a local variable.
    static QStringList logged;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) { logged << line; });
    // A failed handler counts as having handled the event, hence true. Without a failure the
    // handler's own answer is passed through, here false.
    EXPECT_TRUE(DeliverGuarded(&receiver, []() -> bool { throw EError("Escaped"); }));
    EXPECT_FALSE(DeliverGuarded(&receiver, [] { return false; }));
    // The handler applies to the whole process, so the previous one is put back before the checks.
    // It was installed after the RunGuardedOr calls, which is why "Answer" can appear only among
    // the dialog messages.
    qInstallMessageHandler(previous);
    EXPECT_EQ(logged, QStringList{"An event handler of QObject failed: Escaped"});
    EXPECT_EQ(dialogs.Messages, QStringList({"Answer", "Escaped"}));
}

TEST(ActionPump, AFailingUpdateIsReportedOnce) {
    TScriptedDialogs dialogs;
    QWidget window;
    TActionList actions(&window);
    // The update handler fails whenever it runs, but however often that happens while the window
    // is shown and settles, one message is expected.
    actions.OnUpdate = [] { throw EError("Broken"); };
    ShowActive(window);
    Settle();
    EXPECT_EQ(dialogs.Messages, QStringList{"Broken"});
}

TEST(MessageBox, AnswersWithTheButtonAndTheCheckBox) {
    const TMessageRequest request{mtWarning, "Text", "Heading", {"First", "Second"}, 0, "Remember"};
    TMessageAnswer answer;
    const auto ask = [&] { answer = Dialogs().ShowMessage(request); };
    DriveModal(ask, [](QWidget& box) {
        Click(box, "Remember");
        Click(box, "Second");
    });
    // Button is an index into the captions of the request: "Second" is 1. Closing with Escape
    // picks no caption and gives a negative number.
    EXPECT_EQ(answer.Button, 1);
    EXPECT_TRUE(answer.Checked);

    DriveModal(ask, [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_LT(answer.Button, 0);
}

TEST(FileFilter, BecomesNameFilters) {
    // The caption's own mask list is replaced by the masks behind the bar, joined with spaces as
    // Qt expects, and *.* becomes a plain *.
    EXPECT_EQ(ToNameFilters("HTML files (*.html, *.htm)|*.html;*.htm|All files (*.*)|*.*"),
              QStringList({"HTML files (*.html *.htm)", "All files (*)"}));
}

TEST(PropertyGrid, SavesOnlyWhatWasEdited) {
    TScriptedDialogs dialogs;
    double exact = 0.123456;
    int count = 1;
    bool enabled = false;
    TColor color = clWindow;
    TPropertyGrid grid;
    // The rows are tied to the local variables, which therefore have to outlive the grid's use of
    // them. The condition for "count" reads the grid's current value of "on", not the variable, so
    // it can react before anything is saved.
    grid.SetRows({CategoryRow("Page"), FloatRow("exact", "Exact", exact), CheckRow("on", "On", enabled),
                  IntegerRow("count", "Count", count).EnabledWhen([&] { return grid.Value("on").toBool(); }),
                  ColorRow("color", "Color", color)});
    ShowActive(grid);
    EXPECT_FALSE(grid.Editor("count")->isEnabled());

    // Ticking "on" has to come first, because the editor of "count" is disabled until then.
    Click(*grid.Editor("on"));
    TypeInto(*grid.Editor("count"), "42");
    // Queued before the key press, since moving to the last colour entry is what asks for a
    // colour.
    dialogs.Colors = {QColor(1, 2, 3)};
    QTest::keyClick(grid.Editor("color"), Qt::Key_End);
    // A grid that is not live leaves the variables alone until Save.
    EXPECT_EQ(count, 1);
    grid.Save();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(count, 42);
    // Red sits in the lowest byte: 1, 2, 3 gives 0x01 + 0x0200 + 0x030000 = 0x030201.
    EXPECT_EQ(color, 0x030201);
    // This row was not edited, so Save must not write it back; a value that went through a rounded
    // text would no longer be equal.
    EXPECT_EQ(exact, 0.123456);
}

TEST(PropertyGrid, ALiveEditReachesTheOtherRows) {
    int width = 2;
    TPropertyGrid grid;
    grid.SetLive(true);
    grid.SetRows(
        {IntegerRow("width", "Width", width), {"twice", "Twice", TRowKind::Integer, [&] { return 2 * width; }}});
    ShowActive(grid);
    TypeInto(*grid.Editor("width"), "21");
    EXPECT_EQ(grid.Value("twice"), 42);
}

TEST(PropertyGrid, APopUpRowTakesWhatItsDropDownPicksAsAnEdit) {
    QString colour = "red";
    TPropertyGrid grid;
    grid.SetLive(true);
    TPropertyRow row = TextRow("colour", "Colour", colour);
    row.Kind = TRowKind::Popup;
    QStringList opened;
    row.CreatePopup = [](QWidget* parent) { return new QListWidget(parent); };
    row.OnPopup = [&](QWidget& popup) { opened << popup.metaObject()->className(); };
    grid.SetRows({std::move(row)});
    QStringList edited;
    grid.OnChange = [&](const QString& name) { edited << name; };
    ShowActive(grid);
    EXPECT_EQ(grid.Popup("colour"), nullptr) << "made when first opened";
    grid.PopupEdit("colour").ShowPopup();
    ASSERT_TRUE(grid.Popup("colour"));
    EXPECT_EQ(opened, QStringList{"QListWidget"});
    // Picking closes the drop-down, stores the value and reports one change under the row's name.
    grid.PickValue("colour", "blue");
    EXPECT_FALSE(grid.PopupEdit("colour").IsPopupVisible());
    EXPECT_EQ(colour, "blue") << "a live grid writes the choice at once";
    EXPECT_EQ(edited, QStringList{"colour"});
}

TEST(PropertyGrid, AChosenItemJoinsTheTypedTextWhenTheRowSaysSo) {
    QString condition;
    int clicks = 0;
    TPropertyGrid grid;
    TPropertyRow row = EditableChoiceRow("condition", "Condition", condition, {"id", "amount"});
    // The callback receives the text from before the choice and the chosen item, and its result
    // becomes the new text: "id < " and "amount" give "id < amount". Without the join the item
    // would replace what was typed.
    row.OnItemChosen = [](const QString& before, const QString& item) { return before + item; };
    row.OnButtonClick = [&] { ++clicks; };
    grid.SetRows({std::move(row)});
    ShowActive(grid);
    auto& box = static_cast<QComboBox&>(*grid.Editor("condition"));
    TypeInto(box, "id < ");
    box.showPopup();
    box.view()->setCurrentIndex(box.model()->index(1, 0));
    QTest::keyClick(box.view(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(box.currentText(), "id < amount");
    // The button is an action inside the line edit, found by the row's name followed by "Button".
    box.lineEdit()->findChild<QAction*>("conditionButton")->trigger();
    EXPECT_EQ(clicks, 1);
}

TEST(Ribbon, AnEntryFollowsAndRunsItsAction) {
    TRibbon ribbon;
    int runs = 0;
    TAction* action = (new TActionList(&ribbon))->Add({"aOptions", "&Options...", [&] { ++runs; }});
    TRibbonTab* tab = ribbon.AddTab("Home", "&Home");
    const TRibbonGroup* empty = tab->AddGroup("Empty", "Empty");
    QToolButton* entry = tab->AddGroup("Tools", "Tools")->AddEntry(action, kAllViewLevels);
    ShowActive(ribbon);
    // A group without entries stays hidden although its tab is shown.
    EXPECT_FALSE(empty->isVisible());
    // The entry drops the mnemonic mark and the trailing dots of the action's caption.
    EXPECT_EQ(entry->text(), "Options");
    Click(*entry);
    EXPECT_EQ(runs, 1);
    action->setVisible(false);
    EXPECT_FALSE(entry->isVisible());
}

TEST(Ribbon, ANarrowRibbonBreaksCaptionsInsteadOfCuttingThem) {
    TRibbon ribbon;
    auto* actions = new TActionList(&ribbon);
    TRibbonGroup* group = ribbon.AddTab("Home", "Home")->AddGroup("Wizards", "Wizards");
    QList<QToolButton*> entries;
    for (const char* caption : {"Data Import", "Data Export", "Show start page", "Options"})
        entries << group->AddEntry(actions->Add({caption, caption, [] {}}), kAllViewLevels);
    ribbon.resize(1200, 100);
    ShowActive(ribbon);
    const int height = ribbon.height();
    EXPECT_EQ(entries[2]->text(), "Show start page");

    // The width shrinks to the minimum while the height is kept, so captions have to wrap within
    // the same height.
    ribbon.resize(ribbon.minimumSizeHint().width(), height);
    Settle();
    QStringList shown;
    for (const QToolButton* entry : entries) {
        shown << entry->text();
        // Each line is measured by itself, because a wrapped caption is as wide as its longest
        // line.
        for (const QString& line : entry->text().split(u'\n'))
            EXPECT_LE(entry->fontMetrics().horizontalAdvance(line), entry->width()) << line;
    }
    EXPECT_THAT(shown, testing::ElementsAre("Data\nImport", "Data\nExport", "Show start\npage", "Options"));
    EXPECT_EQ(ribbon.height(), height);
    // The action sets its text anew when it changes.
    entries[0]->defaultAction()->setEnabled(false);
    EXPECT_EQ(entries[0]->text(), "Data\nImport");
}

TEST(CheckComboBox, TicksByClickAndKeyAndStaysOpen) {
    TCheckComboBox box;
    box.SetEmptyText("(nothing)");
    int changes = 0;
    box.OnChange = [&changes] { ++changes; };
    box.AddItem("sales");
    box.AddItem("qty");
    box.AddItem("price", true);
    // Adding items, even a ticked one, is not reported as a change.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.DisplayText(), "price");
    box.resize(200, box.sizeHint().height());
    ShowActive(box);
    box.showPopup();
    QAbstractItemView& list = *box.view();
    // Item views take mouse events on their viewport, while the key presses below go to the view
    // itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
    EXPECT_TRUE(list.isVisible());
    list.setCurrentIndex(list.model()->index(0, 0));
    QTest::keyClick(&list, Qt::Key_Space);
    // The texts follow the order of the items, not of the ticking: "qty" was ticked before
    // "sales".
    EXPECT_EQ(box.CheckedTexts(), QStringList({"sales", "qty", "price"}));
    EXPECT_EQ(box.DisplayText(), "sales, qty, price");
    EXPECT_EQ(changes, 2);
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    box.ClearItems();
    EXPECT_EQ(box.DisplayText(), "(nothing)");
    // Clearing removes the ticks without reporting a change.
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace morvane
