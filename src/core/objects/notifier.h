#pragma once

#include <QtGlobal>

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace morvane {

/// A routine that a notifier calls. It may take the sender or nothing.
class TNotifyHandler {
public:
    template <std::invocable<QObject*> Handler>
    TNotifyHandler(Handler handler) : call_(std::move(handler)) {}
    template <std::invocable<> Handler>
    TNotifyHandler(Handler handler) : call_([handler = std::move(handler)](QObject*) mutable { handler(); }) {}

    void operator()(QObject* sender) const { call_(sender); }

private:
    std::function<void(QObject*)> call_;
};

struct TMultiNotifyObject;

/// Keeps a handler subscribed for as long as it lives. It may outlive the notifier. Once it is gone the handler is
/// never called again, not even by a notification that is under way.
class TSubscription {
public:
    TSubscription() = default;
    explicit TSubscription(std::weak_ptr<TMultiNotifyObject> entry) : entry_(std::move(entry)) {}
    TSubscription(TSubscription&&) noexcept = default;
    TSubscription& operator=(TSubscription&& other) noexcept;
    ~TSubscription() { Cancel(); }

    void Cancel() noexcept;

private:
    std::weak_ptr<TMultiNotifyObject> entry_;
};

/// Tells any number of listeners that something happened to an object, the most recently added listener first.
class TMultiNotifier {
public:
    explicit TMultiNotifier(QObject* sender = nullptr) : sender_(sender) {}
    Q_DISABLE_COPY_MOVE(TMultiNotifier)

    /// Subscribes a handler under a key, usually the listener's `this`, by which Remove finds it again.
    void Add(const void* listener, TNotifyHandler handler);
    /// Drops every handler of the listener. A notification that is under way still calls them.
    void Remove(const void* listener);
    [[nodiscard]] TSubscription Subscribe(TNotifyHandler handler);

    void Notify();

private:
    QObject* sender_;
    std::vector<std::shared_ptr<TMultiNotifyObject>> entries_;
};

} // namespace morvane
