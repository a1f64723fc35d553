// The entry point of every test program: an application object, and settings that are not the user's own.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TTestApplication = QApplication;
#else
using TTestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    const QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(name, home.filePath(name).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");

    testing::InitGoogleMock(&argc, argv);
    const TTestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
