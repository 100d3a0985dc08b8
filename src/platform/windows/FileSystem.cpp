// The file access of the core on Windows: names in UTF-8 inside the program, UTF-16 at the API.
// The classes keep a C runtime descriptor, as on other systems, over a handle opened with the
// sharing a POSIX program expects (others may read, write, rename and delete meanwhile).
#include "platform/FileSystem.h"

#include "platform/Errors.h"
#include "platform/windows/WideText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <random>
#include <vector>

namespace platform {

using windows::ErrorText;
using windows::THandle;
using windows::Utf8;
using windows::Wide;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile and WriteFile take at most this many bytes a call.
constexpr std::size_t kMostPerCall = 1u << 30;

[[noreturn]] void Raise(DWORD error, const std::string& name) {
    throw EInOutError(ErrorText(error), name);
}

[[noreturn]] void RaiseErrno(int number, const std::string& name) {
    throw EInOutError(std::strerror(number), name);
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// The descriptor of a handle, which then belongs to the descriptor; -1 (and the handle closed) when
// the C runtime has no room for it.
int DescriptorOf(HANDLE handle, int flags) {
    const int fd =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
}

DWORD Attributes(const std::string& name) {
    return name.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(Wide(name).c_str());
}

bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opened to look at, not to read: a folder too.
HANDLE OpenToLookAt(const std::string& name) {
    return ::CreateFileW(Wide(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool Information(const std::string& name, BY_HANDLE_FILE_INFORMATION& info) {
    if (name.empty())
        return false;
    const THandle file(OpenToLookAt(name));
    return file.IsValid() && ::GetFileInformationByHandle(file.Get(), &info);
}

std::int64_t Combined(DWORD high, DWORD low) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// Nanoseconds of a file time (100-nanosecond steps since 1601).
std::int64_t Nanoseconds(const FILETIME& time) {
    return Combined(time.dwHighDateTime, time.dwLowDateTime) * 100;
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        DWORD put = 0;
        const auto count = static_cast<DWORD>(std::min(bytes.size(), kMostPerCall));
        if (!::WriteFile(HandleOf(fd), bytes.data(), count, &put, nullptr))
            Raise(::GetLastError(), name);
        bytes.remove_prefix(put);
    }
}

// A file name for the comparisons of places: absolute, "." and ".." and links of folders resolved
// as far as the folders exist.
std::filesystem::path Place(const std::string& name, std::error_code& error) {
    const std::filesystem::path path(Wide(FollowLinks(name)));
    const auto absolute = std::filesystem::absolute(path, error);
    if (error)
        return absolute;
    return std::filesystem::weakly_canonical(absolute, error).make_preferred();
}

} // namespace

bool FileExists(const std::string& name) {
    const DWORD attributes = Attributes(name);
    return attributes != INVALID_FILE_ATTRIBUTES && !IsFolder(attributes);
}

std::int64_t FileSize(const std::string& name) {
    TInputFile file(name, std::nothrow);
    return file.IsOpen() ? file.Size() : -1;
}

std::string CurrentDirectory() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return ".";
        if (length < buffer.size()) {
            buffer.resize(length);
            return Utf8(buffer);
        }
        buffer.resize(length);
    }
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    if (directory.back() == '/' || directory.back() == '\\')
        return directory + name;
    // The separator the folder's name already uses; "\\" as Windows writes names.
    const bool slashes = directory.find('\\') == std::string::npos &&
                         directory.find('/') != std::string::npos;
    return directory + (slashes ? "/" : "\\") + name;
}

bool SameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION first{}, second{};
    if (!Information(a, first) || !Information(b, second))
        return false;
    // The volume and the file's index on it, which every name of the file shares.
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

bool SameFileOrPlace(const std::string& a, const std::string& b) {
    if (SameFile(a, b))
        return true;
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    const auto first = Place(a, error);
    if (error)
        return false;
    const auto second = Place(b, error);
    if (error)
        return false;
    // Windows' file names do not tell capitals from small letters.
    const std::wstring& x = first.native();
    const std::wstring& y = second.native();
    return ::CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(),
                                  static_cast<int>(y.size()), TRUE) == CSTR_EQUAL;
}

TFileStamp FileStamp(const std::string& name) {
    if (name.empty())
        return {};
    const THandle file(OpenToLookAt(name));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.IsValid() || !::GetFileInformationByHandle(file.Get(), &info))
        return {};
    // The change time moves with every write, also where the modification time was set back.
    FILE_BASIC_INFO times{};
    const std::int64_t changed =
        ::GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &times, sizeof times)
            ? times.ChangeTime.QuadPart * 100
            : Nanoseconds(info.ftLastWriteTime);
    return {true,
            info.dwVolumeSerialNumber,
            static_cast<std::uint64_t>(Combined(info.nFileIndexHigh, info.nFileIndexLow)),
            Combined(info.nFileSizeHigh, info.nFileSizeLow),
            Nanoseconds(info.ftLastWriteTime),
            changed};
}

// Opens a regular file for reading; sets the error to report otherwise.
static int OpenForReading(const std::string& name, std::string& problem) {
    if (IsFolder(Attributes(name))) {
        problem = std::strerror(EISDIR);
        return -1;
    }
    THandle file(::CreateFileW(Wide(name).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        problem = name.empty() ? std::strerror(ENOENT) : ErrorText(::GetLastError());
        return -1;
    }
    // A device or a pipe is no database: reading one could wait for ever.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        problem = std::strerror(EINVAL);
        return -1;
    }
    const int fd = DescriptorOf(file.Release(), _O_RDONLY);
    if (fd < 0)
        problem = std::strerror(EMFILE);
    return fd;
}

TInputFile::TInputFile(const std::string& name) : name_(name) {
    std::string problem;
    fd_ = OpenForReading(name, problem);
    if (fd_ < 0)
        throw EInOutError(problem, name);
}

TInputFile::TInputFile(const std::string& name, std::nothrow_t) : name_(name) {
    std::string problem;
    fd_ = OpenForReading(name, problem);
}

TInputFile::~TInputFile() {
    if (fd_ >= 0)
        ::_close(fd_);
}

std::int64_t TInputFile::Size() const {
    LARGE_INTEGER size{};
    if (fd_ < 0 || !::GetFileSizeEx(HandleOf(fd_), &size))
        return -1;
    return size.QuadPart;
}

std::size_t TInputFile::ReadAt(std::int64_t offset, char* buffer, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        // The offset travels with the call, so reads never depend on a shared file position.
        OVERLAPPED at{};
        const auto position = static_cast<std::uint64_t>(offset) + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD got = 0;
        const auto wanted = static_cast<DWORD>(std::min(count - done, kMostPerCall));
        if (!::ReadFile(HandleOf(fd_), buffer + done, wanted, &got, &at)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            Raise(error, name_);
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

static constexpr std::size_t kOutputBufferSize = 1 << 16;

// Opens a destination for writing, emptying it only when it is a file on a disk; raises
// EInOutError naming it for anything that must not or cannot be written.
static int OpenForWriting(const std::string& name) {
    if (name.empty())
        RaiseErrno(ENOENT, name);
    if (IsFolder(Attributes(name)))
        RaiseErrno(EISDIR, name);
    THandle file(::CreateFileW(Wide(name).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        Raise(::GetLastError(), name);
    switch (::GetFileType(file.Get())) {
    case FILE_TYPE_DISK:
        if (!::SetEndOfFile(file.Get()))
            Raise(::GetLastError(), name);
        break;
    case FILE_TYPE_CHAR: // a console, NUL
    case FILE_TYPE_PIPE:
        break;
    default:
        throw EInOutError("not a file that can be written", name);
    }
    const int fd = DescriptorOf(file.Release(), _O_WRONLY);
    if (fd < 0)
        RaiseErrno(EMFILE, name);
    return fd;
}

TOutputFile::TOutputFile(const std::string& name) : name_(name) {
    fd_ = OpenForWriting(name);
    buffer_.reserve(kOutputBufferSize);
}

TOutputFile::TOutputFile(int descriptor, std::string name) : name_(std::move(name)) {
    const HANDLE original = HandleOf(descriptor);
    HANDLE copy = INVALID_HANDLE_VALUE;
    if (original == INVALID_HANDLE_VALUE ||
        !::DuplicateHandle(::GetCurrentProcess(), original, ::GetCurrentProcess(), &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        RaiseErrno(EBADF, name_);
    fd_ = DescriptorOf(copy, _O_WRONLY);
    if (fd_ < 0)
        RaiseErrno(EMFILE, name_);
    buffer_.reserve(kOutputBufferSize);
}

TOutputFile::~TOutputFile() {
    if (fd_ >= 0) {
        try {
            FlushBuffer();
        } catch (const EInOutError&) {
            // The run that owned the file has already failed; nothing more to report.
        }
        ::_close(fd_);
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
    try {
        WriteAll(fd_, buffer_, name_);
    } catch (...) {
        buffer_.clear();
        throw;
    }
    buffer_.clear();
}

void TOutputFile::Close() {
    if (fd_ < 0)
        return;
    try {
        FlushBuffer();
    } catch (...) {
        ::_close(fd_);
        fd_ = -1;
        throw;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::_close(fd) != 0)
        RaiseErrno(errno, name_);
}

std::string FollowLinks(const std::string& name) {
    const DWORD attributes = Attributes(name);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return name;
    // Opened through the link: the system names the file it leads to.
    const THandle file(::CreateFileW(Wide(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsValid())
        return name;
    std::wstring target(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            file.Get(), target.data(), static_cast<DWORD>(target.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return name;
        if (length < target.size()) {
            target.resize(length);
            break;
        }
        target.resize(length);
    }
    // The system answers in its long form; the usual one reads better in messages.
    if (target.rfind(L"\\\\?\\UNC\\", 0) == 0)
        target = L"\\\\" + target.substr(8);
    else if (target.rfind(L"\\\\?\\", 0) == 0)
        target = target.substr(4);
    return Utf8(target);
}

namespace {

std::string FolderOf(const std::string& name) {
    const auto separator = name.find_last_of("/\\");
    if (separator == std::string::npos)
        return ".";
    return separator == 0 ? name.substr(0, 1) : name.substr(0, separator);
}

std::string BaseNameOf(const std::string& name) {
    const auto separator = name.find_last_of("/\\");
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

std::string RandomLetters(std::size_t count) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator{std::random_device{}() ^
                                  static_cast<unsigned>(::GetTickCount64()) ^
                                  static_cast<unsigned>(::GetCurrentProcessId())};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string text(count, 'X');
    for (char& c : text)
        c = letters[pick(generator)];
    return text;
}

// The attributes a new version takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

} // namespace

TReplacementFile::TReplacementFile(const std::string& name)
    : name_(name), target_(FollowLinks(name)) {
    // A name beside the target that nobody else has (created only when it is new): a rename
    // only works within one volume.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate =
            JoinPath(FolderOf(target_), "." + BaseNameOf(target_) + "." + RandomLetters(6));
        HANDLE file = ::CreateFileW(Wide(candidate).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            Raise(error, name_);
        }
        fd_ = DescriptorOf(file, _O_WRONLY);
        if (fd_ < 0) {
            ::DeleteFileW(Wide(candidate).c_str());
            RaiseErrno(EMFILE, name_);
        }
        temporary_ = std::move(candidate);
        return;
    }
    RaiseErrno(EEXIST, name_);
}

TReplacementFile::~TReplacementFile() {
    if (fd_ >= 0)
        ::_close(fd_);
    if (!committed_ && !temporary_.empty())
        ::DeleteFileW(Wide(temporary_).c_str());
}

void TReplacementFile::Fail(int error) {
    if (fd_ >= 0)
        ::_close(fd_);
    fd_ = -1;
    ::DeleteFileW(Wide(temporary_).c_str());
    temporary_.clear();
    Raise(static_cast<DWORD>(error), name_);
}

void TReplacementFile::Write(std::string_view bytes) {
    if (fd_ < 0)
        throw EInOutError("file not open", name_);
    while (!bytes.empty()) {
        DWORD put = 0;
        const auto count = static_cast<DWORD>(std::min(bytes.size(), kMostPerCall));
        if (!::WriteFile(HandleOf(fd_), bytes.data(), count, &put, nullptr))
            Fail(static_cast<int>(::GetLastError()));
        bytes.remove_prefix(put);
    }
}

void TReplacementFile::Commit() {
    if (fd_ < 0)
        throw EInOutError("file not open", name_);
    // On the disk before it takes the file's place, so a crash leaves the old or the new version.
    if (!::FlushFileBuffers(HandleOf(fd_)))
        Fail(static_cast<int>(::GetLastError()));
    const int fd = fd_;
    fd_ = -1;
    if (::_close(fd) != 0) {
        ::DeleteFileW(Wide(temporary_).c_str());
        temporary_.clear();
        RaiseErrno(errno, name_);
    }
    const std::wstring temporary = Wide(temporary_);
    const DWORD old = Attributes(target_);
    if (old != INVALID_FILE_ATTRIBUTES && (old & kKeptAttributes))
        ::SetFileAttributesW(temporary.c_str(), old & kKeptAttributes);
    if (!::MoveFileExW(temporary.c_str(), Wide(target_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        temporary_.clear();
        Raise(error, name_);
    }
    committed_ = true;
}

} // namespace platform
