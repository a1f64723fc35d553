#include "core/objects/notifier.h"

namespace morvane {

struct TMultiNotifyObject {
    const void* Listener;
    TNotifyHandler Handler;
    bool Cancelled = false;
};

TSubscription& TSubscription::operator=(TSubscription&& other) noexcept {
    if (this != &other) {
        Cancel();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void TSubscription::Cancel() noexcept {
    if (const auto entry = entry_.lock())
        entry->Cancelled = true;
    entry_.reset();
}

void TMultiNotifier::Add(const void* listener, TNotifyHandler handler) {
    std::erase_if(entries_, [](const auto& entry) { return entry->Cancelled; });
    entries_.push_back(std::make_shared<TMultiNotifyObject>(TMultiNotifyObject{listener, std::move(handler)}));
}

void TMultiNotifier::Remove(const void* listener) {
    std::erase_if(entries_, [listener](const auto& entry) { return entry->Listener == listener; });
}

TSubscription TMultiNotifier::Subscribe(TNotifyHandler handler) {
    Add(this, std::move(handler));
    return TSubscription(entries_.back());
}

void TMultiNotifier::Notify() {
    // Handlers may subscribe, unsubscribe, notify again or even destroy the notifier, so the walk uses copies only.
    const auto entries = entries_;
    QObject* const sender = sender_;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (!(*entry)->Cancelled)
            (*entry)->Handler(sender);
    }
}

} // namespace morvane
