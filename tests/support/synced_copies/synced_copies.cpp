// Models a power cut: at each successful fsync or fdatasync of a regular file, the file's whole content is copied into
// the folder named by MORVANE_SYNCED_COPIES, under the file's own name. What that folder holds when the process ends is
// what a disk that keeps only synced data would hold; a file that was never synced keeps its earlier copy, if any.
// A synced folder is noted as a line of its path in "synced-folders" there, for the tests of renamed files.

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TSync = int (*)(int);

bool PathOf(int fd, char* path) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, PATH_MAX - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return true;
}

bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// The copy is written beside its place and renamed, so that a copy is never seen half made.
void CopyFile(int fd, const char* folder, const char* path) {
    const char* name = strrchr(path, '/');
    name = name ? name + 1 : path;
    char target[PATH_MAX], staged[PATH_MAX];
    snprintf(target, sizeof target, "%s/%s", folder, name);
    snprintf(staged, sizeof staged, "%s/.%s.%d.copy", folder, name, getpid());
    const int out = open(staged, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0)
        abort();
    // Threads may sync at once, so each copy has a buffer of its own.
    constexpr size_t kBufferSize = 1 << 16;
    char* buffer = static_cast<char*>(malloc(kBufferSize));
    if (!buffer)
        abort();
    for (off_t offset = 0;;) {
        const ssize_t size = pread(fd, buffer, kBufferSize, offset);
        if (size < 0)
            abort();
        if (size == 0)
            break;
        if (!WriteAll(out, buffer, size))
            abort();
        offset += size;
    }
    free(buffer);
    if (close(out) != 0 || rename(staged, target) != 0)
        abort();
}

void NoteFolder(const char* folder, const char* path) {
    char list[PATH_MAX];
    snprintf(list, sizeof list, "%s/synced-folders", folder);
    const int out = open(list, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0 || !WriteAll(out, path, strlen(path)) || !WriteAll(out, "\n", 1) || close(out) != 0)
        abort();
}

void Keep(int fd) {
    const char* folder = getenv("MORVANE_SYNCED_COPIES");
    char path[PATH_MAX];
    struct stat status;
    if (!folder || !PathOf(fd, path) || fstat(fd, &status) != 0)
        return;
    if (S_ISREG(status.st_mode))
        CopyFile(fd, folder, path);
    else if (S_ISDIR(status.st_mode))
        NoteFolder(folder, path);
}

int SyncAndKeep(int fd, const char* call) {
    const auto next = reinterpret_cast<TSync>(dlsym(RTLD_NEXT, call));
    const int result = next(fd);
    if (result == 0)
        Keep(fd);
    return result;
}

} // namespace

extern "C" int fsync(int fd) {
    return SyncAndKeep(fd, "fsync");
}

extern "C" int fdatasync(int fd) {
    return SyncAndKeep(fd, "fdatasync");
}
