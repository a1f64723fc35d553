/*
 * Exercises the chain from a memory table through data sources to data links: changes in the table
 * travel to the links, and links write back into the table. A test view records the events it
 * hears and the text it would show, which tells whether views on different sources stay in step.
 * Other tests destroy the table and the source before the links, and the last one reads and writes
 * blob fields as streams whose writes reach the links too.
 */
#include "platform/data/data_source.h"
#include "platform/data/memory_table.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

/// A view that shows one field of the current record, and may hold input that it has not written yet.
class TFieldView : public TDataLink {
public:
    explicit TFieldView(int field) : field_(field) {}

    QString shown;
    QString pendingInput;
    QStringList heard;

    void Type(const QString& text) { pendingInput = text; }

protected:
    void ActiveChanged() override { Show("active"); }
    void DataSetChanged() override { Show("changed"); }
    void DataSetScrolled() override { Show("scrolled"); }
    void RecordChanged(int field) override { Show(QString("record %1").arg(field)); }
    void UpdateData() override {
        heard << "update";
        // The exchange empties the input before the write starts, so a further request that
        // arrives during the write finds nothing to write again.
        if (!pendingInput.isEmpty())
            SetFieldValue(field_, std::exchange(pendingInput, {}));
    }

private:
    void Show(const QString& event) {
        heard << event;
        // The dataset may be gone when an event arrives, so it is asked for a value only while the
        // link is active.
        shown = Active() ? DataSet()->Value(field_).ToText() : QString();
    }

    int field_;
};

class DataSourceLinks : public testing::Test {
protected:
    TMemoryTable table_{{{"id", ftInteger}, {"name", ftString, 20}, {"picture", ftBlob}},
                        {{qint64(1), "one", QByteArray("a")}, {qint64(2), "two", QByteArray("b")}}};
    // Two sources share one table, so what the grid writes can reach the form only by way of the
    // table.
    TDataSource gridSource_{&table_};
    TDataSource formSource_{&table_};
    TFieldView grid_{1}, form_{1}, blob_{2};

    void SetUp() override {
        grid_.SetDataSource(&gridSource_);
        form_.SetDataSource(&formSource_);
        blob_.SetDataSource(&formSource_);
    }
};

TEST_F(DataSourceLinks, AnEditPostedInOneViewShowsInTheOthers) {
    // Nothing has moved or changed yet: attaching the link in SetUp is enough to show the first
    // record.
    EXPECT_EQ(form_.shown, "one");
    // No Edit comes first; a write through a link needs none, unlike the blob stream further down.
    grid_.SetFieldValue(1, "uno");
    EXPECT_EQ(form_.shown, "uno") << "the unposted value is the current record's";
    table_.Post();
    EXPECT_EQ(form_.heard.last(), "changed");
    EXPECT_EQ(form_.shown, "uno");

    blob_.SetFieldValue(2, QByteArray("z"));
    table_.Post();
    EXPECT_EQ(blob_.shown, "z");
    table_.Next();
    EXPECT_EQ(grid_.shown, "two");
    EXPECT_EQ(form_.shown, "two");
    table_.First();
    EXPECT_EQ(form_.shown, "uno");
}

TEST_F(DataSourceLinks, APostCollectsTheInputThatEveryViewHolds) {
    // This only fills the view's pending input. The table learns of it when Post asks its links to
    // hand over what they hold.
    form_.Type("typed in the form");
    grid_.SetFieldValue(0, qint64(10));
    // The pending name and the id 10 must land in the same record, so the links are asked before
    // the record is stored.
    table_.Post();
    EXPECT_EQ(grid_.shown, "typed in the form");
    EXPECT_EQ(table_.Value(0).ToInteger(), 10);
    EXPECT_TRUE(form_.heard.contains("update"));
}

TEST_F(DataSourceLinks, ADisabledSourceIsSilentAndCatchesUpWhenEnabled) {
    formSource_.SetEnabled(false);
    // The grid hangs on the other source and still writes and hears events; the form keeps its old
    // text until its source is enabled.
    grid_.SetFieldValue(1, "quiet");
    table_.Post();
    EXPECT_EQ(form_.shown, "one");
    formSource_.SetEnabled(true);
    EXPECT_EQ(form_.shown, "quiet");

    table_.DisableControls();
    // The record moves although the controls are disabled. Only the news is held back, and
    // EnableControls delivers it.
    table_.Next();
    EXPECT_EQ(grid_.shown, "quiet");
    table_.EnableControls();
    EXPECT_EQ(grid_.shown, "two");
}

TEST_F(DataSourceLinks, ReadOnlyDataSetsRefuseEditsThroughALink) {
    TFieldDef id{"id", ftInteger};
    id.ReadOnly = true;
    TMemoryTable fixed({id}, {{qint64(1)}});
    TDataSource source(&fixed);
    TFieldView view(0);
    view.SetDataSource(&source);
    EXPECT_THROW(view.SetFieldValue(0, qint64(2)), EDataSetError);
}

TEST(DataSourceLifetime, LinksAndSourcesOutliveWhatTheyWatch) {
    TFieldView view(0);
    TCallbackDataLink counter;
    int events = 0;
    counter.OnEvent = [&](TDataEvent, int) { ++events; };
    {
        // The inner scopes end first, so the table dies before the source and the source before
        // its links. Each must detach itself, or those left would keep a pointer to a dead object.
        TDataSource source;
        view.SetDataSource(&source);
        counter.SetDataSource(&source);
        {
            TMemoryTable table({{"id", ftInteger}}, {{qint64(7)}});
            source.SetDataSet(&table);
            EXPECT_EQ(view.shown, "7");
        }
        EXPECT_EQ(source.DataSet(), nullptr);
        EXPECT_FALSE(view.Active());
        EXPECT_EQ(view.shown, "");
    }
    EXPECT_EQ(view.DataSource(), nullptr);
    EXPECT_GT(events, 0);
}

} // namespace
} // namespace morvane

#include "platform/data/blob_stream.h"

namespace morvane {
namespace {

TEST(BlobStream, ReadsTheValueAndWritesItBackOnClose) {
    TMemoryTable table({{"picture", ftBlob}, {"note", ftMemo}}, {{QByteArray("\x89PNG"), "grüße"}});
    TDataSource source(&table);
    QList<int> changedFields;
    TCallbackDataLink view;
    view.SetDataSource(&source);
    view.OnEvent = [&](TDataEvent event, int field) {
        if (event == TDataEvent::RecordChanged)
            changedFields << field;
    };
    {
        TBlobStream reader(table.Field(1), QIODevice::ReadOnly);
        EXPECT_EQ(reader.readAll(), QString("grüße").toUtf8());
        // The constructor itself refuses to open a field for writing while the table is not in
        // edit mode; reading needs no Edit.
        EXPECT_THROW(TBlobStream(table.Field(0), QIODevice::WriteOnly), EDataSetError) << "the dataset is browsing";
    }
    table.Edit();
    TBlobStream appender(table.Field(0), QIODevice::ReadWrite);
    // A stream opened for reading and writing holds the old value, so it must be moved to the end
    // to append. Opened for writing only, as the next one is, it starts empty: "neu" replaces all
    // seven bytes of "grüße".
    appender.seek(appender.size());
    appender.write("tail");
    appender.close();
    TBlobStream writer(table.Field(1), QIODevice::WriteOnly);
    writer.write(QString("neu").toUtf8());
    writer.close();
    table.Post();
    EXPECT_EQ(table.Value(0).ToBytes(), QByteArray("\x89PNGtail"));
    EXPECT_EQ(table.Value(1).ToText(), "neu");
    // One event for each of the two writers and none for the reader.
    EXPECT_EQ(changedFields, (QList<int>{0, 1})) << "the other views hear of each write";
}

} // namespace
} // namespace morvane
