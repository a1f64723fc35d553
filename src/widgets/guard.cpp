#include "widgets/guard.h"

#include "platform/errors.h"
#include "widgets/dialogs.h"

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
    if (dynamic_cast<const EAbort*>(&error))
        return;
    Dialogs().ShowMessage({.Kind = mtError, .Text = QString::fromUtf8(error.what())});
}

void ReportException(const std::exception& error) {
    // The receiver shows a box, whose own failure must not escape either.
    try {
        if (exceptionHandler)
            exceptionHandler(error);
        else
            ShowExceptionMessage(error);
    } catch (const std::exception& failure) {
        qCritical("Could not report \"%s\": %s", error.what(), failure.what());
    }
}

bool RunGuarded(const std::function<void()>& work) {
    try {
        Fire(work);
        return true;
    } catch (const std::exception& error) {
        ReportException(error);
        return false;
    }
}

void Post(QObject* context, std::function<void()> work) {
    QTimer::singleShot(0, context, [work = std::move(work)] { RunGuarded(work); });
}

void ReportEscapedException(const QObject* receiver, const std::exception& error) {
    if (!dynamic_cast<const EAbort*>(&error)) {
        const char* where = receiver ? receiver->metaObject()->className() : "the application";
        qCritical("An event handler of %s failed: %s", where, error.what());
    }
    ReportException(error);
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverGuarded(receiver, [&] { return QApplication::notify(receiver, event); });
}

TWaitCursor::TWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

} // namespace morvane
