/*
 * The cases feed key texts to a fresh pad and compare what it shows, then the same pad is reached
 * through the drop-down that AddCalculatorButton hangs on a line edit. There the pad starts from
 * the editor's text, and "=" writes the result back and ends the editing, which closes the
 * drop-down.
 */
#include "gui/grids/data_grid/calculator_pad.h"

#include "support/gui_test.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(CalculatorPad, WorksLeftToRightAsAPocketCalculator) {
    struct Case {
        const char* Start;
        QStringList Keys;
        const char* Shown;
    };
    // An operator works on the result so far, with no precedence: 2 + 3 * 4 is (2 + 3) * 4 = 20.
    // The percent key shows that share of the first operand, so 200 + 10 % gives 20, not 220. A
    // second operator in a row does not calculate again: 9 - - 4 is 5. Start text that is no
    // number counts as 0.
    const Case cases[] = {
        {"", {"1", "2", "+", "3", "="}, "15"},
        {"", {"2", "+", "3", "*", "4", "="}, "20"},
        {"12.5", {"*", "2", "="}, "25"},
        {"", {"2", "0", "0", "+", "1", "0", "%"}, "20"},
        {"", {"7", "±"}, "-7"},
        {"", {".", "5", "."}, "0.5"},
        {"", {"1", "2", "3", "←"}, "12"},
        {"", {"1", "/", "0", "="}, "Error"},
        {"", {"1", "/", "0", "=", "C"}, "0"},
        {"abc", {}, "0"},
        {"", {"9", "-", "-", "4", "="}, "5"},
    };
    for (const Case& each : cases) {
        TCalculatorPad pad;
        pad.SetText(each.Start);
        for (const QString& key : each.Keys)
            pad.Press(key);
        EXPECT_EQ(pad.Text(), each.Shown) << each.Keys.join(' ').toStdString();
    }
}

class CalculatorDropDown : public TGuiTest {};

TEST_F(CalculatorDropDown, HandsTheEditorItsResult) {
    QLineEdit edit;
    edit.setText("40");
    AddCalculatorButton(edit);
    edit.show();
    QSignalSpy finished(&edit, &QLineEdit::editingFinished);
    ASSERT_EQ(edit.actions().size(), 1);
    edit.actions().front()->trigger();
    auto* pad = edit.findChild<TCalculatorPad*>();
    ASSERT_TRUE(pad && pad->isVisible());
    EXPECT_EQ(pad->Text(), "40") << "it starts from the editor's value";
    Screenshots(*pad->window(), "calculator_drop_down");
    for (const char* key : {"+", "2", "="})
        pad->Press(key);
    EXPECT_EQ(edit.text(), "42");
    EXPECT_EQ(finished.size(), 1) << "the editor takes the result as typed";
    // The pad is looked up again after Settle, so it need not vanish within the key press itself.
    Settle();
    EXPECT_FALSE(edit.findChild<TCalculatorPad*>()) << "the drop-down closed and let the pad go";

    edit.setReadOnly(true);
    edit.actions().front()->trigger();
    EXPECT_FALSE(edit.findChild<TCalculatorPad*>()) << "a read-only value has no calculator";
}

} // namespace
} // namespace morvane
