/// Handlers filed under their subscribers, in a list that may change while it fires.
#pragma once

#include <QScopeGuard>

#include <functional>
#include <vector>

namespace morvane {

enum class TFiringOrder { FirstToLast, LastToFirst };

template <TFiringOrder Order, class... Args>
class THandlerList {
public:
    using THandler = std::function<void(Args...)>;

    /// A subscriber has one handler: a second call replaces it.
    void Add(const void* subscriber, THandler handler) {
        for (TEntry& entry : entries_) {
            if (entry.Subscriber == subscriber && entry.Handler) {
                entry.Handler = std::move(handler);
                return;
            }
        }
        entries_.push_back({subscriber, std::move(handler)});
    }

    void Remove(const void* subscriber) {
        for (TEntry& entry : entries_) {
            if (entry.Subscriber == subscriber)
                entry.Handler = nullptr;
        }
        Purge();
    }

    /// Handlers added meanwhile wait for the next time; those removed meanwhile are not called.
    void Fire(Args... args) {
        ++firing_;
        const auto done = qScopeGuard([this] {
            --firing_;
            Purge();
        });
        const size_t count = entries_.size();
        for (size_t step = 0; step < count; ++step) {
            // A copy, because the handler may remove itself.
            const THandler handler = entries_[Order == TFiringOrder::FirstToLast ? step : count - 1 - step].Handler;
            if (handler)
                handler(args...);
        }
    }

private:
    struct TEntry {
        const void* Subscriber;
        THandler Handler;
    };

    void Purge() {
        if (firing_ == 0)
            std::erase_if(entries_, [](const TEntry& entry) { return !entry.Handler; });
    }

    std::vector<TEntry> entries_;
    int firing_ = 0;
};

class TNvObject;
class TNvObjectList;

using TNotifyEventList = THandlerList<TFiringOrder::LastToFirst, TNvObject*>;
/// The item is null when the whole list changed.
using TNvListChangeEventList = THandlerList<TFiringOrder::FirstToLast, TNvObjectList*, TNvObject*>;

} // namespace morvane
