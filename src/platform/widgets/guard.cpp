/*
 * Keeps exceptions from guarded work out of Qt's event loop by passing them to one process-wide
 * handler, or to an error box when none is set.
 */
#include "platform/widgets/guard.h"

#include "platform/errors.h"
#include "platform/widgets/dialogs.h"

#include <QGuiApplication>
#include <QTimer>

namespace morvane {
namespace {

TExceptionHandler exceptionHandler;

} // namespace

void SetExceptionHandler(TExceptionHandler handler) {
    exceptionHandler = std::move(handler);
}

void ShowExceptionMessage(const std::exception& error) {
    // Aborts are filtered only here, so a handler that was set receives them too.
    if (dynamic_cast<const EAbort*>(&error))
        return;
    Dialogs().ShowMessage({.Kind = mtError, .Text = QString::fromUtf8(error.what())});
}

bool RunGuarded(const std::function<void()>& work) {
    try {
        // Empty work does nothing and counts as a success.
        Fire(work);
        return true;
    } catch (const std::exception& error) {
        if (exceptionHandler)
            exceptionHandler(error);
        else
            ShowExceptionMessage(error);
        return false;
    }
}

void Post(QObject* context, std::function<void()> work) {
    // A zero timer fires from the event loop, so the work never runs inside this call.
    QTimer::singleShot(0, context, [work = std::move(work)] { RunGuarded(work); });
}

TWaitCursor::TWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace morvane
