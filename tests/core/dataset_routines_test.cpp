/*
 * Copies the current record of a one-row table with DuplicateCurrentRecord, compares the unposted
 * copy field by field, then posts it and counts two records.
 */
#include "core/data/dataset_routines.h"
#include "platform/data/memory_table.h"
#include "support/test_support.h"

namespace morvane {
namespace {

TEST(DataSetRoutines, DuplicateARecordExactlyAndLeaveItUnposted) {
    // 9007199254740993 is 2^53 + 1, which a double would round; the blob starts with a zero byte,
    // hence its explicit length.
    const TRow row = {qint64(9007199254740993), TValue(), QByteArray("\0\1", 2)};
    TMemoryTable table({{"id", ftLargeint}, {"name", ftWideString, 9}, {"photo", ftBlob}}, {row});
    DuplicateCurrentRecord(table);
    EXPECT_FALSE(EnsureEditMode(table));
    EXPECT_EQ(table.State(), dsInsert);
    EXPECT_EQ(GetFieldValues({&table.Field(0), &table.Field(1), FindFirstBlobField(table)}), row);
    table.Post();
    EXPECT_EQ(table.RecordCount(), 2);
}

} // namespace
} // namespace morvane
