// Every window that edits a row leaves the row as it was unless the user changed it, and then stores what was typed:
// the rows are read back from a connection of their own and compared value for value, kind and bytes.
#include "editor/control/editor_control.h"
#include "editor/frames/memo.h"
#include "editor/frames/text_edit.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_model.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/connection/eng_query.h"
#include "metadata/data/dataset_metadata.h"
#include "settings/option_groups/dba_settings.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/blob/blob_edit.h"
#include "tools/blob/blob_frame.h"
#include "tools/blob/blob_viewer.h"
#include "tools/blob/blob_views.h"
#include "tools/data/data_forms.h"
#include "tools/data/data_frame.h"
#include "tools/data/data_input_form.h"
#include "tools/sql/result_pane.h"
#include "tools/sql/sql_edit_frame.h"
#include "tools/sql/sql_editor_window.h"
#include "tools/sql/sql_tools.h"
#include "widgets/hex/hex_editor.h"
#include "widgets/integer_spin_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace morvane {
namespace {

// Gives the 256 byte values in ascending order, so a value made of them holds a zero byte, both
// line end characters and sequences that are not valid UTF-8. The counter is an int because an
// eight-bit one could not reach 256 and the loop would not end.
QByteArray AllBytes() {
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += char(byte);
    return bytes;
}

/// A column of every kind that the grid edits, and rows of NULLs, empty values, non-ASCII text, every line end and
/// every byte.
const QString kScript = R"(
CREATE TABLE kinds (id INT PRIMARY KEY, i INT, bi BIGINT, dc DECIMAL(30, 10), db DOUBLE, b BIT, d DATE, t TIME,
                    ts TIMESTAMP, vc VARCHAR(60), lvc LONG VARCHAR, lnv LONG NVARCHAR, lb LONG BINARY)
GO
INSERT INTO kinds (id) VALUES (1)
GO
INSERT INTO kinds VALUES (2, 0, 0, 0, 0, 0, '2024-01-31', '00:00:00', '2024-01-31 00:00:00', '', '', '', NULL)
GO
INSERT INTO kinds VALUES (3, -2147483648, 9223372036854775807, 12345678901234567890.0123456789, 0.1, 1,
                          '1999-12-31', '13:45:10.123456', '2024-05-01 12:30:00.123456', 'caf' || CHAR(233) || ' ' || CHAR(13) || 'x',
                          'a' || CHAR(10) || 'b' || CHAR(13) || 'c' || CHAR(13) || CHAR(10) || 'd', NULL, NULL)
GO
INSERT INTO kinds (id, lvc) VALUES (4, 'a' || CHAR(10) || 'b')
GO
)";

using TRows = std::vector<TRow>;

// Writes the kind's number and the bytes in hex, so values that look alike on screen can be told
// apart in a failure: "a\nb" ends in 61 0a 62, while "a\r\nb" ends in 61 0d 0a 62. NULL stays
// distinct from an empty value, which shows its kind and no bytes.
QString Shown(const TValue& value) {
    return value.IsNull() ? QString("NULL") : QString("%1 %2").arg(int(value.Kind())).arg(value.ToBytes().toHex(' '));
}

/// The cells that differ, as "row, column: before -> after".
QString Differences(const TRows& before, const TRows& after) {
    // Returning here also protects the loops below, which index both sets by the rows of the
    // first. They take the number of columns as equal, which holds because both sets come from the
    // same SELECT.
    if (before.size() != after.size())
        return QString("%1 rows became %2").arg(before.size()).arg(after.size());
    QStringList lines;
    for (size_t row = 0; row < before.size(); ++row)
        for (size_t column = 0; column < before[row].size(); ++column)
            if (!(before[row][column] == after[row][column]))
                lines << QString("row %1, column %2: %3 -> %4")
                             .arg(row)
                             .arg(column)
                             .arg(Shown(before[row][column]), Shown(after[row][column]));
    return lines.join('\n');
}

/// What the ways of leaving an editor are called in the failures.
enum TLeave { lvPost, lvClose, lvEscape, lvCloseButton, lvNext };
// Indexed by TLeave, so the names have to stay in the order of the enumerators.
const char* const kLeaveNames[] = {"Post", "Close", "Escape", "the window's close button", "Next"};

// Holds a table with awkward values, a data frame that shows it and before_, the rows as the table
// should have them. A test drives an editor and then calls ExpectUnchanged, which reads the table
// again and compares. Where a test changes a cell on purpose, it first puts the new value in
// before_, so the same comparison proves that this cell alone was touched.
class ExactValues : public TGuiTest {
protected:
    ExactValues() {
        // The factories are registered before the first form is asked for, since the form manager
        // builds its forms from them.
        RegisterDataForms(forms_.Factories);
        host_.setLayout(new QVBoxLayout);
        host_.resize(800, 600);
        frame_ = forms_.CreateDataFrame(&host_, nullptr);
        // Values that SQL literals cannot spell are stored through a dataset of their own.
        TEngDataset writer(&db_.Connection());
        // The order by id makes the record index one less than the id, here and in the other
        // readers of this table: index 2 is the row with id 3.
        writer.SetSQL("SELECT * FROM kinds ORDER BY id");
        writer.Open();
        writer.RaiseError();
        TDataSet& data = writer.DataSet();
        data.SetRecordIndex(1);
        data.Edit();
        // An empty array, not a null one. Row 1 thus holds an empty binary value beside the NULL
        // of row 0, and an editor that confuses the two will be caught.
        data.SetValue(data.FieldByName(u"lb").Index(), QByteArray(""));
        data.Post();
        data.SetRecordIndex(2);
        data.Edit();
        // Mixes CR LF, a lone LF and a lone CR at the very end with characters of two and three
        // bytes in UTF-8.
        data.SetValue(data.FieldByName(u"lnv").Index(), QString::fromUtf8("日本\r\n語\nü\r"));
        data.SetValue(data.FieldByName(u"lb").Index(), AllBytes());
        data.Post();
        data.SetRecordIndex(3);
        data.Edit();
        // Eight bytes, with the length given explicitly. E9 and 81 do not form valid UTF-8 where
        // they stand, so an editor that decodes the value as UTF-8 and encodes it again would
        // alter it.
        data.SetValue(data.FieldByName(u"lb").Index(), QByteArray("caf\xE9\nab\x81", 8));
        data.Post();
        // Taken last, when the three rows above have been posted; an earlier snapshot would make
        // the fixture's own writes look like changes.
        before_ = Stored();
    }

    /// Every row, read from a connection of its own.
    TRows Stored() const {
        // A separate connection reads what reached the database, not what the dataset under test
        // holds in its buffer. The query is declared after the connection it uses and is therefore
        // destroyed before it.
        const auto reader = ConnectToBuiltin(db_.Path());
        TEngQuery query(reader.get());
        query.SetSQL("SELECT * FROM kinds ORDER BY id");
        query.Open();
        TRows rows;
        for (; !query.Eof(); query.Next()) {
            rows.emplace_back();
            for (int index = 0; index < query.FieldCount(); ++index)
                rows.back().push_back(query.FieldValue(index));
        }
        return rows;
    }

    /// False, with a failure, when a row changed; the rows then count as they are now.
    bool ExpectUnchanged(const QString& where) {
        const TRows now = Stored();
        const QString differences = Differences(before_, now);
        // Without this, one wrong store would make the following checks of a loop fail as well and
        // hide which step caused it.
        before_ = now;
        EXPECT_EQ(differences, "") << where.toStdString();
        return differences.isEmpty();
    }

    // Opens the table afresh and binds the frame to it. The reference returned belongs to
    // dataset_, so it is valid only until the next call, which destroys that dataset.
    TDataSet& Show() {
        // The frame lets go of the dataset it shows when it is given the next, so the old one lives until then.
        std::unique_ptr<TEngDataset> shown = std::exchange(dataset_, std::make_unique<TEngDataset>(&db_.Connection()));
        dataset_->SetSQL("SELECT * FROM kinds ORDER BY id");
        dataset_->Open();
        dataset_->RaiseError();
        frame_->SetDataSet(dataset_.get(), &db_.Database(), true, true, false, nullptr, &metadata_);
        shown.reset();
        host_.show();
        return dataset_->DataSet();
    }

    // Gives the position of a column in the rows of Stored, from 0 for id to 12 for lb, and -1 for
    // an unknown name. The list repeats the order of CREATE TABLE, because SELECT * returns the
    // columns in that order; a new column has to be added in both places.
    static int Column(const char* name) {
        static const QStringList columns = {"id", "i", "bi", "dc", "db", "b", "d", "t", "ts", "vc", "lvc", "lnv", "lb"};
        return int(columns.indexOf(name));
    }

    /// Leaves a modal window of the data as the user would.
    static void Leave(QWidget& window, TLeave way) {
        // Post and Next leave the window open, so both are followed by Close; otherwise the modal
        // window would never return. Their buttons are clicked only when enabled, as an untouched
        // row may offer nothing to post and the last row has no next one.
        switch (way) {
        case lvPost:
            if (Button(window, "Post").isEnabled())
                Click(window, "Post");
            Click(window, "Close");
            break;
        case lvClose: Click(window, "Close"); break;
        case lvEscape: QTest::keyClick(&window, Qt::Key_Escape); break;
        case lvCloseButton: window.close(); break;
        case lvNext:
            if (Button(window, "Next").isEnabled())
                Click(window, "Next");
            Click(window, "Close");
            break;
        }
    }

    /// Opens and leaves the editor of every cell in each way, and posts what the grid began.
    void LeaveEveryCell(TfrmcxGrid& grid, TDataSet& data, const QString& window) {
        // Walks through four ways, four rows and the twelve columns after the key, up to 192
        // editors in all, and checks the whole table after each. The grid has to show the rows of
        // kinds in the order of id, because before_ is compared by position.
        TBandedTableView& view = grid.TableView();
        // The row and column are passed along for the last way alone, which goes to the next row
        // and from row 3 back to row 0.
        const std::pair<const char*, std::function<void(QWidget&, int row, int column)>> ways[] = {
            {"Return", [](QWidget& editor, int, int) { QTest::keyClick(&editor, Qt::Key_Return); }},
            {"Tab", [](QWidget& editor, int, int) { QTest::keyClick(&editor, Qt::Key_Tab); }},
            {"Escape", [](QWidget& editor, int, int) { QTest::keyClick(&editor, Qt::Key_Escape); }},
            {"another row", [&](QWidget&, int row, int column) { grid.FocusCell((row + 1) % 4, column); }}};
        for (const auto& [way, leave] : ways)
            for (int row = 0; row < 4; ++row)
                for (int column = 1; column < data.FieldCount(); ++column) {
                    grid.FocusCell(row, column);
                    const QModelIndex index = view.currentIndex();
                    view.edit(index);
                    QWidget* editor = view.indexWidget(index);
                    // A column that the grid does not edit in place has no editor to leave.
                    if (!editor)
                        continue;
                    // The editor may be gone after this call, so it is not touched again.
                    leave(*editor, row, column);
                    Settle();
                    // Leaving a cell can keep the row in the editing state. Posting it sends
                    // whatever the editor put in the record to the table, where the comparison can
                    // see it; left pending, a wrong value would go unnoticed here and be blamed on
                    // a later cell.
                    if (data.IsEditing())
                        data.Post();
                    ExpectUnchanged(
                        QString("%1: row %2, column %3, left by %4").arg(window).arg(row).arg(column).arg(way));
                }
    }

    void EditBlob(int row, const char* field, int page, const std::function<void(TfmBlobEdit&)>& drive);

    // dataset_ is declared after host_ and forms_ and so is destroyed before them. The frame is
    // unbound first, or it would still point to a dataset that no longer exists.
    ~ExactValues() override { frame_->SetDataSet(nullptr, nullptr, false, false, false); }

    // Declared first so that it outlives the metadata, the forms and the dataset, which refer to
    // it.
    TASATestDatabase db_{kScript};
    TEngDatasetMetadata metadata_{&db_.Database()};
    TDBAFormManager forms_;
    QWidget host_;
    // Created with host_ as its parent and not deleted by the fixture.
    TfrmData* frame_;
    std::unique_ptr<TEngDataset> dataset_;
    // The expected contents of the table, as before_[row][column] in the order of id.
    TRows before_;
};

// The other tests only show that values stay as they are, which means little if an awkward value
// was already lost when the fixture was filled. Here the NULLs, the empty values, the full range
// of bytes and the microseconds are checked by position.
TEST_F(ExactValues, TheFixtureHoldsEveryKindOfValue) {
    // An assertion and not an expectation, because the lines below index the rows.
    ASSERT_EQ(before_.size(), 4u);
    EXPECT_TRUE(before_[0][1].IsNull() && before_[0][12].IsNull());
    EXPECT_EQ(before_[1][9], TValue(""));
    EXPECT_EQ(before_[1][12], TValue(QByteArray("")));
    EXPECT_EQ(before_[2][12], TValue(AllBytes()));
    EXPECT_EQ(before_[2][8].ToText(), "2024-05-01 12:30:00.123456");
    EXPECT_EQ(before_[2][7].ToText(), "13:45:10.123456");
}

TEST_F(ExactValues, AGridCellLeftWithoutAChangeStoresNothing) {
    LeaveEveryCell(frame_->GetGrid(), Show(), "the Data page");
}

TEST_F(ExactValues, TheInputFormLeftWithoutAChangeStoresNothing) {
    Show();
    // Five ways of leaving over four rows make twenty openings of the form, each followed by a
    // comparison of the whole table.
    for (const TLeave way : {lvPost, lvClose, lvEscape, lvCloseButton, lvNext})
        for (int row = 0; row < 4; ++row) {
            frame_->GetGrid().FocusCell(row, 1);
            // The first function opens the modal window and does not return until it is closed;
            // the second is run on that window in the meantime and has to close it.
            DriveModal([&] { frame_->ShowDataInputForm(); }, [&](QWidget& window) { Leave(window, way); });
            ExpectUnchanged(QString("row %1, left by %2").arg(row).arg(kLeaveNames[way]));
        }
}

TEST_F(ExactValues, TheBlobEditorLeftWithoutAChangeStoresNothing) {
    TDataSet& data = Show();
    // Three fields, five ways of leaving, the two editing states and four rows make 120 openings
    // for a page. The loop over pages counts from bpHex to bpPDF, so a page added outside that
    // range would not be covered.
    for (const char* field : {"lvc", "lnv", "lb"})
        for (int page = bpHex; page <= bpPDF; ++page)
            for (const TLeave way : {lvPost, lvClose, lvEscape, lvCloseButton, lvNext})
                for (const bool editing : {false, true})
                    for (int row = 0; row < 4; ++row) {
                        frame_->GetGrid().FocusCell(row, Column(field));
                        // The editor then joins an edit that is already under way. It may not take
                        // the editing state as a sign that the value itself has changed.
                        if (editing)
                            data.Edit();
                        DriveModal(
                            [&] {
                                forms_.EditBlob(data, {&host_, page, true, false, field});
                            },
                            [&](QWidget& window) { Leave(window, way); });
                        // When the row was put in the editing state above, leaving the BLOB editor
                        // need not end that edit, so it is posted here before the table is read.
                        if (data.IsEditing())
                            data.Post();
                        ExpectUnchanged(QString("%1 on page %2, row %3%4, left by %5")
                                            .arg(field)
                                            .arg(page)
                                            .arg(row)
                                            .arg(editing ? " while editing" : "")
                                            .arg(kLeaveNames[way]));
                    }
}

/// A change that one editor makes, and the value's text that it stores.
struct TChange {
    // Serves both as the name by which the form finds its editor and as the key for Column.
    const char* Field;
    std::function<void(QWidget& editor)> Make;
    // A null string stands for a result that depends on what the row held before, as with the
    // click on the check box of b. The form's test then only requires that the value differs from
    // the old one.
    QString Stored;
};

// Accepts either a plain line edit or the integer spin box, whose inner line edit does the work.
// Any other widget makes the cast to a reference throw, which fails the test. Return ends the
// input as it would for a user.
void TypeLine(QWidget& editor, const QString& text) {
    auto* spin = dynamic_cast<TIntegerSpinBox*>(&editor);
    auto& edit = spin ? *spin->Edit() : dynamic_cast<QLineEdit&>(editor);
    edit.setFocus();
    edit.setText(text);
    QTest::keyClick(&edit, Qt::Key_Return);
}

/// A memo in the form; the grid edits a long text in a line.
void SetMemo(QWidget& editor, const QString& text) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&editor))
        memo->setPlainText(text);
    else
        TypeLine(editor, text);
}

// QDateEdit and QTimeEdit both derive from QDateTimeEdit, so one cast serves dates, times and
// timestamps; the part that a field does not hold is dropped when it is stored.
void SetMoment(QWidget& editor, const QDateTime& moment) {
    dynamic_cast<QDateTimeEdit&>(editor).setDateTime(moment);
}

// The 890 milliseconds come back as .89 in the expected texts, since the text form drops the
// trailing zero.
const QDateTime kMoment(QDate(2021, 3, 4), QTime(5, 6, 7, 890));

// Pairs a field with an input and the text expected from the table. The inputs lie at the edges:
// the bi value is the smallest 64-bit integer, and the dc value needs all ten decimals of its
// column, which a detour through a less exact type could lose. The binary column is left to the
// BLOB editor's tests.
std::vector<TChange> FormChanges() {
    return {
        {"i", [](QWidget& editor) { TypeLine(editor, "42"); }, "42"},
        {"bi", [](QWidget& editor) { TypeLine(editor, "-9223372036854775808"); }, "-9223372036854775808"},
        {"dc", [](QWidget& editor) { TypeLine(editor, "-1.0000000001"); }, "-1.0000000001"},
        {"db", [](QWidget& editor) { TypeLine(editor, "2.5"); }, "2.5"},
        {"b", [](QWidget& editor) { morvane::Click(editor); }, {}},
        {"d", [](QWidget& editor) { SetMoment(editor, kMoment); }, "2021-03-04"},
        {"t", [](QWidget& editor) { SetMoment(editor, kMoment); }, "05:06:07.89"},
        {"ts", [](QWidget& editor) { SetMoment(editor, kMoment); }, "2021-03-04 05:06:07.89"},
        {"vc", [](QWidget& editor) { TypeLine(editor, QString::fromUtf8("x\u00e9 \u65e5")); }, "x\u00e9 \u65e5"},
        {"lvc", [](QWidget& editor) { SetMemo(editor, "l1\nl2"); }, "l1\nl2"},
        {"lnv", [](QWidget& editor) { SetMemo(editor, "\u00fc"); }, "\u00fc"},
    };
}

TEST_F(ExactValues, AChangeInOneEditorOfTheInputFormStoresThatValueAlone) {
    Show();
    for (const TChange& change : FormChanges())
        for (const int row : {0, 2}) {
            frame_->GetGrid().FocusCell(row, 1);
            DriveModal([&] { frame_->ShowDataInputForm(); },
                       [&](QWidget& window) {
                           auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                           change.Make(*form.Editor(change.Field));
                           // Checked before the click, to show that the form itself noticed the
                           // change.
                           EXPECT_TRUE(form.PostButton().isEnabled()) << change.Field;
                           Click(form.PostButton());
                           Click(window, "Close");
                       });
            const int column = Column(change.Field);
            const TValue stored = Stored()[row][column];
            // Skips the comparison by text for the check box; the check below still demands a new
            // value.
            if (!change.Stored.isNull()) {
                EXPECT_EQ(stored.ToText(), change.Stored) << change.Field << " in row " << row;
            }
            EXPECT_FALSE(stored == before_[row][column]) << change.Field << " in row " << row;
            // The new value is accepted for this one cell, so the comparison that follows fails if
            // any other cell has changed along with it.
            before_[row][column] = stored;
            ExpectUnchanged(QString("after %1 alone was changed in row %2").arg(change.Field).arg(row));
        }
}

TEST_F(ExactValues, AChangeInOneCellOfTheGridStoresThatValueAlone) {
    TDataSet& data = Show();
    TBandedTableView& view = frame_->GetGrid().TableView();
    for (const TChange& change : FormChanges()) {
        for (const int row : {0, 2}) {
            frame_->GetGrid().FocusCell(row, Column(change.Field));
            const QModelIndex index = view.currentIndex();
            view.edit(index);
            QWidget* editor = view.indexWidget(index);
            // A column without an editor in place lacks it in row 2 as well, so the inner loop is
            // left and the next change is tried.
            if (!editor)
                break;
            change.Make(*editor);
            // SetMoment only sets the value, so this Return is what finishes such an editor;
            // TypeLine has already pressed it once by itself.
            QTest::keyClick(editor, Qt::Key_Return);
            Settle();
            if (data.IsEditing())
                data.Post();
            const int column = Column(change.Field);
            const TValue stored = Stored()[row][column];
            EXPECT_EQ(stored.ToText(), change.Stored) << change.Field << " in row " << row;
            before_[row][column] = stored;
            ExpectUnchanged(QString("after %1 alone was changed in row %2").arg(change.Field).arg(row));
        }
    }
}

/// Steps the hour of a time or timestamp up by one, as the Up key does on that section.
void StepHour(QWidget& editor) {
    // The Up key steps whichever section is current, so the hour has to be selected first.
    auto& moment = dynamic_cast<QDateTimeEdit&>(editor);
    moment.setFocus();
    moment.setCurrentSection(QDateTimeEdit::HourSection);
    QTest::keyClick(&moment, Qt::Key_Up);
}

// The editors show milliseconds: a change to the hour keeps the microseconds that nobody touched.
TEST_F(ExactValues, AChangedHourKeepsTheMicroseconds) {
    TDataSet& data = Show();
    // The expected values are those of the fixture with the hour one higher: 13:45:10.123456
    // becomes 14:45:10.123456. QDateTime resolves only milliseconds, so a value taken from the
    // editor alone would end in .123 and lose the 456 that the user never saw.
    const std::pair<const char*, QString> cases[] = {{"t", "14:45:10.123456"}, {"ts", "2024-05-01 13:30:00.123456"}};
    for (const auto& [field, stored] : cases) {
        // Row 2 is the one whose time and timestamp have microseconds.
        frame_->GetGrid().FocusCell(2, Column(field));
        TBandedTableView& view = frame_->GetGrid().TableView();
        view.edit(view.currentIndex());
        QWidget* editor = view.indexWidget(view.currentIndex());
        ASSERT_TRUE(editor) << field;
        StepHour(*editor);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
        if (data.IsEditing())
            data.Post();
        EXPECT_EQ(Stored()[2][Column(field)].ToText(), stored) << field << " in the grid";
    }
    // The first half has stored the later hours, so the original values are put back and the form
    // can be held to the same expected texts.
    db_.Run("UPDATE kinds SET t = '13:45:10.123456', ts = '2024-05-01 12:30:00.123456' WHERE id = 3");
    // The update went past the dataset that the frame shows, so the rows are opened again. From
    // here on, the reference taken from the first Show is no longer valid.
    Show();
    for (const auto& [field, stored] : cases) {
        frame_->GetGrid().FocusCell(2, 1);
        DriveModal([&] { frame_->ShowDataInputForm(); },
                   [&](QWidget& window) {
                       auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                       StepHour(*form.Editor(field));
                       Click(form.PostButton());
                       Click(window, "Close");
                   });
        EXPECT_EQ(Stored()[2][Column(field)].ToText(), stored) << field << " in the input form";
    }
}

// One character typed in the form's memo keeps the line ends of the text around it.
TEST_F(ExactValues, OneCharacterTypedInTheFormsMemoChangesThatCharacterAlone) {
    Show();
    // Both values are those of the fixture with an X at the end. A QPlainTextEdit returns a plain
    // \n for each line break, so storing its text as it stands would turn the CR and the CR LF
    // into LF; the original ends have to be carried over. The second value is written in UTF-8
    // bytes.
    const std::pair<const char*, QByteArray> cases[] = {
        {"lvc", "a\nb\rc\r\ndX"}, {"lnv", "\xE6\x97\xA5\xE6\x9C\xAC\r\n\xE8\xAA\x9E\n\xC3\xBC\rX"}};
    for (const auto& [field, stored] : cases) {
        frame_->GetGrid().FocusCell(2, 1);
        DriveModal([&] { frame_->ShowDataInputForm(); },
                   [&](QWidget& window) {
                       auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                       auto* memo = qobject_cast<QPlainTextEdit*>(form.Editor(field));
                       ASSERT_TRUE(memo) << field;
                       memo->setFocus();
                       memo->moveCursor(QTextCursor::End);
                       QTest::keyClicks(memo, "X");
                       Click(form.PostButton());
                       Click(window, "Close");
                   });
        // Compared as hex, so that a failure shows which line end was altered.
        EXPECT_EQ(Stored()[2][Column(field)].ToBytes().toHex(' '), stored.toHex(' ')) << field;
    }
}

TEST_F(ExactValues, TheSQLEditorsResultGridStoresNothingUnchangedAndOffersTheCommitOfAChange) {
    RegisterSQLTools();
    // With this confirmation off, the commit action below runs without a question. The question
    // asked on closing is then the only message the test collects.
    GetDBAProperties().DBAConfirmations()->CommitTransaction = false;
    auto& window = dynamic_cast<TfmSQLEditor&>(*forms_.OpenSQLEditor(db_.Database()));
    window.GetEditor()->SetText("SELECT * FROM kinds ORDER BY id");
    window.Execute();
    Settle();
    TfrmSQLResult& pane = *window.GetEditor()->GetResult(0);
    ASSERT_TRUE(pane.IsEditable());
    TDataSet& data = pane.Dataset().DataSet();
    LeaveEveryCell(pane.DataFrame()->GetGrid(), data, "the SQL Editor");
    // A write that is not yet committed might not be visible to the connection that Stored opens,
    // so the state of the transaction is checked in addition to the rows.
    EXPECT_FALSE(window.InTransaction()) << "nothing was written";

    pane.DataFrame()->GetGrid().FocusCell(2, Column("vc"));
    pane.DataFrame()->SetFocusedValue(TValue("typed"));
    if (data.IsEditing())
        data.Post();
    // The actions take their enabled state from an update, so it is run before Commit and Rollback
    // are looked at.
    UpdateAllActions();
    EXPECT_TRUE(window.InTransaction()) << "the grid's post opened a transaction";
    EXPECT_TRUE(window.ObjectActions().Find("aCommit")->isEnabled());
    EXPECT_TRUE(window.ObjectActions().Find("aRollback")->isEnabled());
    window.ObjectActions().Find("aCommit")->trigger();
    // Set to what was typed and not read back from the table, so the comparison proves both that
    // the commit stored this text and that the other cells kept theirs.
    before_[2][Column("vc")] = TValue("typed");
    ExpectUnchanged("after the commit of one cell");
    EXPECT_FALSE(window.InTransaction());

    // Closing asks for a transaction that only the grid opened.
    pane.DataFrame()->GetGrid().FocusCell(3, Column("vc"));
    pane.DataFrame()->SetFocusedValue(TValue("second"));
    if (data.IsEditing())
        data.Post();
    // The answer has to be ready beforehand, because the question comes up while close is still
    // running.
    dialogs_.Buttons = {"Commit"};
    window.close();
    Settle();
    EXPECT_EQ(dialogs_.Messages, QStringList({"Query 1: Commit transaction?"}));
    before_[3][Column("vc")] = TValue("second");
    ExpectUnchanged("after the commit on closing");
}

/// Opens the BLOB editor on a field of a row, drives it, and posts what it left in the record.
void ExactValues::EditBlob(int row, const char* field, int page, const std::function<void(TfmBlobEdit&)>& drive) {
    // Works on dataset_, so a test has to call Show before it. The function that drives the editor
    // has to close it as well, or the modal call does not come back.
    TDataSet& data = dataset_->DataSet();
    frame_->GetGrid().FocusCell(row, Column(field));
    DriveModal(
        [&] {
            forms_.EditBlob(data, {&host_, page, true, false, field});
        },
        [&](QWidget& window) { drive(dynamic_cast<TfmBlobEdit&>(window)); });
    // The editor may leave its value in a record that is still being edited; only the post brings
    // it to the table.
    if (data.IsEditing())
        data.Post();
}

// Ctrl with Home or End moves the caret to the start or the end of the whole text, not of one
// line. The memo needs the focus first for the keys to act on it.
void TypeAt(TfmBlobEdit& editor, Qt::Key where, const QString& text) {
    auto& memo = static_cast<QWidget&>(editor.Frame().TextPage().Memo().Editor());
    memo.setFocus();
    QTest::keyClick(&memo, where, Qt::ControlModifier);
    QTest::keyClicks(&memo, text);
}

TEST_F(ExactValues, OneCharacterTypedOnTheTextPageChangesThatCharacterAlone) {
    Show();
    // No cell occurs twice, so the expected bytes can be worked out from the fixture alone: "a\nb"
    // with an X in front is 58 61 0a 62. The two binary cases are not valid UTF-8, and the text
    // page still has to give their bytes back; the last one grows from 256 bytes to 257.
    const struct {
        int Row;
        const char* Field;
        Qt::Key Where;
        QByteArray Stored;
    } cases[] = {
        {3, "lvc", Qt::Key_Home, "Xa\nb"},
        {2, "lvc", Qt::Key_End, "a\nb\rc\r\ndX"},
        {2, "lnv", Qt::Key_Home, "X\xE6\x97\xA5\xE6\x9C\xAC\r\n\xE8\xAA\x9E\n\xC3\xBC\r"},
        {3, "lb", Qt::Key_Home, QByteArray("Xcaf\xE9\nab\x81", 9)},
        {2, "lb", Qt::Key_End, AllBytes() + "X"},
    };
    for (const auto& each : cases) {
        EditBlob(each.Row, each.Field, bpText, [&](TfmBlobEdit& editor) {
            TypeAt(editor, each.Where, "X");
            Click(editor, "Close");
        });
        const TValue stored = Stored()[each.Row][Column(each.Field)];
        EXPECT_EQ(stored.ToBytes().toHex(' '), each.Stored.toHex(' ')) << each.Field << " in row " << each.Row;
        // Accepts the typed change for this cell before the rest of the table is compared.
        before_[each.Row][Column(each.Field)] = stored;
        ExpectUnchanged(QString("after typing in %1").arg(each.Field));
    }
}

// Typing undone leaves the value as it was; a value of a megabyte keeps every byte around what was typed.
TEST_F(ExactValues, TypingUndoneOnTheTextPageStoresNothingAndABigValueKeepsItsBytes) {
    TDataSet& data = Show();
    for (const auto& [row, field] : {std::pair{2, "lvc"}, {2, "lnv"}, {2, "lb"}, {3, "lb"}, {3, "lvc"}}) {
        EditBlob(row, field, bpText, [&](TfmBlobEdit& editor) {
            TypeAt(editor, Qt::Key_End, "X");
            auto& memo = static_cast<QWidget&>(editor.Frame().TextPage().Memo().Editor());
            // The text was changed twice and is back where it began. An editor that only remembers
            // that something happened would store it again, possibly with other line ends.
            QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
            Click(editor, "Close");
        });
        ExpectUnchanged(QString("%1 in row %2 after typing undone").arg(field).arg(row));
    }
    // Repeats the 256 bytes 4096 times, which makes 1048576.
    QByteArray big;
    while (big.size() < 1024 * 1024)
        big += AllBytes();
    frame_->GetGrid().FocusCell(3, Column("lb"));
    data.Edit();
    data.SetValue(Column("lb"), big);
    data.Post();
    // The big value was stored on purpose, so the expected rows are read again.
    before_ = Stored();
    EditBlob(3, "lb", bpText, [&](TfmBlobEdit& editor) {
        TypeAt(editor, Qt::Key_Home, "X");
        Click(editor, "Close");
    });
    // Compares inside EXPECT_TRUE, so that a failure does not print a megabyte of bytes.
    EXPECT_TRUE(Stored()[3][Column("lb")].ToBytes() == "X" + big);
    // Opening the changed value on the hex page and on the text page, without typing, must not
    // store it in another form.
    EditBlob(3, "lb", bpHex, [&](TfmBlobEdit& editor) { Click(editor, "Close"); });
    EditBlob(3, "lb", bpText, [&](TfmBlobEdit& editor) { Click(editor, "Close"); });
    EXPECT_TRUE(Stored()[3][Column("lb")].ToBytes() == "X" + big) << "opened and closed twice";
}

TEST_F(ExactValues, TheTextPagesOwnLoadIsStoredAndItsSaveWritesTheValuesBytes) {
    Show();
    const TScratchFolder folder;
    // Fourteen bytes: "loaded" with CR LF makes 8, "line" with LF makes 13, and a lone E9 is the
    // last. It shows that loading neither unifies the line ends nor decodes the bytes.
    const QByteArray loaded("loaded\r\nline\n\xE9", 14);
    folder.Write("in.txt", loaded);
    EditBlob(3, "lb", bpText, [&](TfmBlobEdit& editor) {
        TfrmMemo& memo = editor.Frame().TextPage().Memo();
        // Focus and an update of the actions come before the triggers, because a QAction that is
        // disabled ignores trigger.
        memo.FocusEditor();
        Settle();
        memo.UpdateFrameActions();
        // Answers the file dialog that the next action opens. The save comes first, so before.txt
        // gets the eight bytes of the fixture and not the loaded ones.
        dialogs_.Texts = {folder.Path("before.txt")};
        memo.FrameActions().Find("aSaveToFile")->trigger();
        dialogs_.Texts = {folder.Path("in.txt")};
        memo.FrameActions().Find("aLoadFromFile")->trigger();
        Click(editor.PostButton());
        Click(editor, "Close");
    });
    EXPECT_EQ(folder.Read("before.txt").toHex(' '), QByteArray("caf\xE9\nab\x81", 8).toHex(' '));
    EXPECT_EQ(Stored()[3][Column("lb")].ToBytes().toHex(' '), loaded.toHex(' '));
}

TEST_F(ExactValues, ARefusedPostLeavesTheHexPageShowingTheEdit) {
    TDataSet& data = Show();
    frame_->GetGrid().FocusCell(3, 0);
    // Another row's key: the database refuses the row.
    data.Edit();
    // Gives the row with id 4 the key 1, which row 0 already has. EditBlob then focuses a cell of
    // the same row, so this edit is still pending when the editor opens.
    data.SetValue(0, 1);
    EditBlob(3, "lb", bpHex, [&](TfmBlobEdit& editor) {
        THexEditor& hex = editor.Frame().HexPage().Editor();
        hex.SetInsertMode(true);
        hex.SetCaretIndex(0);
        // The two hex digits make one byte, 0x41, which is 'A'. In insert mode at caret 0 it goes
        // in front of the value, so eight bytes become nine.
        hex.TypeText("41");
        Click(editor.PostButton());
        EXPECT_TRUE(data.IsEditing()) << "the post was refused";
        // A refused post must not reset the page to the stored value, or the user's typing would
        // be lost.
        EXPECT_EQ(hex.Data().toHex(' '), QByteArray("Acaf\xE9\nab\x81", 9).toHex(' '));
        hex.SetCaretIndex(1);
        hex.TypeText("42");
        // The row gets its own key back, so the second post can succeed. It has to store both
        // typed bytes, the A from before the refusal and the B after it.
        data.SetValue(0, 4);
        Click(editor.PostButton());
        Click(editor, "Close");
    });
    EXPECT_EQ(Stored()[3][Column("lb")].ToBytes().toHex(' '), QByteArray("ABcaf\xE9\nab\x81", 10).toHex(' '));
}

TEST_F(ExactValues, EscapeAndTheCloseButtonKeepWhatWasTypedAsCloseDoes) {
    Show();
    const std::pair<const char*, std::function<void(QWidget&)>> ways[] = {
        {"Close", [](QWidget& window) { Click(window, "Close"); }},
        {"Escape", [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"the close button", [](QWidget& window) { window.close(); }}};
    // The stored value grows by one X in each pass: "Xa\nb", then "XXa\nb", then "XXXa\nb". The
    // three ways build on each other, so one that drops its X makes the later ones fail too.
    QByteArray expected = "a\nb";
    for (const auto& [way, leave] : ways) {
        EditBlob(3, "lvc", bpText, [&](TfmBlobEdit& editor) {
            TypeAt(editor, Qt::Key_Home, "X");
            leave(editor);
            // Checked while the driving function still runs, to show that this way of leaving
            // really closed the window.
            EXPECT_TRUE(editor.isHidden()) << way;
        });
        expected.prepend('X');
        EXPECT_EQ(Stored()[3][Column("lvc")].ToBytes(), expected) << way;
    }
}

TEST_F(ExactValues, AMetafileIsAValueThatTheImagePageSaves) {
    TDataSet& data = Show();
    // The value is 44 bytes long, four at the start and forty of 0x01. The frame has to name it a
    // metafile, count it as not empty and save exactly these bytes.
    QByteArray metafile("\xD7\xCD\xC6\x9A", 4);
    metafile += QByteArray(40, '\x01');
    frame_->GetGrid().FocusCell(3, Column("lb"));
    data.Edit();
    data.SetValue(Column("lb"), metafile);
    data.Post();
    const TScratchFolder folder;
    EditBlob(3, "lb", bpImage, [&](TfmBlobEdit& editor) {
        EXPECT_EQ(editor.Frame().ImageStatus(0), "Format: Metafile");
        EXPECT_FALSE(editor.Frame().IsEmpty());
        // Brings the Save button's state up to date before it is read.
        editor.UpdateActions();
        ASSERT_TRUE(Button(editor, "Save...").isEnabled());
        dialogs_.Texts = {folder.Path("picture.wmf")};
        Click(editor, "Save...");
        Click(editor, "Close");
    });
    EXPECT_EQ(folder.Read("picture.wmf"), metafile);

    // The second half saves the same value through the Viewer, a separate window with a dataset of
    // its own, which has to be pointed at the table, the field and the record again.
    RegisterBlobViewer(forms_.Factories);
    auto* viewer = dynamic_cast<TfmBlobViewer*>(forms_.OpenDatabaseWindow(kBlobViewerKind, db_.Database()));
    ASSERT_TRUE(viewer);
    viewer->SetCurrentObject(db_.Table("kinds"));
    viewer->FieldChooser().setCurrentIndex(viewer->FieldChooser().findText("lb"));
    viewer->Dataset().DataSet().SetRecordIndex(3);
    viewer->BlobFrame().SetActivePage(bpImage);
    // Both updates run after the field, the record and the page have been chosen, because the
    // state of the save action depends on what is shown.
    UpdateAllActions();
    viewer->ObjectActions().Update();
    TAction* save = viewer->ObjectActions().Find("aSaveToFile");
    ASSERT_TRUE(save->isEnabled());
    dialogs_.Texts = {folder.Path("viewer.wmf")};
    save->trigger();
    EXPECT_EQ(folder.Read("viewer.wmf"), metafile);
    viewer->CloseWindow();
}

TEST_F(ExactValues, TheViewersReadOnlyFrameNeverStores) {
    RegisterBlobViewer(forms_.Factories);
    auto* viewer = dynamic_cast<TfmBlobViewer*>(forms_.OpenDatabaseWindow(kBlobViewerKind, db_.Database()));
    ASSERT_TRUE(viewer);
    viewer->SetCurrentObject(db_.Table("kinds"));
    // The Viewer has to start on lvc, since the test is about the editor moving on to lb while the
    // Viewer stays where it was.
    ASSERT_EQ(viewer->FieldChooser().currentText(), "lvc");
    TDataSet& data = viewer->Dataset().DataSet();
    for (int row = 0; row < 4; ++row) {
        data.SetRecordIndex(row);
        // The editor goes over to another field and changes it there; the Viewer still shows the first.
        DriveModal([&] { viewer->ObjectActions().Find("aEditBlob")->trigger(); },
                   [&](QWidget& window) {
                       auto& editor = dynamic_cast<TfmBlobEdit&>(window);
                       editor.FieldChooser().setCurrentIndex(editor.FieldChooser().findText("lb"));
                       THexEditor& hex = editor.Frame().HexPage().Editor();
                       editor.Frame().SetActivePage(bpHex);
                       hex.SetInsertMode(true);
                       hex.SetCaretIndex(0);
                       // One byte, 0x7A or 'z', inserted in front of the value.
                       hex.TypeText("7a");
                       Click(editor.PostButton());
                       Click(window, "Close");
                   });
        TValue& lb = before_[row][Column("lb")];
        // NULL counts as no bytes here: row 0 with NULL and row 1 with an empty value both become
        // "z", and row 3 becomes "z" followed by its eight bytes. The reference changes before_ in
        // place.
        lb = TValue("z" + (lb.IsNull() ? QByteArray() : lb.ToBytes()));
        // The whole table is compared, so the check also fails if the Viewer's frame writes its
        // lvc back over the row when the editor posts.
        ExpectUnchanged(QString("after the editor posted row %1 from the Viewer").arg(row));
    }
    viewer->CloseWindow();
}

TEST_F(ExactValues, InsertInTheFormStartsARowOfNullsAndFocusesTheFirstEditor) {
    Show();
    // Starts on the row that is full of values, so anything carried over from it to the new row
    // would show up as a value that is not NULL.
    frame_->GetGrid().FocusCell(2, 1);
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                   form.resize(800, 600);
                   Screenshots(form, "data_input_form_kinds");
                   Click(form.InsertButton());
                   EXPECT_EQ(QApplication::focusWidget(), form.Editor("id"));
                   TypeLine(*form.Editor("id"), "9");
                   Click(form.PostButton());
                   // After the post the focus is back on the first editor, ready for more input.
                   EXPECT_EQ(QApplication::focusWidget(), form.Editor("id"));
                   Click(window, "Close");
               });
    const TRows rows = Stored();
    // The key 9 is the highest, so the new row is the last one, rows[4]. The loop starts at column
    // 1 because the key is the one value that was typed.
    ASSERT_EQ(rows.size(), 5u);
    for (size_t column = 1; column < rows[4].size(); ++column)
        EXPECT_TRUE(rows[4][column].IsNull()) << "column " << column << ": " << Shown(rows[4][column]).toStdString();
}

TEST_F(ExactValues, TheFormsBlobEditorOpensOnADoubleClick) {
    Show();
    frame_->GetGrid().FocusCell(2, 1);
    DriveModal([&] { frame_->ShowDataInputForm(); },
               [&](QWidget& window) {
                   auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                   QWidget* blob = form.Editor("lb");
                   // One modal window opens above another: the inner call has to be over, with the
                   // BLOB editor closed, before the form can be closed below.
                   DriveModal([&] { QTest::mouseDClick(blob, Qt::LeftButton); },
                              [&](QWidget& editor) {
                                  EXPECT_EQ(dynamic_cast<TfmBlobEdit&>(editor).Frame().GetFieldName(), "lb");
                                  Click(editor, "Close");
                              });
                   Click(window, "Close");
               });
}

TEST_F(ExactValues, TheFormsIntegersStepUpAndDownToTheEndsOfTheirRange) {
    Show();
    // NULL steps up from nothing to 1. The third case starts from the -2147483647 that the second
    // has stored and steps back down to the smallest 32-bit integer, so the order of the cases
    // matters.
    const struct {
        int Row;
        const char* Field;
        Qt::Key Key;
        QString Stored;
    } cases[] = {
        {0, "i", Qt::Key_Up, "1"},
        {2, "i", Qt::Key_Up, "-2147483647"},
        {2, "i", Qt::Key_Down, "-2147483648"},
    };
    for (const auto& each : cases) {
        frame_->GetGrid().FocusCell(each.Row, 1);
        DriveModal([&] { frame_->ShowDataInputForm(); },
                   [&](QWidget& window) {
                       auto& form = dynamic_cast<TfmcxDataInputForm&>(window);
                       auto* spin = dynamic_cast<TIntegerSpinBox*>(form.Editor(each.Field));
                       ASSERT_TRUE(spin) << each.Field;
                       spin->setFocus();
                       QTest::keyClick(spin, each.Key);
                       Click(form.PostButton());
                       Click(window, "Close");
                   });
        EXPECT_EQ(Stored()[each.Row][Column(each.Field)].ToText(), each.Stored);
    }
    // A spin box by itself, without a form or a field, at the largest 64-bit integer. Adding one
    // there would overflow, so the step has to leave the value alone and not wrap round to the
    // negative end.
    TIntegerSpinBox top;
    top.SetText("9223372036854775807");
    top.stepBy(1);
    EXPECT_EQ(top.Text(), "9223372036854775807") << "the end holds";
}

} // namespace
} // namespace morvane
