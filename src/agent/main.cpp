// The launcher that log-on starts: it starts the main program of its own folder in tray mode, and ends.

#include <filesystem>
#include <spawn.h>
#include <unistd.h>

namespace {

void LaunchMorvaneInTray(const char* baseName) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error || chdir(folder.c_str()) != 0)
        return;

    std::string program = folder / baseName;
    char tray[] = "tray";
    char* const arguments[] = {program.data(), tray, nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn(nullptr, program.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
}

} // namespace

int main() {
    LaunchMorvaneInTray("ASAMorvane");
    return 0;
}
