// The entry point of every test program: an application object, and settings that are not the user's own.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include "support/test_support.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TTestApplication = QApplication;
#else
using TTestApplication = QCoreApplication;
#endif

namespace {

QtMessageHandler qtMessageHandler = nullptr;

/// Qt says this when an exception has left an event handler: whatever the test then checks, the window was broken.
void FailOnEscapedException(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(u"Qt has caught an exception thrown from an event handler") &&
        morvane::TEscapeExpected::Count() == 0)
        ADD_FAILURE() << "An exception escaped into Qt's event loop";
    qtMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(name, home.filePath(name).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");

    testing::InitGoogleMock(&argc, argv);
    qtMessageHandler = qInstallMessageHandler(FailOnEscapedException);
    const TTestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
