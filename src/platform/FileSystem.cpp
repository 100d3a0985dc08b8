#include "platform/FileSystem.h"

#include "platform/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

static std::string SystemText(int error) { return std::strerror(error); }

bool FileExists(const std::string& name) {
    struct stat info {};
    return !name.empty() && ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::int64_t FileSize(const std::string& name) {
    TInputFile file(name, std::nothrow);
    return file.IsOpen() ? file.Size() : -1;
}

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    if (directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

static int OpenForReading(const std::string& name) {
    // Non-blocking, so that a named pipe given as a database cannot stall the program at open.
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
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

TInputFile::TInputFile(const std::string& name, std::nothrow_t) : name_(name) {
    fd_ = OpenForReading(name);
}

TInputFile::~TInputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::int64_t TInputFile::Size() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0)
        return -1;
    return info.st_size;
}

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

static constexpr std::size_t kOutputBufferSize = 1 << 16;

TOutputFile::TOutputFile(const std::string& name) : name_(name) {
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw EInOutError(SystemText(errno), name);
    buffer_.reserve(kOutputBufferSize);
}

TOutputFile::~TOutputFile() {
    if (fd_ >= 0) {
        try {
            FlushBuffer();
        } catch (const EInOutError&) {
            // The run that owned the file has already failed; nothing more to report.
        }
        ::close(fd_);
    }
}

void TOutputFile::Write(std::string_view bytes) {
    if (fd_ < 0)
        throw EInOutError("file not open", name_);
    if (buffer_.size() + bytes.size() > kOutputBufferSize)
        FlushBuffer();
    if (bytes.size() >= kOutputBufferSize) {
        buffer_.assign(bytes);
        FlushBuffer();
    } else {
        buffer_.append(bytes);
    }
}

void TOutputFile::FlushBuffer() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            buffer_.clear();
            throw EInOutError(SystemText(error), name_);
        }
        done += static_cast<std::size_t>(put);
    }
    buffer_.clear();
}

void TOutputFile::Close() {
    if (fd_ < 0)
        return;
    try {
        FlushBuffer();
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        throw EInOutError(SystemText(errno), name_);
}

} // namespace platform
