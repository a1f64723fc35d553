// Every window that edits a row leaves the row as it was unless the user changed it, and then stores what was typed:
// the rows are read back from a connection of their own and compared value for value, kind and bytes.
#include "editor/frames/memo.h"
#include "editor/frames/text_edit.h"
#include "gui/grids/data_grid/grid_frame.h"
#include "gui/grids/data_grid/grid_model.h"
#include "gui/grids/data_grid/grid_views.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/connection/eng_dataset.h"
#include "metadata/connection/eng_query.h"
#include "metadata/data/dataset_metadata.h"
#include "platform/widgets/hex/hex_editor.h"
#include "support/asa_database.h"
#include "support/gui_test.h"
#include "tools/blob/blob_edit.h"
#include "tools/blob/blob_frame.h"
#include "tools/blob/blob_views.h"
#include "tools/data/data_forms.h"
#include "tools/data/data_frame.h"
#include "tools/data/data_input_form.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace morvane {
namespace {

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

QString Shown(const TValue& value) {
    return value.IsNull() ? QString("NULL") : QString("%1 %2").arg(int(value.Kind())).arg(value.ToBytes().toHex(' '));
}

/// The cells that differ, as "row, column: before -> after".
QString Differences(const TRows& before, const TRows& after) {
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
const char* const kLeaveNames[] = {"Post", "Close", "Escape", "the window's close button", "Next"};

class ExactValues : public TGuiTest {
protected:
    ExactValues() {
        RegisterDataForms(forms_.Factories);
        host_.setLayout(new QVBoxLayout);
        host_.resize(800, 600);
        frame_ = forms_.CreateDataFrame(&host_, nullptr);
        // Values that SQL literals cannot spell are stored through a dataset of their own.
        TEngDataset writer(&db_.Connection());
        writer.SetSQL("SELECT * FROM kinds ORDER BY id");
        writer.Open();
        writer.RaiseError();
        TDataSet& data = writer.DataSet();
        data.SetRecordIndex(1);
        data.Edit();
        data.SetValue(data.FieldByName(u"lb").Index(), QByteArray(""));
        data.Post();
        data.SetRecordIndex(2);
        data.Edit();
        data.SetValue(data.FieldByName(u"lnv").Index(), QString::fromUtf8("日本\r\n語\nü\r"));
        data.SetValue(data.FieldByName(u"lb").Index(), AllBytes());
        data.Post();
        data.SetRecordIndex(3);
        data.Edit();
        data.SetValue(data.FieldByName(u"lb").Index(), QByteArray("caf\xE9\nab\x81", 8));
        data.Post();
        before_ = Stored();
    }

    /// Every row, read from a connection of its own.
    TRows Stored() const {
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
        before_ = now;
        EXPECT_EQ(differences, "") << where.toStdString();
        return differences.isEmpty();
    }

    TDataSet& Show() {
        dataset_ = std::make_unique<TEngDataset>(&db_.Connection());
        dataset_->SetSQL("SELECT * FROM kinds ORDER BY id");
        dataset_->Open();
        dataset_->RaiseError();
        frame_->SetDataSet(dataset_.get(), &db_.Database(), true, true, false, nullptr, &metadata_);
        host_.show();
        return dataset_->DataSet();
    }

    int Column(const char* name) const { return dataset_->DataSet().FieldByName(QString(name)).Index(); }

    /// Leaves a modal window of the data as the user would.
    static void Leave(QWidget& window, TLeave way) {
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

    ~ExactValues() override { frame_->SetDataSet(nullptr, nullptr, false, false, false); }

    TASATestDatabase db_{kScript};
    TEngDatasetMetadata metadata_{&db_.Database()};
    TDBAFormManager forms_;
    QWidget host_;
    TfrmData* frame_;
    std::unique_ptr<TEngDataset> dataset_;
    TRows before_;
};

TEST_F(ExactValues, TheFixtureHoldsEveryKindOfValue) {
    ASSERT_EQ(before_.size(), 4u);
    EXPECT_TRUE(before_[0][1].IsNull() && before_[0][12].IsNull());
    EXPECT_EQ(before_[1][9], TValue(""));
    EXPECT_EQ(before_[1][12], TValue(QByteArray("")));
    EXPECT_EQ(before_[2][12], TValue(AllBytes()));
    EXPECT_EQ(before_[2][8].ToText(), "2024-05-01 12:30:00.123456");
    EXPECT_EQ(before_[2][7].ToText(), "13:45:10.123456");
}

TEST_F(ExactValues, AGridCellLeftWithoutAChangeStoresNothing) {
    TDataSet& data = Show();
    TBandedTableView& view = frame_->GetGrid().TableView();
    const std::pair<const char*, std::function<void(QWidget&, int row, int column)>> ways[] = {
        {"Return", [](QWidget& editor, int, int) { QTest::keyClick(&editor, Qt::Key_Return); }},
        {"Tab", [](QWidget& editor, int, int) { QTest::keyClick(&editor, Qt::Key_Tab); }},
        {"Escape", [](QWidget& editor, int, int) { QTest::keyClick(&editor, Qt::Key_Escape); }},
        {"another row", [&](QWidget&, int row, int column) { frame_->GetGrid().FocusCell((row + 1) % 4, column); }}};
    for (const auto& [way, leave] : ways)
        for (int row = 0; row < 4; ++row)
            for (int column = 1; column < data.FieldCount(); ++column) {
                frame_->GetGrid().FocusCell(row, column);
                const QModelIndex index = view.currentIndex();
                view.edit(index);
                QWidget* editor = view.indexWidget(index);
                if (!editor)
                    continue;
                leave(*editor, row, column);
                Settle();
                if (data.IsEditing())
                    data.Post();
                ExpectUnchanged(QString("row %1, column %2, left by %3").arg(row).arg(column).arg(way));
            }
}

TEST_F(ExactValues, TheInputFormLeftWithoutAChangeStoresNothing) {
    Show();
    for (const TLeave way : {lvPost, lvClose, lvEscape, lvCloseButton, lvNext})
        for (int row = 0; row < 4; ++row) {
            frame_->GetGrid().FocusCell(row, 1);
            DriveModal([&] { frame_->ShowDataInputForm(); }, [&](QWidget& window) { Leave(window, way); });
            ExpectUnchanged(QString("row %1, left by %2").arg(row).arg(kLeaveNames[way]));
        }
}

TEST_F(ExactValues, TheBlobEditorLeftWithoutAChangeStoresNothing) {
    TDataSet& data = Show();
    for (const char* field : {"lvc", "lnv", "lb"})
        for (int page = bpHex; page <= bpPDF; ++page)
            for (const TLeave way : {lvPost, lvClose, lvEscape, lvCloseButton, lvNext})
                for (const bool editing : {false, true})
                    for (int row = 0; row < 4; ++row) {
                        frame_->GetGrid().FocusCell(row, Column(field));
                        if (editing)
                            data.Edit();
                        DriveModal(
                            [&] {
                                forms_.EditBlob(data, {&host_, page, true, false, field});
                            },
                            [&](QWidget& window) { Leave(window, way); });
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
    const char* Field;
    std::function<void(QWidget& editor)> Make;
    QString Stored;
};

void TypeLine(QWidget& editor, const QString& text) {
    auto& edit = dynamic_cast<QLineEdit&>(editor);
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

void SetMoment(QWidget& editor, const QDateTime& moment) {
    dynamic_cast<QDateTimeEdit&>(editor).setDateTime(moment);
}

const QDateTime kMoment(QDate(2021, 3, 4), QTime(5, 6, 7, 890));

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
                           EXPECT_TRUE(form.PostButton().isEnabled()) << change.Field;
                           Click(form.PostButton());
                           Click(window, "Close");
                       });
            const int column = Column(change.Field);
            const TValue stored = Stored()[row][column];
            if (!change.Stored.isNull()) {
                EXPECT_EQ(stored.ToText(), change.Stored) << change.Field << " in row " << row;
            }
            EXPECT_FALSE(stored == before_[row][column]) << change.Field << " in row " << row;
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
            if (!editor)
                break;
            change.Make(*editor);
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

} // namespace
} // namespace morvane
