#include "driver/fetch_ahead.h"

#include "driver/driver_connection.h"
#include "platform/data/held_bytes.h"
#include "platform/system/ahead_queue.h"

#include <exception>

namespace morvane {
namespace {

// A row of this much is let go once the caller is done with it, rather than kept for a later fetch to reuse.
constexpr qint64 kLongRow = 1 << 20;

/// A row on its way: as the cursor keeps it, where its fetch is split in two, then as values.
struct TAheadRow {
    std::string Stored;
    TRow Values;
};

qint64 HeldBytes(const TAheadRow& row) {
    return qint64(row.Stored.capacity()) + morvane::HeldBytes(row.Values);
}

/// Lets go of a long text once it is done with, rather than keeping it for the next row.
void ShrinkLong(std::string& stored) {
    if (qint64(stored.capacity()) >= kLongRow)
        std::string().swap(stored);
}

class TFetchAhead : public TCursor {
public:
    explicit TFetchAhead(std::unique_ptr<TCursor> cursor) : cursor_(std::move(cursor)) { Start(); }

    const std::vector<TFieldDef>& Columns() const override { return cursor_->Columns(); }

    // A failure comes again at each later fetch, as the engine's own cursor gives it.
    bool Fetch(TRow& row) override {
        if (failure_)
            std::rethrow_exception(failure_);
        TAheadRow* next = nullptr;
        try {
            next = ahead_ ? ahead_->Next() : nullptr;
        } catch (...) {
            failure_ = std::current_exception();
            throw;
        }
        if (!next)
            return false;
        // The caller's row goes back to be filled again, keeping its buffers.
        row.swap(next->Values);
        if (morvane::HeldBytes(next->Values) >= kLongRow)
            TRow().swap(next->Values);
        return true;
    }

    bool NextResult() override {
        ahead_.reset();
        if (!cursor_->NextResult())
            return false;
        Start();
        return true;
    }

private:
    // Where the cursor's fetch is two steps, each runs on a thread of its own.
    void Start() {
        TSplitFetch* split = cursor_->SplitFetch();
        if (!split) {
            ahead_ =
                std::make_unique<TAheadQueue<TAheadRow>>([this](TAheadRow& row) { return cursor_->Fetch(row.Values); });
            return;
        }
        ahead_ = std::make_unique<TAheadQueue<TAheadRow>>([split](TAheadRow& row) { return split->Keep(row.Stored); },
                                                          [split](TAheadRow& row) {
                                                              split->Make(row.Stored, row.Values);
                                                              ShrinkLong(row.Stored);
                                                          });
    }

    std::unique_ptr<TCursor> cursor_;
    std::exception_ptr failure_;
    /// Goes before the cursor, which its thread uses.
    std::unique_ptr<TAheadQueue<TAheadRow>> ahead_;
};

} // namespace

// Only the built-in engine's session takes turns between threads; a driver's connection may belong to the thread that
// opened it.
std::unique_ptr<TCursor> FetchingAhead(const TDriverConnection& connection, std::unique_ptr<TCursor> cursor) {
    if (!cursor || !connection.Settings().IsBuiltin())
        return cursor;
    return std::make_unique<TFetchAhead>(std::move(cursor));
}

} // namespace morvane
