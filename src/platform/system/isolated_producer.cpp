/*
 * Forks a child that runs `produce` and sends its messages down a pipe, each as a header and then
 * its bytes, while the parent takes them one by one in Receive. The child closes the stream with
 * an End or a Failure message. A stream that breaks off earlier, because the child crashed or one
 * of its timers killed it, reaches the parent as a short read and raises EError.
 */
#include "platform/system/isolated_producer.h"

#include "platform/files/file.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane {

namespace {

enum class TMessageKind : qint64 { Data, Failure, End };

struct TMessageHeader {
    TMessageKind Kind;
    qint64 Size;
};

std::chrono::milliseconds busyLimit = std::chrono::seconds(5);
constexpr unsigned kMaxSilentSeconds = 120;
constexpr qsizetype kSendBufferSize = 64 << 10;
constexpr qint64 kMaxExtraMemory = qint64(1) << 30;
constexpr int kChildPipe = STDERR_FILENO + 1;

[[noreturn]] void FailAsDamaged() {
    throw EError("The file is damaged");
}

/// Kills the child unless it sends something in time: soon when it computes, later when it waits for a slow disk.
void StartWatchdog() {
    const itimerval processorTime{
        .it_value = {.tv_sec = busyLimit.count() / 1000, .tv_usec = busyLimit.count() % 1000 * 1000}};
    // ITIMER_PROF counts only processor time, so waiting for a disk does not use it up; alarm
    // counts real time and catches a child that sleeps.
    setitimer(ITIMER_PROF, &processorTime, nullptr);
    alarm(kMaxSilentSeconds);
}

class TChildOutput {
public:
    void Send(TMessageKind kind, QByteArrayView content) {
        const TMessageHeader header{kind, content.size()};
        buffer_.append(reinterpret_cast<const char*>(&header), sizeof header).append(content);
        // Small messages gather until 64 KiB: with 100 bytes each and a 16-byte header, the 565th
        // sends them all. The watchdog starts anew only then.
        if (kind != TMessageKind::Data || buffer_.size() >= kSendBufferSize)
            Flush();
    }

private:
    void Flush() {
        alarm(0); // waiting for the parent is no hang
        for (QByteArrayView rest = buffer_; !rest.isEmpty();) {
            const ssize_t written = write(kChildPipe, rest.data(), rest.size());
            if (written < 0 && errno != EINTR)
                _exit(EXIT_FAILURE);
            rest = rest.sliced(std::max<ssize_t>(written, 0));
        }
        buffer_.resize(0);
        StartWatchdog();
    }

    QByteArray buffer_;
};

/// An endless loop that allocates must not take the machine's memory in the seconds that it is given.
void LimitMemory() {
    // The first number in statm is the whole address space in pages, which is what RLIMIT_AS
    // limits; the child inherits the parent's, so the allowance comes on top.
    rlim_t pagesInUse = 0;
    if (std::ifstream("/proc/self/statm") >> pagesInUse) {
        const rlim_t bytes = pagesInUse * getpagesize() + kMaxExtraMemory;
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
    }
}

void DetachFromParent(int pipe) {
    dup2(pipe, kChildPipe);
    close_range(kChildPipe + 1, ~0U, 0);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    // A library may complain about every row of a damaged file, and each line to an unbuffered stream is a system call.
    setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);

    const rlimit noCoreFile{0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
    // Whether to stop is the parent's decision, also when the terminal signals the whole group.
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        std::signal(number, SIG_IGN);
    // Handlers and the signal mask come over with the fork; with either left in place, the timers
    // might not kill the child.
    std::signal(SIGALRM, SIG_DFL);
    std::signal(SIGPROF, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    StartWatchdog();
}

[[noreturn]] void RunChild(int pipe, const std::function<void(const TIsolatedProducer::TSend&)>& produce) noexcept {
    DetachFromParent(pipe);
    LimitMemory();
    TChildOutput output;
    try {
        produce([&](QByteArrayView message) { output.Send(TMessageKind::Data, message); });
        output.Send(TMessageKind::End, {});
    } catch (const std::exception& error) {
        output.Send(TMessageKind::Failure, ErrorMessage(error).toUtf8());
    }
    _exit(EXIT_SUCCESS);
}

} // namespace

TIsolatedProducer::TIsolatedProducer(const std::function<void(const TSend&)>& produce) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw EError(qt_error_string(errno));
    child_ = fork();
    const int forkError = errno;
    if (child_ == 0)
        RunChild(ends[1], produce);
    // With this end open here, a read would wait forever after the child's death instead of
    // meeting the end of the pipe.
    close(ends[1]);
    pipe_.open(ends[0], QIODevice::ReadOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle);
    // Throwing from the constructor keeps the destructor from running, where kill with -1 would
    // signal every process it may.
    if (child_ < 0)
        throw EError(qt_error_string(forkError));
}

TIsolatedProducer::~TIsolatedProducer() {
    kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// A child gets the limit as it stands at the fork; one already running keeps its own.
void TIsolatedProducer::SetBusyLimit(std::chrono::milliseconds limit) {
    busyLimit = limit;
}

std::optional<QByteArray> TIsolatedProducer::Receive() {
    if (finished_)
        return std::nullopt;
    TMessageHeader header{};
    Read(reinterpret_cast<char*>(&header), sizeof header);
    // Checked before the allocation, since a library gone astray may have overwritten the child's
    // memory.
    if (header.Size < 0 || header.Size > kMaxExtraMemory)
        FailAsDamaged();
    QByteArray content(header.Size, Qt::Uninitialized);
    Read(content.data(), content.size());
    if (header.Kind == TMessageKind::Data)
        return content;
    if (header.Kind != TMessageKind::End)
        throw EError(QString::fromUtf8(content));
    finished_ = true;
    return std::nullopt;
}

void TIsolatedProducer::Read(char* data, qint64 size) {
    if (ReadBytes(pipe_, data, size) != size)
        FailAsDamaged();
}

} // namespace morvane
