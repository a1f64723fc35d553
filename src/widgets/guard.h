#pragma once

#include <QApplication>
#include <QObject>

#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace morvane {

using TExceptionHandler = std::function<void(const std::exception&)>;

/// Replaces the receiver of the failures that RunGuarded catches; an empty handler restores ShowExceptionMessage.
void SetExceptionHandler(TExceptionHandler handler);

/// Shows the message of a failure in an error box. An abort is the user's own decision and shows nothing.
void ShowExceptionMessage(const std::exception& error);

/// Hands a failure that nothing else caught to the receiver that SetExceptionHandler chose.
void ReportException(const std::exception& error);

/// Runs work that Qt's event loop started, through which no exception may travel. False when the work failed.
bool RunGuarded(const std::function<void()>& work);

/// Runs guarded work that answers, as an event handler or a delegate's hook does; a failure answers the fallback.
template <class TResult, class TWork>
TResult RunGuardedOr(TResult fallback, TWork&& work) {
    TResult result = fallback;
    if (!RunGuarded([&] { result = std::forward<TWork>(work)(); }))
        return fallback;
    return result;
}

namespace guard_detail {

template <class TWork, class TArguments, std::size_t... Index>
constexpr bool TakesFirst(std::index_sequence<Index...>) {
    return std::is_invocable_v<TWork&, std::tuple_element_t<Index, TArguments>...>;
}

/// Calls the work with as many of the signal's first arguments as it takes, as Qt does for a plain slot.
template <std::size_t Count, class TWork, class TArguments>
void CallWithFirst(TWork& work, const TArguments& arguments) {
    if constexpr (TakesFirst<TWork, TArguments>(std::make_index_sequence<Count>{})) {
        [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            std::invoke(work, std::get<Index>(arguments)...);
        }
        (std::make_index_sequence<Count>{});
    } else {
        static_assert(Count > 0, "The work takes none of the signal's arguments");
        if constexpr (Count > 0)
            CallWithFirst<Count - 1>(work, arguments);
    }
}

} // namespace guard_detail

/// Connects a signal to guarded work, which takes the signal's first arguments or none. A failure of the work is
/// reported as the other failures of a window are, and never reaches Qt.
template <class TSender, class TSignal, class TWork>
requires(!std::is_member_function_pointer_v<std::decay_t<TWork>>) QMetaObject::Connection
    Connect(const TSender* sender, TSignal signal, const QObject* context, TWork work) {
    return QObject::connect(sender, signal, context, [work = std::move(work)](const auto&... arguments) mutable {
        RunGuarded(
            [&] { guard_detail::CallWithFirst<sizeof...(arguments)>(work, std::forward_as_tuple(arguments...)); });
    });
}

/// Connects a signal to a guarded member function of the receiver.
template <class TSender, class TSignal, class TReceiver, class TSlot>
requires std::is_member_function_pointer_v<TSlot> QMetaObject::Connection Connect(const TSender* sender, TSignal signal,
                                                                                  TReceiver* receiver, TSlot slot) {
    return Connect(
        sender, signal, receiver,
        [ receiver, slot ]<class... TArguments>(
            const TArguments&... arguments) requires std::is_invocable_v<TSlot, TReceiver*, const TArguments&...> {
            std::invoke(slot, receiver, arguments...);
        });
}

/// Runs guarded work once the current event has been handled, unless the context is gone by then.
void Post(QObject* context, std::function<void()> work);

/// Calls an event when it has a handler.
template <class TEvent, class... TArgs>
void Fire(const TEvent& event, TArgs&&... args) {
    if (event)
        event(std::forward<TArgs>(args)...);
}

/// Logs and reports a failure that left an event handler of the receiver.
void ReportEscapedException(const QObject* receiver, const std::exception& error);

/// Delivers an event so that no failure of its handler passes on into Qt; one that does is logged and reported.
template <class TDeliver>
bool DeliverGuarded(const QObject* receiver, TDeliver&& deliver) {
    try {
        return std::forward<TDeliver>(deliver)();
    } catch (const std::exception& error) {
        ReportEscapedException(receiver, error);
        return true;
    }
}

/// The application object of a program with windows. What still escapes an event handler ends here: it is logged and
/// shown, and the program goes on, where Qt could not unwind through itself.
class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

/// Shows the wait cursor while it lives.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    Q_DISABLE_COPY_MOVE(TWaitCursor)
};

} // namespace morvane
