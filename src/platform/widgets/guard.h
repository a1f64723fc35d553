#pragma once

#include <QObject>

#include <exception>
#include <functional>

namespace morvane {

using TExceptionHandler = std::function<void(const std::exception&)>;

/// Replaces the receiver of the failures that RunGuarded catches; an empty handler restores ShowExceptionMessage.
void SetExceptionHandler(TExceptionHandler handler);

/// Shows the message of a failure in an error box. An abort is the user's own decision and shows nothing.
void ShowExceptionMessage(const std::exception& error);

/// Runs work that Qt's event loop started, through which no exception may travel. False when the work failed.
bool RunGuarded(const std::function<void()>& work);

/// Connects a signal to guarded work that takes no arguments.
template <class TSender, class TSignal>
QMetaObject::Connection Connect(const TSender* sender, TSignal signal, const QObject* context,
                                std::function<void()> work) {
    return QObject::connect(sender, signal, context, [work = std::move(work)] { RunGuarded(work); });
}

/// Runs guarded work once the current event has been handled, unless the context is gone by then.
void Post(QObject* context, std::function<void()> work);

/// Calls an event when it has a handler.
template <class TEvent, class... TArgs>
void Fire(const TEvent& event, TArgs&&... args) {
    if (event)
        event(std::forward<TArgs>(args)...);
}

/// Shows the wait cursor while it lives.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    Q_DISABLE_COPY_MOVE(TWaitCursor)
};

} // namespace morvane
