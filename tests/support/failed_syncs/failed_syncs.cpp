// Models a disk that takes writes but refuses to sync them: an fsync or fdatasync of a regular file whose path ends in
// MORVANE_FAILED_SYNCS fails with the error that MORVANE_FAILED_SYNC_ERROR names ("EIO", or by default "ENOSPC"), all
// but the first MORVANE_FAILED_SYNCS_AFTER of them (none by default): a database syncs its log as it begins to write.
// With MORVANE_FAILED_SYNCS_ONCE set, only the first refused sync fails, as the system reports a failed write-back to
// one sync and not again.
// The write itself stays in the page cache, as it does on such a disk, so that only a job that checks its syncs can
// tell. Preloaded ahead of the power-cut model, a refused sync keeps no copy either.

#include <atomic>
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TSync = int (*)(int);

bool IsRefused(int fd) {
    const char* suffix = getenv("MORVANE_FAILED_SYNCS");
    char link[64], path[PATH_MAX];
    struct stat status;
    if (!suffix || !*suffix || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const size_t size = strlen(suffix);
    return size_t(length) >= size && strcmp(path + length - size, suffix) == 0;
}

int SyncUnlessRefused(int fd, const char* call) {
    static std::atomic<long> passed = 0;
    static std::atomic<long> failed = 0;
    const char* after = getenv("MORVANE_FAILED_SYNCS_AFTER");
    const bool once = getenv("MORVANE_FAILED_SYNCS_ONCE");
    if (IsRefused(fd) && passed++ >= (after ? atol(after) : 0) && !(once && failed++ > 0)) {
        const char* name = getenv("MORVANE_FAILED_SYNC_ERROR");
        errno = name && strcmp(name, "EIO") == 0 ? EIO : ENOSPC;
        return -1;
    }
    return reinterpret_cast<TSync>(dlsym(RTLD_NEXT, call))(fd);
}

} // namespace

extern "C" int fsync(int fd) {
    return SyncUnlessRefused(fd, "fsync");
}

extern "C" int fdatasync(int fd) {
    return SyncUnlessRefused(fd, "fdatasync");
}
