// Replacement files on POSIX systems: unnamed temporaries where the system has them.
#include "platform/ReplacementFile.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/NativeReplacement.h"
#include "platform/posix/PosixFiles.h"
#include "platform/SignalCleanup.h"
#include "platform/TemporaryNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kCopySize = 1 << 16;

std::string SystemText(int error) { return std::strerror(error); }

using temporary::kAttempts;
using temporary::RandomName;

// A file the user owns, with no other link, is replaced by a rename; any other is written in place.
bool RenamedOver(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

} // namespace

void CheckReplaceable(const std::string& name) {
    const std::string target = FollowLinks(name);
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return; // created when the new version is complete
        throw EInOutError(SystemText(errno), name);
    }
    ::close(posix::OpenWritable(target, false, name));
}

struct native::TNewVersion::TState {
    std::string name;   // as given, for messages
    std::string target; // the file replaced, after the links
    bool renamed = true;
    // The file written in place at Commit, open for writing since the start.
    int destination = -1;
    bool destinationRegular = false;
    // The new version, open for reading and writing; its name, once it has one.
    int fd = -1;
    std::string temporaryName;
    TRemovedOnSignal guard;
    std::string writerName;
    bool committed = false;

    ~TState() {
        if (fd >= 0)
            ::close(fd);
        if (destination >= 0)
            ::close(destination);
        if (!committed && !temporaryName.empty())
            ::unlink(temporaryName.c_str());
    }

    // Discards the new version and raises the error naming the file (or another name).
    [[noreturn]] void Fail(int error) { Fail(error, name); }
    [[noreturn]] void Fail(int error, const std::string& named) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (destination >= 0)
            ::close(destination);
        destination = -1;
        if (!temporaryName.empty())
            ::unlink(temporaryName.c_str());
        temporaryName.clear();
        guard.Release();
        throw EInOutError(SystemText(error), named);
    }

    // The temporary file in the folder: unnamed where the system allows, so that nothing stays
    // behind whatever ends the program; else under a random name removed on the ending signals.
    // 0 or the error.
    int CreateTemporary(const std::string& folder) {
        if (!temporary::NamedOnly()) {
            fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
            if (fd >= 0) {
                // The workbook's zip writer opens its file by name, and an unnamed file is linked into
                // the folder through this name as well.
                writerName = "/proc/self/fd/" + std::to_string(fd);
                if (::access(writerName.c_str(), F_OK) == 0)
                    return 0;
                ::close(fd);
                fd = -1;
            } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return errno;
            }
        }
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string candidate = JoinPath(folder, RandomName());
            const bool created = guard.GuardIfCreated(candidate, [&] {
                fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                return fd >= 0;
            });
            if (created) {
                temporaryName = std::move(candidate);
                writerName = temporaryName;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t put = ::write(fd, bytes.data(), bytes.size());
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                Fail(errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    // Gives the unnamed new version a short name beside the file, for the rename.
    void Link() {
        const std::string folder = FolderOf(target);
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string candidate = JoinPath(folder, RandomName());
            const bool linked = guard.GuardIfCreated(candidate, [&] {
                return ::linkat(AT_FDCWD, writerName.c_str(), AT_FDCWD, candidate.c_str(),
                                AT_SYMLINK_FOLLOW) == 0;
            });
            if (linked) {
                temporaryName = std::move(candidate);
                return;
            }
            if (errno != EEXIST)
                Fail(errno);
        }
        Fail(EEXIST);
    }

    // The rename reaches the disk with its folder.
    void SyncFolder() {
        const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            return; // a folder the user may write but not read: the rename stands all the same
        const int synced = ::fsync(folder);
        const int error = errno;
        ::close(folder);
        if (synced != 0 && error != EINVAL)
            throw EInOutError(SystemText(error), name);
    }

    // Writes the new version into the file itself, from its start.
    void CopyIntoDestination() {
        std::vector<char> chunk(kCopySize);
        off_t offset = 0;
        for (;;) {
            const ssize_t got = ::pread(fd, chunk.data(), chunk.size(), offset);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                Fail(errno);
            }
            if (got == 0)
                break;
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(destination, chunk.data() + done,
                                            static_cast<std::size_t>(got - done));
                if (put < 0) {
                    if (errno == EINTR)
                        continue;
                    Fail(errno);
                }
                done += put;
            }
            offset += got;
        }
        if (destinationRegular &&
            (::ftruncate(destination, offset) != 0 || ::fsync(destination) != 0))
            Fail(errno);
        if (::close(std::exchange(destination, -1)) != 0)
            Fail(errno);
    }
};

namespace native {

TNewVersion::TNewVersion(const std::string& name, TNewFileAccess access)
    : state_(std::make_unique<TState>()) {
    TState& s = *state_;
    s.name = name;
    s.target = FollowLinks(name);
    struct stat old {};
    int existing = -1;
    if (::stat(s.target.c_str(), &old) == 0) {
        // Opening it for writing proves the user may write it.
        existing = posix::OpenWritable(s.target, false, name);
        if (::fstat(existing, &old) != 0) {
            const int error = errno;
            ::close(existing);
            throw EInOutError(SystemText(error), name);
        }
        s.renamed = RenamedOver(old);
    } else if (errno != ENOENT) {
        throw EInOutError(SystemText(errno), name);
    }

    if (s.renamed) {
        const int error = s.CreateTemporary(FolderOf(s.target));
        // A file the user may write in a folder the user may not change is written in place, as
        // the classic export writes it.
        if (error != 0 && !(existing >= 0 && (error == EACCES || error == EPERM))) {
            if (existing >= 0)
                ::close(existing);
            throw EInOutError(SystemText(error), name);
        }
        s.renamed = error == 0;
    }
    if (s.renamed) {
        if (existing >= 0) {
            ::close(existing);
            // The new version is the old file's before it holds a byte of it. The group is kept
            // where the user may give the file that group; otherwise it becomes the user's.
            [[maybe_unused]] const int kept = ::fchown(s.fd, old.st_uid, old.st_gid);
            if (::fchmod(s.fd, old.st_mode & 07777) != 0)
                s.Fail(errno);
        } else if (access == TNewFileAccess::OwnerOnly && ::fchmod(s.fd, 0600) != 0) {
            // Before the file has a name: no one else can open it in between.
            s.Fail(errno);
        }
    } else {
        s.destination = existing;
        s.destinationRegular = S_ISREG(old.st_mode);
        if (!posix::Blocking(s.destination))
            s.Fail(errno);
        const std::string folder = TemporaryFolder();
        if (const int error = s.CreateTemporary(folder); error != 0)
            s.Fail(error, folder);
    }
}

TNewVersion::~TNewVersion() = default;

const std::string& TNewVersion::WriterName() const { return state_->writerName; }

void TNewVersion::Write(std::string_view bytes) { state_->Write(bytes); }

void TNewVersion::Prepare() {
    TState& s = *state_;
    if (s.renamed) {
        if (::fsync(s.fd) != 0)
            s.Fail(errno);
        if (s.temporaryName.empty())
            s.Link();
        // Closed only once it has a name: an unnamed file goes with its last descriptor.
        if (::close(std::exchange(s.fd, -1)) != 0)
            s.Fail(errno);
    }
}

void TNewVersion::Commit() {
    TState& s = *state_;
    if (s.renamed) {
        if (::rename(s.temporaryName.c_str(), s.target.c_str()) != 0)
            s.Fail(errno);
        s.guard.Release();
        s.temporaryName.clear();
        s.committed = true;
        s.SyncFolder();
        return;
    }
    s.CopyIntoDestination();
    ::close(std::exchange(s.fd, -1));
    if (!s.temporaryName.empty())
        ::unlink(s.temporaryName.c_str());
    s.guard.Release();
    s.temporaryName.clear();
    s.committed = true;
}

} // namespace native

} // namespace platform
