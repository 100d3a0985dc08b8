// Replacement files on POSIX systems: unnamed temporaries where the system has them.
#include "platform/ReplacementFile.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/NativeReplacement.h"
#include "platform/posix/PosixFiles.h"
#include "platform/SignalCleanup.h"
#include "platform/TemporaryNames.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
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

// A link that someone else planted in a folder everyone may write (/tmp) is not followed: it could
// lead the export onto any file of the user's. The same rule as the kernel's protection of such
// links, kept here for systems that have it switched off: a link in a sticky folder that everyone
// may write is followed only when it belongs to the user or to the folder's owner.
void RefusePlantedLinks(const std::string& name) {
    std::string current = name;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link {};
        if (::lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return;
        struct stat folder {};
        if (::stat(FolderOf(current).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
            (folder.st_mode & S_IWOTH) && link.st_uid != ::geteuid() &&
            link.st_uid != folder.st_uid)
            throw EInOutError(SystemText(EACCES), name);
        const std::string next = posix::FollowLink(current);
        if (next == current)
            return;
        current = next;
    }
}

// Opens the file by the name given, so that the system's own protections of links decide whether
// its links may be followed, and proves that the user may write it. A missing file behind a link
// is created to learn that, and removed again: the new version creates it when it is complete.
// -1 when nothing is there; the open file otherwise, which stat then describes.
int OpenByGivenName(const std::string& name, const std::string& target, struct stat& info) {
    RefusePlantedLinks(name);
    if (::stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT)
            throw EInOutError(SystemText(errno), name);
        struct stat link {};
        if (::lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return -1; // created when the new version is complete
        const int created = posix::OpenWritable(name, true, name);
        ::close(created);
        ::unlink(target.c_str());
        return -1;
    }
    const int fd = posix::OpenWritable(name, false, name);
    // The links must still lead where they led when the target was looked up.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || ::stat(target.c_str(), &info) != 0 ||
        opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
        ::close(fd);
        throw EInOutError("the file changed while it was opened", name);
    }
    return fd;
}

// The permission bits a new file gets: everyone's, less the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Holds the signals that end a program while it lives, so that a copy written into a file in
// place is not cut in the middle; they take effect when it goes.
class THeldSignals {
public:
    THeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGPIPE})
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~THeldSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    THeldSignals(const THeldSignals&) = delete;
    THeldSignals& operator=(const THeldSignals&) = delete;

private:
    sigset_t previous_{};
};

} // namespace

void CheckReplaceable(const std::string& name) {
    struct stat info {};
    const int fd = OpenByGivenName(name, FollowLinks(name), info);
    if (fd >= 0)
        ::close(fd);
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
    // A new file whose named temporary was made private: given the usual permissions at Prepare.
    bool newFileMode = false;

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
    // Readable by the user alone wherever another user could open it while it is written: under
    // a name, or as the copy built aside (open: an unnamed new file that becomes the file).
    // 0 or the error.
    int CreateTemporary(const std::string& folder, bool open = false) {
#ifdef O_TMPFILE // Linux's unnamed files; other systems go the named way
        if (!temporary::NamedOnly()) {
            fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, open ? 0666 : 0600);
            if (fd >= 0) {
                // The workbook's zip writer opens its file by name, and an unnamed file is linked
                // into the folder through this name as well.
                writerName = "/proc/self/fd/" + std::to_string(fd);
                if (::access(writerName.c_str(), F_OK) == 0)
                    return 0;
                ::close(fd);
                fd = -1;
            } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return errno;
            }
        }
#else
        (void)open;
#endif
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string candidate = JoinPath(folder, RandomName());
            const bool created = guard.GuardIfCreated(candidate, [&] {
                fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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

    // Writes bytes from..to of the new version into the file at the same place (a stream: at its
    // end); to -1 runs to the end of the new version. Returns where it stopped.
    off_t CopyRange(off_t from, off_t to) {
        std::vector<char> chunk(kCopySize);
        off_t offset = from;
        while (to < 0 || offset < to) {
            const std::size_t wanted =
                to < 0 ? chunk.size()
                       : static_cast<std::size_t>(std::min<off_t>(to - offset, kCopySize));
            const ssize_t got = ::pread(fd, chunk.data(), wanted, offset);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                Fail(errno);
            }
            if (got == 0)
                break;
            for (ssize_t done = 0; done < got;) {
                const std::size_t left = static_cast<std::size_t>(got - done);
                const ssize_t put =
                    destinationRegular
                        ? ::pwrite(destination, chunk.data() + done, left, offset + done)
                        : ::write(destination, chunk.data() + done, left);
                if (put < 0) {
                    if (errno == EINTR)
                        continue;
                    Fail(errno);
                }
                done += put;
            }
            offset += got;
        }
        return offset;
    }

    // Writes the new version into the file itself, from its start. A full disk or a size limit
    // strikes before the first old byte changes: the room the new version needs is taken first
    // (where the file system cannot reserve it, by writing the part past the old end first). The
    // ending signals wait until the copy is done; what still cuts it is SIGKILL or a power loss.
    void CopyIntoDestination() {
        const THeldSignals held;
        if (destinationRegular) {
            struct stat copy {
            }, old{};
            if (::fstat(fd, &copy) != 0 || ::fstat(destination, &old) != 0)
                Fail(errno);
            off_t oldPartEnd = copy.st_size;
            if (copy.st_size > old.st_size) {
                const int reserved = ::posix_fallocate(destination, 0, copy.st_size);
                if (reserved == EOPNOTSUPP || reserved == EINVAL || reserved == ENOSYS) {
                    CopyRange(old.st_size, copy.st_size);
                    oldPartEnd = old.st_size;
                } else if (reserved != 0) {
                    Fail(reserved);
                }
            }
            CopyRange(0, oldPartEnd);
            if (::ftruncate(destination, copy.st_size) != 0 || ::fsync(destination) != 0)
                Fail(errno);
        } else {
            CopyRange(0, -1);
        }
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
    // Opening it for writing proves the user may write it.
    const int existing = OpenByGivenName(name, s.target, old);
    if (existing >= 0)
        s.renamed = RenamedOver(old);

    if (s.renamed) {
        const int error = s.CreateTemporary(FolderOf(s.target), existing < 0);
        // A file the user may write in a folder the user may not change is written in place, as
        // the classic export writes it.
        if (error != 0 && !(existing >= 0 && (error == EACCES || error == EPERM))) {
            if (existing >= 0)
                ::close(existing);
            throw EInOutError(SystemText(error), name);
        }
        s.renamed = error == 0;
        s.newFileMode = s.renamed && existing < 0 && !s.temporaryName.empty() &&
                        access == TNewFileAccess::Usual;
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
        if (s.newFileMode && ::fchmod(s.fd, NewFileMode()) != 0)
            s.Fail(errno);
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
