/*
 * Builds the POSIX forms of names that can't be written or read, and counts open descriptors.
 * BusyProgramFile copies /bin/sleep to the path and runs the copy in a child process, so that
 * opening the file for writing fails with ETXTBSY. Its destructor kills and reaps that child.
 * UnreadableKinds makes a folder, a named pipe or a link to itself. OpenDescriptorCount counts the
 * entries of /proc/self/fd.
 */
#include "UnwritableFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

BusyProgramFile::BusyProgramFile(const std::string& path) {
    std::error_code error;
    // Any copy error leaves the object not running, and no child is started.
    std::filesystem::copy_file("/bin/sleep", path, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
        return;
    // execl needs the copy to be executable.
    std::filesystem::permissions(path, std::filesystem::perms(0755), error);
    const pid_t child = ::fork();
    held_ = child;
    // If exec fails, the child leaves through _exit with 127, so it runs none of the parent's
    // cleanup.
    if (child == 0) {
        ::execl(path.c_str(), "sleep", "60", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (held_ < 0)
        return;
    // Busy once the new program runs from the file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls every 5 ms for up to 10 s, because the child may not have exec'd yet. Until then,
    // opening for writing can still succeed. If time runs out, running_ stays false, but held_ is
    // set, so the destructor still kills the child.
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 && errno == ETXTBSY) {
            running_ = true;
            return;
        }
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

BusyProgramFile::~BusyProgramFile() {
    // held_ is positive only in the parent after a successful fork. Waiting reaps the killed
    // child, so no zombie is left behind.
    if (held_ > 0) {
        ::kill(static_cast<pid_t>(held_), SIGKILL);
        ::waitpid(static_cast<pid_t>(held_), nullptr, 0);
    }
}

const std::vector<UnreadableKind>& UnreadableKinds() {
    static const std::vector<UnreadableKind> kinds = {
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "it is a folder"},
        // A plain open of a named pipe waits for a writer; the program must not hang on it.
        {"named pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "it is not a regular file"},
        {"loop of links", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
         "Too many levels of symbolic links"},
    };
    return kinds;
}

// The iterator's own descriptor on /proc/self/fd is among those counted, so only the difference
// between two counts is meaningful.
int OpenDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace testsupport
