// The file access of the core on POSIX systems.
#include "platform/FileSystem.h"

#include "platform/Errors.h"
#include "platform/NativeFiles.h"
#include "platform/posix/PosixFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

static std::string SystemText(int error) { return std::strerror(error); }

// True only when stat, following links, finds something that is not a folder, so a dangling link
// or an empty name counts as absent.
bool FileExists(const std::string& name) {
    struct stat info {};
    return !name.empty() && ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// Uses lstat, so a dangling symbolic link still counts as taking the name.
bool NameTaken(const std::string& name) {
    struct stat info {};
    return !name.empty() && ::lstat(name.c_str(), &info) == 0;
}

// Starts with 4096 bytes and doubles on ERANGE (8192, 16384, …). Any other failure, such as a
// removed current folder, gives ".".
std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// Adds a slash only when needed: ("", "a") gives "a", ("/", "a") gives "/a", ("x", "a") gives
// "x/a".
std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    if (directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

// Compares device and inode after following links; false when either name cannot be looked up.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

// Times become nanoseconds since the epoch: tv_sec 2 with tv_nsec 5 gives 2000000005. The leading
// true sets this stamp apart from the empty one FileStamp returns when stat fails.
TFileStamp StampOf(const struct stat& info) {
    const auto nanoseconds = [](const timespec& time) {
        return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
    };
    return {true,
            static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

} // namespace

TFileStamp FileStamp(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return {};
    return StampOf(info);
}

// Two names match either as one existing file, or as the same normalized absolute place, so names
// of files not yet created can still be compared.
bool SameFileOrPlace(const std::string& a, const std::string& b) {
    if (SameFile(a, b))
        return true;
    if (a.empty() || b.empty())
        return false;
    // Absolute first: a relative name of which nothing exists would stay relative.
    const auto place = [](const std::string& name, std::error_code& error) {
        const auto absolute = std::filesystem::absolute(FollowLinks(name), error);
        // weakly_canonical runs only when absolute succeeded, and the error it leaves decides the
        // caller's result.
        return error ? absolute : std::filesystem::weakly_canonical(absolute, error);
    };
    std::error_code error;
    const auto first = place(a, error);
    if (error)
        return false;
    const auto second = place(b, error);
    return !error && first == second;
}

// Accepts only regular files. A folder fails with EISDIR, any other kind with EINVAL, and errno is
// set after the close so close cannot overwrite it.
static int OpenForReading(const std::string& name) {
    // Non-blocking, so that a named pipe given as a database cannot stall the program at open.
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // When fstat fails, info stays zeroed, so the error becomes EINVAL.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

TInputFile::TInputFile(const std::string& name) : name_(name) {
    fd_ = OpenForReading(name);
    if (fd_ < 0)
        throw EInOutError(SystemText(errno), name);
}

// Does not throw; fd_ stays negative and Size and Stamp report failure.
TInputFile::TInputFile(const std::string& name, std::nothrow_t) : name_(name) {
    fd_ = OpenForReading(name);
}

TInputFile::~TInputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// -1 when the file never opened or fstat fails.
std::int64_t TInputFile::Size() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0)
        return -1;
    return info.st_size;
}

TFileStamp TInputFile::Stamp() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0)
        return {};
    return StampOf(info);
}

// Repeats pread until count bytes arrive or the file ends, so a short result means end of file.
// EINTR is retried. pread leaves the descriptor's offset untouched.
std::size_t TInputFile::ReadAt(std::int64_t offset, char* buffer, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = ::pread(fd_, buffer + done, count - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError(SystemText(errno), name_);
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

namespace posix {

int OpenWritable(const std::string& name, bool create, const std::string& shownName) {
    const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
    const int fd = ::open(name.c_str(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        // With O_NONBLOCK, ENXIO on an existing name marks a pipe with no reader or a socket, and
        // each gets its own message.
        if (error == ENXIO && ::stat(name.c_str(), &info) == 0) {
            if (S_ISFIFO(info.st_mode))
                throw EInOutError("no program reads from this named pipe", shownName);
            if (S_ISSOCK(info.st_mode))
                throw EInOutError("a socket cannot be written as a file", shownName);
        }
        throw EInOutError(SystemText(error), shownName);
    }
    struct stat info {};
    std::string problem;
    // Even after a successful open, only regular files, pipes and character devices are kept; the
    // descriptor is closed before throwing.
    if (::fstat(fd, &info) != 0)
        problem = SystemText(errno);
    else if (S_ISBLK(info.st_mode))
        problem = "a block device is never written as a file";
    else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode))
        problem = "not a file that can be written";
    if (!problem.empty()) {
        ::close(fd);
        throw EInOutError(problem, shownName);
    }
    return fd;
}

// Keeps every other status flag and clears only O_NONBLOCK.
bool Blocking(int fd) { return ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0; }

} // namespace posix

namespace native {

// Creates the file if needed and empties only a regular file, so a pipe or device is written
// without truncation. Writes then block.
int OpenOutput(const std::string& name) {
    const int fd = posix::OpenWritable(name, true, name);
    struct stat info {};
    std::string problem;
    // ftruncate runs only when the file is regular, and any failing step closes the descriptor
    // before the error is raised.
    if (::fstat(fd, &info) != 0 || (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) ||
        !posix::Blocking(fd))
        problem = SystemText(errno);
    if (!problem.empty()) {
        ::close(fd);
        throw EInOutError(problem, name);
    }
    return fd;
}

int OpenStandardOutput(const std::string& name) {
    // A close-on-exec duplicate of standard output, so closing it leaves descriptor 1 open.
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        throw EInOutError(SystemText(errno), name);
    return fd;
}

// Loops over partial writes and retries EINTR. The trailing flag is ignored here.
void WriteAll(int fd, std::string_view bytes, const std::string& name, bool) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError(SystemText(errno), name);
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void Close(int fd, const std::string& name) {
    if (::close(fd) != 0)
        throw EInOutError(SystemText(errno), name);
}

// Errors from close are ignored.
void CloseQuietly(int fd) { ::close(fd); }

} // namespace native

namespace posix {

// A link "d/l" holding "t" gives "d/t"; with no slash in the name, "t" stays as read. An
// unreadable, empty or overlong target gives the name back.
std::string FollowLink(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return name;
    // At least 256 bytes, even where a link reports a size of 0. A result that fills the whole
    // buffer is treated as cut off.
    std::vector<char> text(static_cast<std::size_t>(std::max<off_t>(info.st_size, 255)) + 1);
    const ssize_t length = ::readlink(name.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) >= text.size())
        return name;
    std::string target(text.data(), static_cast<std::size_t>(length));
    if (target.empty())
        return name;
    if (target.front() != '/') {
        const auto slash = name.rfind('/');
        if (slash != std::string::npos)
            target = name.substr(0, slash + 1) + target;
    }
    return target;
}

} // namespace posix

std::string FollowLinks(const std::string& name) {
    std::string current = name;
    // As many hops as the system itself follows before it gives up on a loop.
    for (int hop = 0; hop < 40; ++hop) {
        std::string next = posix::FollowLink(current);
        if (next == current)
            return current;
        current = std::move(next);
    }
    return current;
}

// "a" gives ".", "/a" gives "/", "x/y/a" gives "x/y", and "x/" gives "x".
std::string FolderOf(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

static TFileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return TFileKind::Regular;
    if (S_ISDIR(mode))
        return TFileKind::Folder;
    if (S_ISFIFO(mode))
        return TFileKind::NamedPipe;
    if (S_ISCHR(mode))
        return TFileKind::CharacterDevice;
    if (S_ISBLK(mode))
        return TFileKind::BlockDevice;
    if (S_ISSOCK(mode))
        return TFileKind::Socket;
    return TFileKind::Other;
}

// Follows links, so a dangling link is Missing, as is an empty name.
TFileKind KindOf(const std::string& name) {
    struct stat info {};
    if (name.empty() || ::stat(name.c_str(), &info) != 0)
        return TFileKind::Missing;
    return KindOfMode(info.st_mode);
}

// True when descriptor 1 and the named file share device and inode, with links followed.
bool StandardOutputIs(const std::string& name) {
    struct stat out {}, file {};
    if (name.empty() || ::fstat(STDOUT_FILENO, &out) != 0 || ::stat(name.c_str(), &file) != 0)
        return false;
    return out.st_dev == file.st_dev && out.st_ino == file.st_ino;
}

std::string TemporaryFolder() {
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error);
    // Falls back to "/tmp" when the library cannot name a temporary folder.
    return error ? std::string("/tmp") : folder.string();
}

// Returns a read-write stream that is gone once closed, or null with errno set.
std::FILE* OpenScratchFile() {
#ifdef O_TMPFILE // Linux's unnamed files
    const int fd = ::open(TemporaryFolder().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
    const int fd = -1;
#endif
    // Systems and file systems without unnamed files: the C library's own, named and unlinked.
    if (fd < 0)
        return std::tmpfile();
    std::FILE* file = ::fdopen(fd, "w+b");
    if (!file) {
        // errno is kept across the close so the caller sees why fdopen failed.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

} // namespace platform
