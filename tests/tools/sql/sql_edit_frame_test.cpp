/*
 * Drives a TfrmSQLEditor without its window against a small test database, and checks what its
 * runs leave in the result tabs, in the editor and in the table. The fixture seeds table T with
 * three rows and binds the frame to that database; a test then sets the text, runs it and reads
 * results by tab index. Changes stay in the frame's open transaction until Commit or Rollback, and
 * db_.Rows serves as the outside view of what was stored. The parameter tests also answer the
 * modal dialog that a run opens.
 */
#include "editor/control/editor_control.h"
#include "editor/sql/sql_edit.h"
#include "gui/manager/dba_form_manager.h"
#include "settings/option_groups/dba_settings.h"
#include "settings/option_groups/tool_groups.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/sql/input_params_dialog.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_tools.h"

#include <QCheckBox>
#include <QLineEdit>

namespace morvane {
namespace {

class SqlEditFrame : public TGuiTest {
protected:
    SqlEditFrame() {
        frame_.resize(800, 600);
        frame_.Setup(db_.Database(), false);
    }

    // Cuts each message at its first " (", so that tests compare only the stable text before it.
    QStringList Messages() const {
        QStringList messages;
        for (int i = 0; i < frame_.GetResultCount(); ++i)
            messages << frame_.GetResult(i)->MessageText().section(" (", 0, 0);
        return messages;
    }

    // Must stay declared before frame_: members are built in this order and destroyed in reverse,
    // so the database outlives the frame set up on it.
    TASATestDatabase db_{"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))\nGO\n"
                         "INSERT INTO T VALUES (1, 'a'), (2, 'b'), (3, 'c')"};
    TfrmSQLEditor frame_;
};

TEST_F(SqlEditFrame, RunsEveryStatementInATabOfItsOwnAndShowsTheFailedOne) {
    frame_.SetText("SELECT * FROM T\nGO\nSELECT * FROM MISSING\nGO\nUPDATE T SET NAME = 'x'");
    frame_.ExecuteAll();
    // An assertion that ends the test, since the lines below index tabs 1 and 2.
    ASSERT_EQ(frame_.GetResultCount(), 3);
    // The failed tab stays in front although the UPDATE after it also ran.
    EXPECT_EQ(frame_.GetActiveResult(), frame_.GetResult(1));
    EXPECT_EQ(frame_.ResultImage(1), riFailed);
    EXPECT_TRUE(frame_.GetResult(1)->MessageIsError());
    EXPECT_EQ(frame_.ResultImage(0), riEditableData);
    EXPECT_EQ(frame_.ResultImage(2), riNoResultSet);
    EXPECT_EQ(Messages()[0], "3 rows fetched");
    EXPECT_EQ(Messages()[2], "Query OK, 3 rows affected");
    EXPECT_EQ(frame_.Editor().Editor().GetErrorLine(), 3);

    ShowActive(frame_);
    Screenshots(frame_, "sql_edit_frame");
    // A shorter text reuses the first tab and frees the others.
    frame_.SetText("SELECT 1");
    frame_.ExecuteAll();
    EXPECT_EQ(frame_.GetResultCount(), 1);
}

TEST_F(SqlEditFrame, LeavesChangesToCommitOrRollBack) {
    frame_.SetText("UPDATE T SET NAME = 'x' WHERE ID < 3");
    frame_.ExecuteAll();
    EXPECT_TRUE(frame_.InTransaction());
    // Read from outside the frame's transaction, so the update is not visible yet.
    EXPECT_EQ(db_.Rows("SELECT NAME FROM T ORDER BY ID"), QStringList({"a", "b", "c"}));
    // False does not mean failure here: the next check finds the update stored.
    EXPECT_FALSE(frame_.Commit());
    EXPECT_EQ(db_.Rows("SELECT NAME FROM T ORDER BY ID"), QStringList({"x", "x", "c"}));

    frame_.SetText("DELETE FROM T");
    frame_.ExecuteAll();
    EXPECT_FALSE(frame_.Rollback());
    EXPECT_EQ(db_.Rows("SELECT COUNT(*) FROM T"), QStringList({"3"}));
}

TEST_F(SqlEditFrame, RunsTheStatementAtTheCaretOrTheSelection) {
    frame_.SetText("SELECT 1\nGO\n\n\nSELECT * FROM T\nGO\n\n");
    TDBASynMemo& memo = frame_.Editor().Editor();
    memo.SetCaretPos({1, 3});
    frame_.ExecuteAtCursor();
    ASSERT_EQ(frame_.GetResultCount(), 1);
    EXPECT_EQ(Messages(), QStringList({"3 rows fetched"}));

    memo.SetCaretPos({1, 7});
    frame_.ExecuteAtCursor();
    EXPECT_EQ(dialogs_.Messages.value(0), "There is no SQL statement at cursor.");

    frame_.SetText("SELECT 1\nGO\nSELECT * FROM NOWHERE");
    // Offsets from 0 with the end excluded: the second SELECT starts at 12 and is 21 characters
    // long, so it ends at 33.
    memo.SelectRange(12, 33);
    frame_.ExecuteSelected();
    EXPECT_TRUE(frame_.GetResult(0)->MessageIsError());
    // The error line is relative to the whole text, not to the selection, where it would be 1.
    EXPECT_EQ(memo.GetErrorLine(), 3);
}

TEST_F(SqlEditFrame, AsksForTheParametersOfAStatementAndOffersTheLastValues) {
    const TDBAFormManager tools;
    RegisterSQLTools();
    GetDBAProperties().Tools()->AllowParams = true;
    frame_.SetText("SELECT NAME FROM T WHERE ID = :id");
    const auto answer = [](const QString& value) {
        return [value](QWidget& window) {
            auto& dialog = dynamic_cast<TfmInputParams&>(window);
            ASSERT_EQ(dialog.Rows().size(), 1);
            if (value.isEmpty())
                return Click(window, "Cancel");
            TypeInto(*dialog.Rows()[0]->ValueEdit(), value);
            Click(window, "OK");
        };
    };
    // ExecuteAll does not return while the parameter dialog is open, so the answer is handed over
    // along with the run.
    DriveModal([&] { frame_.ExecuteAll(); }, answer("2"));
    ASSERT_EQ(frame_.GetResultCount(), 1);
    EXPECT_EQ(Messages(), QStringList({"1 row fetched"}));

    DriveModal([&] { frame_.ExecuteAll(); },
               [](QWidget& window) {
                   auto& dialog = dynamic_cast<TfmInputParams&>(window);
                   EXPECT_EQ(dialog.Rows()[0]->ValueEdit()->text(), "2");
                   Screenshots(window, "input_params");
                   Click(window, "Cancel");
               });
    EXPECT_EQ(frame_.GetResult(0)->MessageText().section(" (", 0, 0), "1 row fetched") << "the cancelled run left it";
}

TEST_F(SqlEditFrame, AParameterThatWasNullIsOfferedAsNullAndAnEmptyTextAsEmpty) {
    const TDBAFormManager tools;
    RegisterSQLTools();
    GetDBAProperties().Tools()->AllowParams = true;
    frame_.SetText("INSERT INTO T VALUES (:id, :name)");
    // Each run gives a new key, and keeps the name as the dialog offers it, or ticks or unticks "Null".
    const struct {
        QString id;
        // True ticks the box, false unticks it, and no value leaves it as offered.
        std::optional<bool> null;
        // Follows from the run before: 4 ends as null, so 5 is offered null and keeps it; 6
        // unticks it, so 7 is offered an empty text.
        bool offeredNull;
    } runs[] = {{"4", true, false}, {"5", {}, true}, {"6", false, true}, {"7", {}, false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.id.toStdString());
        DriveModal([&] { frame_.ExecuteAll(); },
                   [&](QWidget& window) {
                       const auto& rows = dynamic_cast<TfmInputParams&>(window).Rows();
                       ASSERT_EQ(rows.size(), 2);
                       EXPECT_EQ(rows[1]->NullBox()->isChecked(), run.offeredNull);
                       EXPECT_EQ(rows[1]->ValueEdit()->isEnabled(), !run.offeredNull);
                       TypeInto(*rows[0]->ValueEdit(), run.id);
                       if (run.null)
                           rows[1]->NullBox()->setChecked(*run.null);
                       Click(window, "OK");
                   });
    }
    frame_.Commit();
    // COALESCE spells out a null, which keeps it apart from the empty names of 6 and 7; ID > 3
    // leaves out the seeded rows.
    EXPECT_EQ(db_.Rows("SELECT ID, COALESCE(NAME, 'NULL') FROM T WHERE ID > 3 ORDER BY ID"),
              QStringList({"4|NULL", "5|NULL", "6|", "7|"}));
}

} // namespace
} // namespace morvane
