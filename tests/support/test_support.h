/// What tests of every layer share: readable failure output, scratch files and a check of error messages.
#pragma once

#include "platform/data/value.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gmock/gmock.h>
#include <ostream>
#include <sys/resource.h>
#include <unistd.h>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << testing::PrintToString(text.toStdString());
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

namespace morvane {

inline void PrintTo(const TValue& value, std::ostream* out) {
    *out << (value.IsNull() ? QString("NULL") : value.ToText().left(200)) << " (kind " << int(value.Kind()) << ")";
}

/// The root of the checkout that the running test was built in.
/// While one lives, the test means an exception to pass through Qt's event loop, which fails every other test.
class TEscapeExpected {
public:
    TEscapeExpected() { ++Count(); }
    ~TEscapeExpected() { --Count(); }
    Q_DISABLE_COPY_MOVE(TEscapeExpected)

    static int& Count() {
        static int count = 0;
        return count;
    }
};

inline QString SourceFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../..");
}

/// The folder of files written by other programs, kept beside the checkout; empty where it is absent.
inline QString SamplesFolder() {
    const QDir folder(qEnvironmentVariable("MORVANE_SAMPLES", SourceFolder() + "/../shared/samples"));
    return folder.exists() ? folder.canonicalPath() : QString();
}

/// A folder for one test's files, removed with the object.
class TScratchFolder {
public:
    QString Path() const { return folder_.path(); }
    QString Path(const QString& name) const { return folder_.filePath(name); }

    /// Writes a file and gives its path.
    QString Write(const QString& name, const QByteArray& content) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << name;
        return file.fileName();
    }

    QByteArray Read(const QString& name) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    /// What the folder's files hold so far, hidden ones included: a run writes under a hidden name until it ends.
    qint64 WrittenBytes() const {
        qint64 bytes = 0;
        QDirIterator files(Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            bytes += files.nextFileInfo().size();
        return bytes;
    }

private:
    QTemporaryDir folder_;
};

/// Stands for a full disk while it lives: no file of the process may grow beyond the limit.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    Q_DISABLE_COPY_MOVE(TFileSizeLimit)

private:
    rlimit old_{};
    void (*handler_)(int);
};

/// The message of the error that `action` raises, or "(no error)".
template <class TError = EError, class TAction>
std::string ErrorOf(TAction&& action) {
    try {
        action();
    } catch (const TError& error) {
        return error.what();
    }
    return "(no error)";
}

/// The children of this process that have ended and were not waited for.
inline int CountZombieChildren() {
    int count = 0;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The name in brackets may hold blanks: the state and the parent stand after its end.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        count += fields.size() > 1 && fields[0] == "Z" && fields[1].toLongLong() == getpid();
    }
    return count;
}

/// Lets the event loop run until the condition holds. The limit only keeps a lost event from hanging the test.
inline bool ProcessEventsUntil(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(30'000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return condition();
}

} // namespace morvane
