#include "platform/UserFolders.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Copies the file to a new name created for it; false (and nothing left behind) on any failure.
bool CopyToNewFile(const std::string& from, const std::string& to) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (source < 0)
        return false;
    struct stat info {};
    if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(source);
        return false;
    }
    const int target =
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777);
    if (target < 0) {
        ::close(source);
        return false;
    }
    bool ok = true;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(target, buffer.data() + done, got - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
    }
    ok = ::fsync(target) == 0 && ok;
    ok = ::close(target) == 0 && ok;
    ::close(source);
    if (!ok)
        ::unlink(to.c_str());
    return ok;
}

} // namespace

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        home = found->pw_dir;
    return home;
}

std::string UserConfigFolder() {
    // A relative path there is no valid setting and is passed over.
    const std::string configured = Environment("XDG_CONFIG_HOME");
    if (!configured.empty() && configured.front() == '/')
        return configured;
    return JoinPath(HomeFolder(), ".config");
}

std::string UserConfigFolderHint() { return "$XDG_CONFIG_HOME (~/.config)"; }

bool CreatePrivateFolders(const std::string& folder) {
    if (folder.empty())
        return false;
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A rename that never replaces a file already there: Linux's, where the system has it; 0 or -1
// with errno (ENOSYS without it).
static int RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
    (void)from, (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

void KeepFolderPrivate(const std::string& folder) {
    // Through a descriptor: the folder whose owner was checked is the one changed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // A failure shows nowhere: the settings are written all the same.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::fchmod(fd, info.st_mode & 07700);
    ::close(fd);
}

bool MoveToFreeName(const std::string& from, const std::string& to) {
    if (RenameWithoutReplacing(from, to) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the exclusive rename: a second name, then the first one goes.
        if (::link(from.c_str(), to.c_str()) != 0)
            return false;
        ::unlink(from.c_str());
        return true;
    }
    if (errno != EXDEV)
        return false;
    if (!CopyToNewFile(from, to))
        return false;
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

std::string AbsoluteFileName(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return name;
    std::string relative = name;
    while (relative.size() > 2 && relative.compare(0, 2, "./") == 0) {
        relative.erase(0, 2);
        while (!relative.empty() && relative.front() == '/')
            relative.erase(0, 1);
    }
    return JoinPath(CurrentDirectory(), relative);
}

} // namespace platform
