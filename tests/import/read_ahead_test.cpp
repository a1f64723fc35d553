#include "import/read_ahead.h"
#include "import/values/source_value.h"
#include "support/test_support.h"

#include <atomic>
#include <chrono>

namespace morvane {
namespace {

constexpr qint64 kRecords = 3000;

/// Numbers records from 1, each with its number as text, and raises `failure` after the last where it is set.
struct TNumberedSource {
    bool operator()(TReadRecord& record) {
        if (read == last) {
            if (!failure.isEmpty())
                throw EError(failure);
            return false;
        }
        record.RecordNo = ++read;
        record.Row.assign(1, TValue(QString::number(read)));
        if (read == longAt)
            record.Row[0] = QString(TSourceValue::kLongText * 20, u'x');
        return true;
    }

    qint64 last = kRecords;
    qint64 longAt = 0;
    QString failure;
    std::atomic<qint64> read = 0;
};

/// Completes each record, on a thread of its own, by adding its number doubled; raises at `failAt` where it is set.
struct TDoubling {
    void operator()(TReadRecord& record) {
        if (record.RecordNo == failAt)
            throw EError("Cannot complete");
        record.Row.resize(1);
        record.Row.push_back(2 * record.RecordNo);
        ++completed;
    }

    qint64 failAt = 0;
    std::atomic<qint64> completed = 0;
};

/// Each case runs once with the records read alone and once with a step that completes them on a third thread.
constexpr bool kCompleting[] = {false, true};

TReadAhead::TComplete CompleteBy(TDoubling& doubling, bool completing) {
    return completing ? TReadAhead::TComplete(std::ref(doubling)) : nullptr;
}

// Across many blocks the records come in order, and what ended the reading comes after the last of them.
TEST(ReadAhead, HandsOverTheRecordsInOrderAndTheFailureAfterThem) {
    for (const bool completing : kCompleting) {
        for (const std::string failure : {"(no error)", "Cannot read a.csv"}) {
            SCOPED_TRACE(testing::Message() << "completing " << completing << ", " << failure);
            TNumberedSource source{.failure = failure == "(no error)" ? "" : QString::fromStdString(failure)};
            TDoubling doubling;
            TReadAhead ahead(std::ref(source), CompleteBy(doubling, completing));
            qint64 seen = 0;
            const std::string error = ErrorOf([&] {
                while (TReadRecord* record = ahead.Next()) {
                    ASSERT_EQ(record->RecordNo, ++seen);
                    ASSERT_EQ(record->Row.at(0), TValue(QString::number(seen)));
                    if (completing) {
                        ASSERT_EQ(record->Row.at(1), TValue(2 * seen));
                    }
                    TRow taken(1);
                    taken.swap(record->Row); // a strategy may keep the row and give back another
                }
            });
            EXPECT_EQ(seen, kRecords);
            EXPECT_EQ(error, failure);
        }
    }
}

// What ends the completing ends the records there: those before it come completed, and none after it.
TEST(ReadAhead, AFailureToCompleteComesAfterTheRecordsBeforeIt) {
    TNumberedSource source;
    TDoubling doubling{.failAt = 1500};
    TReadAhead ahead(std::ref(source), std::ref(doubling));
    qint64 seen = 0;
    const std::string error = ErrorOf([&] {
        while (TReadRecord* record = ahead.Next()) {
            ASSERT_EQ(record->RecordNo, ++seen);
            ASSERT_EQ(record->Row.at(1), TValue(2 * seen));
        }
    });
    EXPECT_EQ(seen, 1499);
    EXPECT_EQ(error, "Cannot complete");
}

// Whoever stops taking records stops the reading too, also where it waits for room.
TEST(ReadAhead, GoingAwayStopsTheReading) {
    for (const bool completing : kCompleting) {
        SCOPED_TRACE(testing::Message() << "completing " << completing);
        TNumberedSource source{.last = 1'000'000};
        TDoubling doubling;
        {
            TReadAhead ahead(std::ref(source), CompleteBy(doubling, completing));
            ASSERT_NE(ahead.Next(), nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const qint64 read = source.read, completed = doubling.completed;
        EXPECT_LT(read, 10'000);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(source.read.load(), read);
        EXPECT_EQ(doubling.completed.load(), completed);
    }
}

// A block of many megabytes is the last that is read until the caller is done with it, so that two of them never stand
// in memory at once.
// The same holds where the records pass through a step of completing.
TEST(ReadAhead, ALargeBlockHoldsTheReadingBack) {
    for (const bool completing : kCompleting) {
        SCOPED_TRACE(testing::Message() << "completing " << completing);
        TNumberedSource source{.longAt = 2};
        TDoubling doubling;
        TReadAhead ahead(std::ref(source), CompleteBy(doubling, completing));
        ASSERT_EQ(ahead.Next()->RecordNo, 1);
        ASSERT_EQ(ahead.Next()->RecordNo, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(source.read.load(), 2);
        for (qint64 next = 3; next <= kRecords; ++next)
            ASSERT_EQ(ahead.Next()->RecordNo, next);
        EXPECT_EQ(ahead.Next(), nullptr);
    }
}

} // namespace
} // namespace morvane
